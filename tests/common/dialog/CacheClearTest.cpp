// The cache-clear dialog and its result dialog on their real templates,
// over a real data folder.
#include "DialogFixture.h"

#include "common/dialog/CacheClearResultWindow.h"
#include "common/dialog/CacheClearWindow.h"
#include "platform/core/Paths.h"
#include "platform/ui/Button.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"

#include <stdlib.h>

#include <filesystem>
#include <fstream>

namespace {

namespace fs = std::filesystem;
using Common::CacheClearResultWindow;
using Common::CacheClearWindow;

// Runs the cache-clear dialog over a temporary user folder and checks both the files on disk and
// the moment the caller's callback arrives. Declining calls back directly, while clearing goes
// through nine steps, one per frame, and then hands over to a result dialog whose closing triggers
// the callback. Each test starts with an empty user folder and writes the files it needs before
// opening the dialog. The callbacks vector collects one entry per call, so its size shows a
// missing or doubled callback.
class CacheClearTest : public dialogtest::DialogTest {
protected:
    void SetUp() override {
        DialogTest::SetUp();
        // mkdtemp writes the final name into this buffer, so it has to be a writable array and not
        // a pointer to a literal.
        char tmpl[] = "/tmp/adv_cacheclear_XXXXXX";
        ASSERT_TRUE(mkdtemp(tmpl));
        dir = tmpl;
        fs::create_directories(dir / "user");
        oldUser = platform::Paths::UserDir();
        platform::Paths::SetUserDir((dir / "user").string());
    }
    // The dialogs are torn down while the user path still points at the temporary folder; only
    // then is the path restored and the folder deleted. The error code keeps remove_all from
    // throwing out of the teardown.
    void TearDown() override {
        DialogTest::TearDown();
        platform::Paths::SetUserDir(oldUser);
        std::error_code ec;
        fs::remove_all(dir, ec);
    }
    static void Write(const fs::path& p, const std::string& s) {
        fs::create_directories(p.parent_path());
        // The temporary stream closes at the end of the statement, so the content is written out
        // before the next step looks at the file.
        std::ofstream(p) << s;
    }
    CacheClearWindow* Open() {
        CacheClearWindow* w = CacheClearWindow::Show([this] { callbacks.push_back(frame); });
        EXPECT_TRUE(w);
        if (!w) return nullptr;
        weak = w;
        EXPECT_TRUE(Until([&] { return w->IsActive(); }));
        return w;
    }
    CacheClearResultWindow* Result() {
        return platform::SceneManager::Instance().FindObjectOfType<CacheClearResultWindow>(true);
    }

    fs::path dir;
    std::string oldUser;
    platform::WeakPtr<CacheClearWindow> weak;
    std::vector<int> callbacks;
};

TEST_F(CacheClearTest, DecliningCallsBackDirectlyWithoutAResultDialog) {
    Write(dir / "user/bg/bg001.bundle", "x");
    CacheClearWindow* w = Open();
    ASSERT_TRUE(w);
    w->buttonCancel.Get()->Press();
    ASSERT_TRUE(Until([&] { return !callbacks.empty(); }, 40));
    EXPECT_FALSE(Result());
    EXPECT_TRUE(fs::exists(dir / "user/bg/bg001.bundle"));

    // Second round, now with the back button. The vector still holds the first answer, so one more
    // callback makes two.
    Open();
    Back();
    ASSERT_TRUE(Until([&] { return callbacks.size() == 2; }, 40));
    // Extra frames give a late result dialog or a repeated callback time to show up.
    Frames(30);
    EXPECT_FALSE(Result());
    EXPECT_EQ(callbacks.size(), 2u);
}

TEST_F(CacheClearTest, ClearingTakesNineStepsDeletesOnlyTheContentAndThenShowsTheResult) {
    for (const char* f : {"bg/a.bundle", "ch/b.bundle", "gallery/sub/c.bundle", "item/d.bundle", "map/e.bundle",
                          "memo/f.bundle", "a.json"})
        Write(dir / "user" / f, "content");
    Write(dir / "user/prefs.dat", "keep");
    Write(dir / "user/config.json", "{}");
    Write(dir / "outside/bg.txt", "keep");
    // The name map2 only begins like the content folder map, so it has to survive the clearing.
    fs::create_directory_symlink(dir / "outside", dir / "user/map2");
    // A content folder that is a link: the link goes, what it points at stays.
    fs::remove_all(dir / "user/map");
    // The loop above made map a real folder, and a link cannot be created over an existing path,
    // so the folder had to go first.
    fs::create_directory_symlink(dir / "outside", dir / "user/map");

    CacheClearWindow* w = Open();
    ASSERT_TRUE(w);
    EXPECT_FALSE(w->message2.Get()->gameObject()->activeSelf());
    EXPECT_FALSE(w->loadingBar.Get()->gameObject()->activeSelf());
    w->buttonOK.Get()->Press();
    EXPECT_EQ(w->message.Get()->text(), "キャッシュクリア中です");
    EXPECT_FALSE(w->buttonOK.Get()->gameObject()->activeSelf());
    EXPECT_FALSE(w->buttonCancel.Get()->gameObject()->activeSelf());
    // No frame has run since the press: the handler itself sets the first step's text, and the
    // deleting starts with the following frames.
    EXPECT_EQ(w->message2.Get()->text(), "1/9") << "1/9 before the first deletion";
    EXPECT_TRUE(fs::exists(dir / "user/bg"));
    Shot("cache_clear");
    std::vector<std::string> steps{w->message2.Get()->text()};
    // Neither the back button nor the buttons do anything meanwhile.
    platform::Input::InjectKey(platform::KeyCode::Escape, true);
    // Eight frames take the text from 1/9 to 9/9. Had one of the two clicks restarted or closed
    // the run, the recorded sequence would break.
    for (int i = 0; i < 8; ++i) {
        Frame();
        w->OnClickClose();
        w->OnClickCacheClear();
        steps.push_back(w->message2.Get()->text());
    }
    platform::Input::InjectKey(platform::KeyCode::Escape, false);
    EXPECT_EQ(steps, (std::vector<std::string>{"1/9", "2/9", "3/9", "4/9", "5/9", "6/9", "7/9", "8/9", "9/9"}));
    EXPECT_EQ(w->loadingBar.Get()->value(), 9.0f);
    EXPECT_EQ(w->loadingBar.Get()->maxValue(), 9.0f) << "the bar ends full";
    // The ninth frame carries out the last step and sets the result; until then the dialog already
    // reads 9/9.
    Frame();
    EXPECT_EQ(w->_result, CacheClearWindow::Result::SUCCESS);
    ASSERT_TRUE(Until([&] { return Result() != nullptr; }, 40));
    // symlink_status looks at the link itself. Following it would ask about the outside folder
    // instead, and a leftover link to a deleted target would pass as gone.
    for (const char* gone : {"bg", "ch", "gallery", "item", "map", "memo", "a.json"})
        EXPECT_FALSE(fs::exists(fs::symlink_status(dir / "user" / gone))) << gone;
    // outside/bg.txt shows that removing the link map did not reach through to its target.
    for (const char* kept : {"user/prefs.dat", "user/config.json", "outside/bg.txt", "user/map2"})
        EXPECT_TRUE(fs::exists(dir / kept)) << kept;
    EXPECT_TRUE(callbacks.empty()) << "the callback waits for the result dialog";

    CacheClearResultWindow* r = Result();
    ASSERT_TRUE(Until([&] { return r->IsActive(); }));
    Shot("cache_clear_result");
    Back();
    ASSERT_TRUE(Until([&] { return callbacks.size() == 1; }, 40));
    Frames(30);
    EXPECT_EQ(callbacks.size(), 1u);
    EXPECT_FALSE(Result());
}

TEST_F(CacheClearTest, ADeviceWithoutContentStillRunsAllNineSteps) {
    CacheClearWindow* w = Open();
    ASSERT_TRUE(w);
    w->OnClickCacheClear();
    int frames = 0;
    while (w->_result != CacheClearWindow::Result::SUCCESS && frames < 30) {
        Frame();
        ++frames;
    }
    // The same count as with content: eight frames from 1/9 to 9/9 and one more for the result.
    // Missing folders do not shorten the run.
    EXPECT_EQ(frames, 9);
    EXPECT_FALSE(Logged("cache clear:")) << "nothing to report";
    ASSERT_TRUE(Until([&] { return Result() && Result()->IsActive(); }, 60));
    Result()->OnClickCancel();
    ASSERT_TRUE(Until([&] { return callbacks.size() == 1; }, 40));
}

} // namespace
