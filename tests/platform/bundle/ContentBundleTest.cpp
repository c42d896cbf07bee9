/*
 * Builds real ZIP archives with libzip, opens them through ContentBundle from disk or from memory,
 * and checks which asset bytes, null results and warnings come back. The fixture gives each test
 * its own temporary folder and collects log lines of level Warn and above, which the failure tests
 * count. Test data goes through MakeZip into a file, and ReadAll brings that file back as bytes to
 * checksum, damage or open from memory. An expected checksum of 0 skips the check, so a case can
 * reach the later stages of opening and loading.
 */
#include "platform/core/Log.h"
#include "platform/resources/ContentBundle.h"

#include <gtest/gtest.h>
#include <zip.h>
#include <zlib.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>

using platform::ContentBundle;
namespace fs = std::filesystem;

namespace {

using Bytes = std::vector<std::uint8_t>;

// Input for MakeZip. A name ending in a slash stands for a folder, which must not show up among
// the bundle's assets.
struct Entry {
    std::string name;
    Bytes data;
    bool stored = false; // no compression
};

// The same n and seed give the same bytes, so a loaded asset can be compared with its source. Bit
// 16 of x picks between x's top byte and 0x55.
Bytes Picture(size_t n, unsigned seed) {
    Bytes b(n);
    unsigned x = seed;
    for (auto& v : b) {
        x = x * 1103515245u + 12345u;
        // Half noise, half runs, so deflate has real work to do.
        v = (x >> 16) & 1 ? static_cast<std::uint8_t>(x >> 24) : 0x55;
    }
    return b;
}

// A file that can't be opened gives an empty vector, not an error.
Bytes ReadAll(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), {});
}

// Opening creates or truncates the file, so empty bytes still leave a file of length zero, which
// the empty-file case needs. The temporary stream closes at the end of the statement, before a
// caller opens the path.
void WriteAll(const fs::path& p, const Bytes& b) {
    std::ofstream(p, std::ios::binary).write(reinterpret_cast<const char*>(b.data()), static_cast<std::streamsize>(b.size()));
}

// Taken over a whole archive file, not over an asset inside it.
std::uint32_t Crc(const Bytes& b) { return static_cast<std::uint32_t>(crc32_z(0, b.data(), b.size())); }

class ContentBundleTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id and test name keep test processes running side by side out of each
        // other's folders.
        dir_ = fs::temp_directory_path() / ("adv_bundle_" + std::to_string(::getpid()) + "_" +
                                            ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        // The sink captures this fixture, so TearDown has to remove it before the fixture is
        // destroyed.
        platform::Log::SetSink([this](platform::LogLevel level, std::string_view line) {
            if (level >= platform::LogLevel::Warn) warnings_.emplace_back(line);
        });
    }
    void TearDown() override {
        platform::Log::SetSink(nullptr);
        fs::remove_all(dir_);
    }

    // Writes a real archive with libzip and returns its path.
    fs::path MakeZip(const std::string& file, const std::vector<Entry>& entries) {
        fs::path p = dir_ / file;
        int err = 0;
        // ZIP_TRUNCATE discards an archive already at this path, so the stored and deflated rounds
        // can reuse one file name.
        zip_t* z = zip_open(p.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &err);
        EXPECT_NE(z, nullptr);
        for (auto& e : entries) {
            // The final 0 leaves the buffer with the caller: libzip doesn't copy it and reads it
            // only when zip_close writes the archive, so the entries must live until then.
            zip_source_t* s = zip_source_buffer(z, e.data.data(), e.data.size(), 0);
            zip_int64_t i = zip_file_add(z, e.name.c_str(), s, ZIP_FL_ENC_UTF_8);
            EXPECT_GE(i, 0) << zip_strerror(z);
            zip_set_file_compression(z, static_cast<zip_uint64_t>(i), e.stored ? ZIP_CM_STORE : ZIP_CM_DEFLATE, 9);
        }
        EXPECT_EQ(zip_close(z), 0);
        return p;
    }

    fs::path dir_;
    std::vector<std::string> warnings_;
};

TEST_F(ContentBundleTest, LoadsTheOneAssetByName) {
    const Bytes picture = Picture(50000, 1);
    for (bool stored : {false, true}) {
        SCOPED_TRACE(stored ? "stored" : "deflated");
        fs::path zip = MakeZip("bg000.bundle", {{"bg000", picture, stored}});
        const Bytes file = ReadAll(zip);
        for (std::uint32_t crc : {Crc(file), 0u}) {
            auto b = ContentBundle::OpenFile(zip.string(), crc);
            ASSERT_NE(b, nullptr);
            EXPECT_EQ(b->AssetNames(), std::vector<std::string>{"bg000"});
            auto asset = b->LoadAsset("bg000");
            ASSERT_NE(asset, nullptr);
            EXPECT_EQ(*asset, picture);
            // Compares pointers, not contents: ignoring case, the second request must return the
            // very object the first one did.
            EXPECT_EQ(b->LoadAsset("BG000"), asset) << "a second load reads the archive again";
            EXPECT_EQ(b->LoadAsset("bg001"), nullptr);
        }
        // The same archive as fetched into memory.
        auto m = ContentBundle::OpenMemory(file, Crc(file), "fetched");
        ASSERT_NE(m, nullptr);
        ASSERT_NE(m->LoadAsset("bg000"), nullptr);
        EXPECT_EQ(*m->LoadAsset("bg000"), picture);
    }
}

// Case is ignored and an extension may be left out, so ch001 finds ch001.png while ch001.jpg finds
// nothing. Directory parts count, so escape doesn't find ../../escape.
TEST_F(ContentBundleTest, NamesAreMatchedNotFollowed) {
    const Bytes a = Picture(100, 2), b = Picture(200, 3), c = Picture(300, 4);
    fs::path zip = MakeZip("mixed.bundle", {{"folder/", {}}, {"ch001.png", a}, {"../../escape", b}, {"/abs/path", c}});
    auto bundle = ContentBundle::OpenFile(zip.string(), 0);
    ASSERT_NE(bundle, nullptr);
    EXPECT_EQ(bundle->AssetNames(), (std::vector<std::string>{"ch001.png", "../../escape", "/abs/path"}));

    struct Case {
        const char* asked;
        const Bytes* expected; // null: not found
    };
    const Case cases[] = {
        {"ch001.png", &a}, {"CH001.PNG", &a}, {"ch001", &a}, {"ch001.jpg", nullptr},
        {"../../escape", &b}, {"escape", nullptr}, {"/abs/path", &c}, {"folder/", nullptr}, {"", nullptr},
    };
    for (auto& k : cases) {
        SCOPED_TRACE(k.asked);
        auto got = bundle->LoadAsset(k.asked);
        EXPECT_EQ(bundle->Contains(k.asked), k.expected != nullptr);
        if (k.expected) {
            ASSERT_NE(got, nullptr);
            EXPECT_EQ(*got, *k.expected);
        } else {
            EXPECT_EQ(got, nullptr);
        }
    }
    // Loading wrote nothing anywhere near the archive.
    std::vector<fs::path> around;
    for (auto& e : fs::recursive_directory_iterator(dir_)) around.push_back(e.path());
    EXPECT_EQ(around, std::vector<fs::path>{zip});
    // The listing above covers only dir_, so the place the ../../ name would resolve to is looked
    // at separately.
    EXPECT_FALSE(fs::exists(fs::weakly_canonical(dir_ / "../../escape")));
}

// Every way an archive can be unusable: no bundle, and a warning that says so.
TEST_F(ContentBundleTest, UnusableArchivesGiveNoBundle) {
    fs::path good = MakeZip("good.bundle", {{"bg000", Picture(20000, 5)}});
    const Bytes file = ReadAll(good);

    auto variant = [&](const std::string& name, Bytes bytes) {
        WriteAll(dir_ / name, bytes);
        return (dir_ / name).string();
    };
    Bytes flipped = file;
    // CRC-32 detects any change confined to one byte, so the undamaged file's checksum must refuse
    // this one.
    flipped[flipped.size() / 2] ^= 0xFF;
    // The ZIP end record is at least 22 bytes long, so losing 10 leaves it incomplete.
    Bytes noEnd(file.begin(), file.end() - 10);
    Bytes firstHalf(file.begin(), file.begin() + static_cast<std::ptrdiff_t>(file.size() / 2));
    Bytes garbage = Picture(4000, 6);

    struct Case {
        const char* what;
        std::string path;
        std::uint32_t crc;
    };
    // From the cut-off case on, the checksum is 0, so the refusal must come from reading the path
    // or archive and not from a mismatch.
    const Case cases[] = {
        {"wrong checksum", good.string(), Crc(file) ^ 1u},
        {"checksum of another file", good.string(), Crc(garbage)},
        {"one byte changed", variant("flipped.bundle", flipped), Crc(file)},
        {"end cut off", variant("noend.bundle", noEnd), 0},
        {"second half missing", variant("half.bundle", firstHalf), 0},
        {"not an archive", variant("garbage.bundle", garbage), 0},
        {"empty file", variant("empty.bundle", {}), 0},
        {"archive without assets", MakeZip("nothing.bundle", {{"only-a-folder/", {}}}).string(), 0},
        {"no such file", (dir_ / "missing.bundle").string(), 0},
        {"a folder", dir_.string(), 0},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.what);
        warnings_.clear();
        EXPECT_EQ(ContentBundle::OpenFile(c.path, c.crc), nullptr);
        EXPECT_EQ(warnings_.size(), 1u);
    }
}

// With the check skipped, damage inside the compressed data only shows when
// the asset is read: the load fails, nothing crashes.
TEST_F(ContentBundleTest, DamagedAssetDataFailsToLoad) {
    // The damage below covers 40 bytes, offsets 135 to 174. The directory at the end of the file
    // stays whole, which is why opening still succeeds.
    const Bytes picture = Picture(60000, 7);
    Bytes file = ReadAll(MakeZip("bg.bundle", {{"bg000", picture}}));
    // The data starts after the 30-byte local header and the name.
    for (size_t i = 30 + 5 + 100; i < 30 + 5 + 140; ++i) file[i] ^= 0x5A;
    auto b = ContentBundle::OpenMemory(file, 0, "damaged");
    ASSERT_NE(b, nullptr);
    warnings_.clear();
    EXPECT_EQ(b->LoadAsset("bg000"), nullptr);
    EXPECT_EQ(warnings_.size(), 1u);
}

TEST_F(ContentBundleTest, CloseKeepsOrUnloadsWhatWasLoaded) {
    const Bytes a = Picture(1000, 8), b = Picture(2000, 9);
    fs::path zip = MakeZip("two.bundle", {{"a", a}, {"b", b}});
    for (bool unloadAll : {false, true}) {
        SCOPED_TRACE(unloadAll ? "unload all" : "keep loaded");
        auto bundle = ContentBundle::OpenFile(zip.string(), 0);
        ASSERT_NE(bundle, nullptr);
        auto kept = bundle->LoadAsset("a");
        ASSERT_NE(kept, nullptr);
        bundle->Close(unloadAll);
        // A second close must change nothing.
        bundle->Close(unloadAll);
        EXPECT_FALSE(bundle->IsOpen());
        EXPECT_EQ(*kept, a) << "the caller's copy must survive the close";
        // This asset was not loaded before the close, so neither mode can supply it.
        EXPECT_EQ(bundle->LoadAsset("b"), nullptr);
        if (unloadAll) {
            EXPECT_EQ(bundle->LoadAsset("a"), nullptr);
        } else {
            EXPECT_EQ(bundle->LoadAsset("a"), kept);
        }
        // The loaded bytes must outlive the bundle object too, not just its close.
        bundle.reset();
        EXPECT_EQ(*kept, a);
    }
}

} // namespace

namespace {

// Rewrites an archive's one entry to claim an uncompressed size of `size`,
// in both the local and the central header, as a bomb would.
void ClaimSize(Bytes& zip, std::uint32_t size) {
    // Writes the size in little-endian order, as ZIP stores it: 1000 is 0x3E8 and becomes E8 03 00
    // 00.
    auto put = [&](size_t at) {
        for (int i = 0; i < 4; ++i) zip[at + static_cast<size_t>(i)] = static_cast<std::uint8_t>(size >> (8 * i));
    };
    // Finds headers by their signatures. The uncompressed size lies 22 bytes into a local header
    // and 24 into a central one, so a complete header must follow each match.
    for (size_t i = 0; i + 4 <= zip.size(); ++i) {
        if (zip[i] == 'P' && zip[i + 1] == 'K' && zip[i + 2] == 3 && zip[i + 3] == 4) put(i + 22);
        if (zip[i] == 'P' && zip[i + 1] == 'K' && zip[i + 2] == 1 && zip[i + 3] == 2) put(i + 24);
    }
}

TEST_F(ContentBundleTest, AnAssetMayNotExpandFarBeyondItsArchive) {
    // 16 MB of zeros: some sixteen kilobytes of archive.
    const Bytes zeros(16 * 1024 * 1024, 0);
    const Bytes honest = ReadAll(MakeZip("bomb.bundle", {{"bomb", zeros}}));
    // Guards the test itself: if the limit were raised above 16 MB, the checks below would prove
    // nothing.
    ASSERT_GT(zeros.size(), ContentBundle::ExpansionLimit(honest.size()));
    EXPECT_EQ(ContentBundle::OpenMemory(honest, 0, "admits"), nullptr) << "an archive that admits it is not opened";

    // One that claims a small size opens, but stops expanding at the limit.
    Bytes lying = honest;
    // Only size fields change, so the archive keeps its length.
    ClaimSize(lying, 1000);
    auto b = ContentBundle::OpenMemory(lying, 0, "lies");
    ASSERT_NE(b, nullptr);
    warnings_.clear();
    EXPECT_EQ(b->LoadAsset("bomb"), nullptr);
    ASSERT_EQ(warnings_.size(), 1u);
    // The wording shows that the limit stopped the load, not some other read error.
    EXPECT_NE(warnings_[0].find("expands past"), std::string::npos) << warnings_[0];

    // Small archives may still hold ordinary small assets that compress well.
    const Bytes text(200 * 1024, 'a');
    // The archive bytes are a temporary gone after this statement, so the loads below need the
    // bundle to hold its own.
    auto small = ContentBundle::OpenMemory(ReadAll(MakeZip("text.bundle", {{"t.txt", text}})), 0, "text");
    ASSERT_NE(small, nullptr);
    ASSERT_NE(small->LoadAsset("t.txt"), nullptr);
    EXPECT_EQ(*small->LoadAsset("t.txt"), text);
}

} // namespace
