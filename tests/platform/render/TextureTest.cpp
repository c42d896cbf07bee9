// What a picture holds besides its copy on the device, and how it gets its
// pixels back for a new device.
#include "platform/backend/SdlGraphics.h"
#include "platform/backend/SdlImage.h"
#include "platform/core/Log.h"
#include "platform/render/Texture.h"
#include "support/HeadlessGraphics.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

using namespace platform;
using testsupport::HeadlessGraphics;
namespace fs = std::filesystem;

namespace {

// A picture whose every pixel differs from its neighbours, so a wrong
// decode or a wrong row order shows.
PixelImage Pattern(int w, int h) {
    PixelImage img;
    img.width = w;
    img.height = h;
    // Rows go in from the top, and the largest values (15 * 7 = 105 and 7 * 13 = 91 for a 16 x 8
    // picture) fit a byte without wrapping. Alpha is 255 throughout, so a picture drawn over black
    // reads back as the very bytes made here.
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            img.rgba.insert(img.rgba.end(), {uint8_t(x * 7), uint8_t(y * 13), uint8_t(x * y), 255});
    return img;
}

class TextureTest : public ::testing::Test {
protected:
    void SetUp() override {
        HeadlessGraphics::Setup(64, 64);
        // The process id keeps test runs going on at the same time out of each other's folders.
        dir_ = fs::temp_directory_path() / ("adv_texture_" + std::to_string(::getpid()));
        fs::create_directories(dir_);
        image_ = Pattern(16, 8);
        file_ = (dir_ / "pattern.png").string();
        ASSERT_TRUE(SdlImage::SavePng(file_, image_));
        std::ifstream in(file_, std::ios::binary);
        encoded_.assign(std::istreambuf_iterator<char>(in), {});
        // The line arrives as a view, so it is copied into a string before it is kept. The sink
        // holds this fixture's address and must be taken off before the fixture goes, which
        // TearDown does first.
        Log::SetSink([this](LogLevel, std::string_view line) { log_.emplace_back(line); });
    }
    void TearDown() override {
        Log::SetSink(nullptr);
        fs::remove_all(dir_);
        // A device of the size the other render tests expect.
        SdlGraphics::CreateHeadless(1920, 1080);
        HeadlessGraphics::Teardown();
    }

    // What the device shows of the texture drawn at the output's top left.
    std::vector<uint8_t> Drawn(Texture& t) {
        // Fetched on every call, because tests replace the device between two drawings.
        SdlGraphics* g = SdlGraphics::Instance();
        g->SetTarget(nullptr);
        g->Clear(Color{0, 0, 0, 1});
        // With no device copy the result is empty, which equals no picture's bytes, so a
        // comparison fails instead of reading nothing as a match.
        GpuTexture* gpu = t.gpu();
        if (!gpu) return {};
        const Rect whole{0, 0, float(t.width()), float(t.height())};
        g->DrawRect(gpu, whole, whole, 0, Color{1, 1, 1, 1});
        int w = 0, h = 0;
        std::vector<uint8_t> out;
        g->ReadPixels(out, w, h);
        std::vector<uint8_t> crop;
        // The output may be wider than the picture, so each row is cut out by itself: for 16
        // pixels of a 64 wide output, row 1 is bytes 256 to 320.
        for (int y = 0; y < t.height(); ++y)
            crop.insert(crop.end(), out.begin() + (size_t(y) * w) * 4, out.begin() + (size_t(y) * w + t.width()) * 4);
        return crop;
    }

    size_t Logged(const std::string& part) const {
        size_t n = 0;
        // Counts lines, not occurrences: a line holding the part twice adds one.
        for (const auto& l : log_) n += l.find(part) != std::string::npos;
        return n;
    }

    fs::path dir_;
    std::string file_;
    PixelImage image_;
    std::vector<uint8_t> encoded_;
    std::vector<std::string> log_;
};

TEST_F(TextureTest, APictureFromAFileIsHeldOnceAndDecodedAgainForANewDevice) {
    auto t = Texture::FromFile(file_);
    ASSERT_TRUE(t);
    // 16 * 8 * 4 = 512 bytes.
    EXPECT_EQ(t->heldBytes(), image_.rgba.size()) << "decoded, not yet on the device";
    EXPECT_EQ(Drawn(*t), image_.rgba);
    EXPECT_EQ(t->heldBytes(), 0u) << "on the device, the pixels are not kept a second time";
    EXPECT_EQ(t->pixels(), image_.rgba) << "asked for, they are decoded again";

    // A new device: the picture comes back whole, from its file.
    SdlGraphics::CreateHeadless(64, 64);
    EXPECT_EQ(Drawn(*t), image_.rgba);
    EXPECT_EQ(t->heldBytes(), 0u);
}

TEST_F(TextureTest, WhatEachKindOfPictureKeepsOnceOnTheDevice) {
    const size_t pixels = image_.rgba.size();
    struct Case {
        const char* what;
        std::shared_ptr<Texture> texture;
        size_t kept;
    };
    auto changed = Texture::FromFile(file_);
    ASSERT_TRUE(changed);
    std::vector<uint8_t> other(pixels, 77);
    // Opaque again, so that blending over black in Drawn leaves the 77s unchanged.
    for (size_t i = 3; i < other.size(); i += 4) other[i] = 255;
    ASSERT_TRUE(changed->SetPixels(other));
    const Case cases[] = {
        {"from a file: nothing", Texture::FromFile(file_), 0},
        {"from encoded bytes: those bytes", Texture::FromBytes(encoded_, "pattern"), encoded_.size()},
        {"from pixels: the pixels", Texture::FromPixels(image_.width, image_.height, image_.rgba), pixels},
        {"from a file, given other pixels: those", changed, pixels},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(c.texture);
        // Asking for the device copy comes first, since a picture from a file still holds its
        // decoded pixels until then.
        ASSERT_NE(c.texture->gpu(), nullptr);
        EXPECT_EQ(c.texture->heldBytes(), c.kept);
    }
    EXPECT_EQ(Drawn(*changed), other) << "the new pixels, not the file's";
    SdlGraphics::CreateHeadless(64, 64);
    EXPECT_EQ(Drawn(*cases[1].texture), image_.rgba) << "decoded again from its bytes";
    // Its file still has the old pattern, so only the kept pixels can give this result.
    EXPECT_EQ(Drawn(*changed), other);
}

TEST_F(TextureTest, AFileThatChangedOrWentIsNotDrawnAndNotTriedOnEveryFrame) {
    auto resized = Texture::FromFile(file_);
    const std::string goneFile = (dir_ / "gone.png").string();
    ASSERT_TRUE(SdlImage::SavePng(goneFile, image_));
    auto gone = Texture::FromFile(goneFile);
    ASSERT_TRUE(resized && gone);
    // Both go onto the device while their files are still good. Their pixels are let go there, so
    // the next device has to send them back to the files.
    ASSERT_NE(resized->gpu(), nullptr);
    ASSERT_NE(gone->gpu(), nullptr);
    ASSERT_TRUE(SdlImage::SavePng(file_, Pattern(9, 9)));
    fs::remove(goneFile);

    SdlGraphics::CreateHeadless(64, 64);
    // Each pass stands for a frame asking again. The single log line expected below shows that the
    // failure is remembered and not repeated five times.
    for (int frame = 0; frame < 5; ++frame) {
        EXPECT_EQ(resized->gpu(), nullptr);
        EXPECT_EQ(gone->gpu(), nullptr);
    }
    EXPECT_EQ(Logged("is now 9x9, not 16x8"), 1u);
    // The size stays the one first loaded, whatever the file holds now.
    EXPECT_EQ(resized->width(), 16);
    EXPECT_TRUE(gone->pixels().empty());
}

} // namespace

TEST_F(TextureTest, APictureDecodedAheadIsTakenOnceByItsFileAndFailsAsItsFileWould) {
    const std::string other = (dir_ / "other.png").string();
    ASSERT_TRUE(SdlImage::SavePng(other, Pattern(8, 16)));
    const std::string missing = (dir_ / "missing.png").string();

    // Another file loaded meanwhile is decoded as ever; the one ahead waits
    // for its own file.
    Texture::DecodeAhead(file_);
    auto b = Texture::FromFile(other);
    ASSERT_TRUE(b);
    EXPECT_EQ(b->width(), 8);
    auto a = Texture::FromFile(file_);
    ASSERT_TRUE(a);
    EXPECT_EQ(Drawn(*a), image_.rgba);
    EXPECT_EQ(a->heldBytes(), 0u) << "a picture like any other: held on the device alone";

    // Taken once: the file changes, and the next load reads it anew.
    ASSERT_TRUE(SdlImage::SavePng(file_, Pattern(4, 4)));
    auto again = Texture::FromFile(file_);
    ASSERT_TRUE(again);
    // A width of 16 here would mean that the result decoded ahead was used a second time.
    EXPECT_EQ(again->width(), 4);

    // A file that cannot be read gives none, and says why once.
    log_.clear();
    // Decoding ahead returns nothing to check; the failure reaches the caller through FromFile,
    // and the two calls together may log just one line.
    Texture::DecodeAhead(missing);
    EXPECT_FALSE(Texture::FromFile(missing));
    EXPECT_EQ(Logged("missing.png"), 1u);
}
