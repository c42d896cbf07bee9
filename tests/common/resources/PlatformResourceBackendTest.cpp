// The resolver over the engine's real resources and content bundles.
#include "common/resources/ManagedResources.h"
#include "platform/core/Log.h"
#include "platform/core/Paths.h"
#include "platform/resources/TextAsset.h"
#include "platform/scene/Time.h"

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

class PlatformResourceBackendTest : public ::testing::Test {
protected:
    void SetUp() override {
        userDir_ = fs::temp_directory_path() /
                   (std::string("adv_platform_backend_") + std::to_string(::getpid()) + "_" +
                    ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(userDir_);
        oldUser_ = platform::Paths::UserDir();
        platform::Paths::SetUserDir(userDir_.string());
        platform::Paths::SetAssetsDir(std::string(ADV_BUILD_DIR) + "/assets");
        ManagedResources::ResetForTests();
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
        fs::path p = userDir_ / listName;
        fs::create_directories(p.parent_path());
        int err = 0;
        zip_t* z = zip_open(p.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &err);
        ASSERT_NE(z, nullptr);
        zip_source_t* s = zip_source_buffer(z, text.data(), text.size(), 0);
        ASSERT_GE(zip_file_add(z, asset.c_str(), s, ZIP_FL_ENC_UTF_8), 0);
        ASSERT_EQ(zip_close(z), 0) << zip_strerror(z) << " " << p;
    }

    fs::path userDir_;
    std::string oldUser_;
};

TEST_F(PlatformResourceBackendTest, BuiltInUntilRegisteredThenTheContentFile) {
    const std::string path = "Spine/Data/memo_mark";
    auto builtIn = ManagedResources::Load<TextAsset>(path);
    ASSERT_NE(builtIn, nullptr);
    EXPECT_NE(builtIn->text().find('{'), std::string::npos);

    WriteBundle("spine/data/memo_mark.bundle", "memo_mark.json", "downloaded");
    EXPECT_NE(ManagedResources::Load<TextAsset>(path)->text(), "downloaded") << "not registered yet";

    ManagedResources::SetDownloaded("spine/data/memo_mark.bundle");
    auto downloaded = ManagedResources::Load<TextAsset>(path);
    ASSERT_NE(downloaded, nullptr);
    EXPECT_EQ(downloaded->text(), "downloaded");

    auto req = ManagedResources::LoadAsync<TextAsset>(path);
    EXPECT_FALSE(req->isDone());
    for (int frame = 0; frame < 3 && !req->isDone(); ++frame) platform::Time::BeginFrame(1.0f / 60);
    ASSERT_TRUE(req->isDone());
    ASSERT_NE(req->assetAs<TextAsset>(), nullptr);
    EXPECT_EQ(req->assetAs<TextAsset>()->text(), "downloaded");
}

TEST_F(PlatformResourceBackendTest, ADamagedContentFileFallsBackToTheBuiltInOne) {
    fs::create_directories(userDir_ / "spine/data");
    std::ofstream(userDir_ / "spine/data/memo_mark.bundle") << "not a zip";
    ManagedResources::SetDownloaded("spine/data/memo_mark.bundle");
    auto asset = ManagedResources::Load<TextAsset>("Spine/Data/memo_mark");
    ASSERT_NE(asset, nullptr);
    EXPECT_NE(asset->text().find('{'), std::string::npos);
}

} // namespace
