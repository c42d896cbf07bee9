// The preference store beside downloaded content in one data folder: a
// content list from the server that names the store's own files (or the
// folder's other files) cannot block the saves.
#include "common/download/DownloadFixture.h"
#include "common/prefs/PlayerPrefsWrapper.h"
#include "platform/prefs/PrefsStore.h"
#include "support/PrefsTestEnv.h"

#include <nlohmann/json.hpp>

namespace {

using Common::AssetBundleListLoader;
using Common::PlayerPrefsWrapper;
using downloadtest::fs::is_directory;

class PrefsBesideContentTest : public downloadtest::DownloadTest {
protected:
    void SetUp() override {
        // The store's password and salt, before the server's address is set.
        testsupport::PrefsTestEnv::LoadSettings();
        DownloadTest::SetUp();
        PlayerPrefsWrapper::ResetForTests();
    }
    void TearDown() override {
        PlayerPrefsWrapper::ResetForTests();
        DownloadTest::TearDown();
    }
};

TEST_F(PrefsBesideContentTest, ContentNamedAfterTheFolderOwnFilesIsLeftOutAndSavesGoOn) {
    const std::string dat = platform::PrefsStore::FILE_NAME;
    for (const std::string& top :
         {dat + ".tmp", dat + ".bak", dat + ".bad.1", dat, std::string("config.json"), std::string("a.json.tmp")}) {
        SCOPED_TRACE(top);
        // A current file and a backup, as after any two saves.
        PlayerPrefsWrapper::SetInt("gen", 1);
        PlayerPrefsWrapper::Save();
        PlayerPrefsWrapper::SetInt("gen", 2);
        PlayerPrefsWrapper::Save();

        const std::string hostile = top + "/x.bundle";
        Serve(hostile, "hostile");
        Serve("bg/fine.bundle", "fine");
        nlohmann::json list;
        list["files"] = {{{"name", hostile}, {"version", 1}, {"type", 1}, {"size", 7}},
                         {{"name", "bg/fine.bundle"}, {"version", 1}, {"type", 1}, {"size", 4}}};
        ServeList(list.dump());
        log.clear();
        AssetBundleListLoader::ResetForTests();
        AssetBundleListLoader* l = AssetBundleListLoader::Create("a.json", nullptr);
        ASSERT_TRUE(Until([&] { return l->Finished(); }));
        EXPECT_EQ(ReadFile(user / "bg/fine.bundle"), "fine") << "the rest of the list is fetched";
        EXPECT_FALSE(is_directory(user / top));
        EXPECT_EQ(Logged("left out"), 1u);

        PlayerPrefsWrapper::SetInt("gen", 3);
        PlayerPrefsWrapper::Save();
        EXPECT_EQ(Logged("prefs:"), 0u) << testing::PrintToString(log);
        PlayerPrefsWrapper::ResetForTests(); // as a restart
        EXPECT_EQ(PlayerPrefsWrapper::GetInt("gen", 0), 3);
    }
}

} // namespace
