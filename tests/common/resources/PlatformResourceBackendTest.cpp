// The resolver over the engine's real resources and content bundles.
#include "common/resources/ManagedResources.h"
#include "platform/core/Log.h"
#include "platform/core/Paths.h"
#include "platform/backend/SdlImage.h"
#include "platform/render/Sprite.h"
#include "platform/render/Texture.h"
#include "platform/resources/TextAsset.h"
#include "platform/scene/SceneManager.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/Time.h"
#include "platform/skeleton/SkeletonAsset.h"
#include "platform/skeleton/SkeletonData.h"
#include "platform/template/Template.h"

#include <gtest/gtest.h>

#include <unistd.h>
#include <zip.h>

#include <filesystem>
#include <fstream>
#include <string>

using Common::ManagedResources;
using platform::TextAsset;
namespace fs = std::filesystem;

namespace {

// Works on real files: built-in resources come from the assets folder under ADV_BUILD_DIR, which
// has to be built beforehand, and content files are zip archives that each test writes into a data
// folder of its own.
class PlatformResourceBackendTest : public ::testing::Test {
protected:
    void SetUp() override {
        userDir_ = fs::temp_directory_path() /
                   (std::string("adv_platform_backend_") + std::to_string(::getpid()) + "_" +
                    ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // A folder left by a run that was cut short, under a process id now in use again, would
        // bring old content files into this test.
        fs::remove_all(userDir_);
        oldUser_ = platform::Paths::UserDir();
        platform::Paths::SetUserDir(userDir_.string());
        platform::Paths::SetAssetsDir(std::string(ADV_BUILD_DIR) + "/assets");
        ManagedResources::ResetForTests();
        // With null in place of a fake, the loads below go to the engine's own resources.
        ManagedResources::SetBackend(nullptr);
        platform::Log::SetSink([](platform::LogLevel, std::string_view) {});
    }
    void TearDown() override {
        platform::Log::SetSink(nullptr);
        ManagedResources::ResetForTests();
        platform::Paths::SetUserDir(oldUser_);
        fs::remove_all(userDir_);
    }

    // A content file in the data folder holding one asset.
    void WriteBundle(const std::string& listName, const std::string& asset, const std::string& text) {
        // listName is relative to the data folder and may hold subfolders, which are created here.
        // asset is the entry's name with its extension, such as bg106.png, while the loads ask for
        // the path without one.
        fs::path p = userDir_ / listName;
        fs::create_directories(p.parent_path());
        int err = 0;
        zip_t* z = zip_open(p.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &err);
        ASSERT_NE(z, nullptr);
        // The final 0 leaves the buffer with the caller. libzip reads it only in zip_close, so
        // text has to stay alive and unchanged until then.
        zip_source_t* s = zip_source_buffer(z, text.data(), text.size(), 0);
        ASSERT_GE(zip_file_add(z, asset.c_str(), s, ZIP_FL_ENC_UTF_8), 0);
        // The archive is written to disk by zip_close, so this is the result that tells whether
        // the content file exists.
        ASSERT_EQ(zip_close(z), 0) << zip_strerror(z) << " " << p;
    }

    static std::string ReadAll(const fs::path& p) {
        // Binary mode keeps the bytes of a PNG as they are, line ends included.
        std::ifstream in(p, std::ios::binary);
        return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    }

    fs::path userDir_;
    std::string oldUser_;
};

TEST_F(PlatformResourceBackendTest, BuiltInUntilRegisteredThenTheContentFile) {
    const std::string path = "Spine/Data/memo_mark";
    auto builtIn = ManagedResources::Load<TextAsset>(path);
    ASSERT_NE(builtIn, nullptr);
    // The built-in file is JSON, so a brace tells it from the word "downloaded" written into the
    // content file below.
    EXPECT_NE(builtIn->text().find('{'), std::string::npos);

    WriteBundle("spine/data/memo_mark.bundle", "memo_mark.json", "downloaded");
    EXPECT_NE(ManagedResources::Load<TextAsset>(path)->text(), "downloaded") << "not registered yet";

    ManagedResources::SetDownloaded("spine/data/memo_mark.bundle");
    auto downloaded = ManagedResources::Load<TextAsset>(path);
    ASSERT_NE(downloaded, nullptr);
    EXPECT_EQ(downloaded->text(), "downloaded");

    auto req = ManagedResources::LoadAsync<TextAsset>(path);
    EXPECT_FALSE(req->isDone());
    // BeginFrame moves the engine's frame on, which the pending steps wait for. The limit of three
    // keeps a stuck request from hanging the test; the ASSERT below reports it.
    for (int frame = 0; frame < 3 && !req->isDone(); ++frame) platform::Time::BeginFrame(1.0f / 60);
    ASSERT_TRUE(req->isDone());
    ASSERT_NE(req->assetAs<TextAsset>(), nullptr);
    EXPECT_EQ(req->assetAs<TextAsset>()->text(), "downloaded");
}

// Pictures, screen templates and skeletons from content files, decoded as
// the built-in files of their kind are.
TEST_F(PlatformResourceBackendTest, EveryKindOfAssetLoadsFromAContentFile) {
    // A 3 x 2 picture unlike any built-in one.
    platform::PixelImage img;
    img.width = 3;
    img.height = 2;
    // Six opaque pixels, each different: red rises from 0 to 200 while blue falls from 255 to 55,
    // so the values stay within a byte. A swapped row or colour channel would therefore show when
    // the pixels are compared.
    for (int i = 0; i < 6; ++i) img.rgba.insert(img.rgba.end(), {uint8_t(40 * i), 200, uint8_t(255 - 40 * i), 255});
    const fs::path png = userDir_ / "picture.png";
    // The picture is saved before the first WriteBundle, so the data folder has to be made here.
    fs::create_directories(userDir_);
    ASSERT_TRUE(platform::SdlImage::SavePng(png.string(), img));
    WriteBundle("bg/bg106.bundle", "bg106.png", ReadAll(png));
    WriteBundle("prefabs/test/downloaded.bundle", "downloaded.json",
                R"({"name": "Downloaded", "children": [{"name": "Child"}]})");
    WriteBundle("spine/data/cutin_dl.bundle", "cutin_dl.json",
                ReadAll(std::string(ADV_BUILD_DIR) + "/assets/Resources/Spine/Data/cutin_ch06.json"));
    for (const char* name : {"bg/bg106.bundle", "prefabs/test/downloaded.bundle", "spine/data/cutin_dl.bundle"})
        ManagedResources::SetDownloaded(name);

    auto texture = ManagedResources::Load<platform::Texture>("Bg/bg106");
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(texture->width(), 3);
    EXPECT_EQ(texture->height(), 2);
    EXPECT_EQ(texture->pixels(), img.rgba);
    // The same bg106.png answers for a Texture and for a Sprite: the type asked for decides what
    // is made of it.
    auto sprite = ManagedResources::Load<platform::Sprite>("Bg/bg106");
    ASSERT_NE(sprite, nullptr);
    ASSERT_NE(sprite->texture(), nullptr);
    EXPECT_EQ(sprite->texture()->pixels(), img.rgba);

    auto request = ManagedResources::LoadAsync<platform::Sprite>("Bg/bg106");
    for (int frame = 0; frame < 3 && !request->isDone(); ++frame) platform::Time::BeginFrame(1.0f / 60);
    ASSERT_TRUE(request->isDone());
    ASSERT_NE(request->assetAs<platform::Sprite>(), nullptr);
    EXPECT_EQ(request->assetAs<platform::Sprite>()->texture()->width(), 3);

    auto tmpl = ManagedResources::Load<platform::Template>("Prefabs/Test/downloaded");
    ASSERT_NE(tmpl, nullptr);
    platform::SceneObject* root = tmpl->Instantiate();
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->name(), "Downloaded");
    // The instance is a live scene object, not owned by tmpl's pointer here. It is destroyed at
    // once and the scene reset, so that nothing is left over for later tests.
    platform::SceneObject::DestroyImmediate(root);
    platform::SceneManager::Instance().Reset();

    auto skeleton = ManagedResources::Load<platform::SkeletonAsset>("Spine/Data/cutin_dl");
    ASSERT_NE(skeleton, nullptr);
    EXPECT_FALSE(skeleton->data()->bones.empty());

    // A damaged picture in a content file is none, not a crash.
    WriteBundle("bg/bg107.bundle", "bg107.png", "\x89PNG not really");
    ManagedResources::SetDownloaded("bg/bg107.bundle");
    // The zip itself opens, so the picture that cannot be decoded ends the load with null. Falling
    // back is for a file that cannot be opened, as in the next test.
    EXPECT_EQ(ManagedResources::Load<platform::Sprite>("Bg/bg107"), nullptr);
}

TEST_F(PlatformResourceBackendTest, ADamagedContentFileFallsBackToTheBuiltInOne) {
    fs::create_directories(userDir_ / "spine/data");
    // Written directly because WriteBundle would make a valid archive. The temporary stream closes
    // at the end of the statement, so the text is on disk before the load.
    std::ofstream(userDir_ / "spine/data/memo_mark.bundle") << "not a zip";
    ManagedResources::SetDownloaded("spine/data/memo_mark.bundle");
    auto asset = ManagedResources::Load<TextAsset>("Spine/Data/memo_mark");
    ASSERT_NE(asset, nullptr);
    // The damaged file's text has no brace, so finding one shows that the built-in JSON was
    // loaded.
    EXPECT_NE(asset->text().find('{'), std::string::npos);
}

} // namespace
