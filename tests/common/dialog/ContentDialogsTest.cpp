// The download dialog and the network-error dialog on their real templates
// against a real content server on loopback.
#include "DialogFixture.h"

#include "common/dialog/LoadingWindow.h"
#include "common/dialog/NetworkErrorWindow.h"
#include "common/download/AssetBundleListLoader.h"
#include "common/resources/ManagedResources.h"
#include "platform/net/Http.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "support/ContentServerEnv.h"

#include <unistd.h>

namespace {

using Common::AssetBundleListLoader;
using Common::LoadingWindow;
using Common::NetworkErrorWindow;

// Drives the download dialog and the network-error dialog with real HTTP traffic from a loopback
// server. A test puts files and a list on the server, opens the dialog and runs frames until its
// status moves from 0 (fetching the list) through 1 (asking) to 2 (downloading), or straight to 2
// when the listed sizes add up to nothing. A failed list fetch opens the error dialog on top, and
// its Retry resumes the download underneath. The close callback's values collect in a vector, so
// both the answer and the number of calls are checked. List entries are built as plain JSON text
// without escaping, so names must not contain quotes or backslashes.
std::string Entry(const std::string& name, int size) {
    return "{\"name\":\"" + name + "\",\"version\":1,\"type\":1,\"size\":" + std::to_string(size) + "}";
}

class ContentDialogsTest : public dialogtest::DialogTest {
protected:
    void SetUp() override {
        DialogTest::SetUp();
        env = std::make_unique<testsupport::ContentServerEnv>();
        ASSERT_TRUE(env->Running());
        // Requests advance only when the client is polled, so the hook does this before the update
        // of each frame.
        platform::SceneManager::Instance().AddFrameHook(platform::FramePhase::BeforeUpdate,
                                                        [] { platform::Http::Instance().Poll(); });
        Common::ManagedResources::ResetForTests();
        AssetBundleListLoader::ResetForTests();
    }
    // The server is released last, after the loader, the resource records and the dialogs that may
    // still be using it.
    void TearDown() override {
        AssetBundleListLoader::ResetForTests();
        Common::ManagedResources::ResetForTests();
        DialogTest::TearDown();
        env.reset();
    }
    // Frames with a pause for the server, until pred holds (ten seconds at most).
    bool UntilNet(const std::function<bool()>& pred) {
        for (int i = 0; i < 10000 && !pred(); ++i) {
            Frame();
            usleep(1000);
        }
        // The predicate runs once more after the loop has seen it hold, so it must stay true and
        // tolerate the extra call.
        return pred();
    }
    LoadingWindow* OpenDownload() {
        // The window arrives through the second callback, possibly some frames after Show, hence
        // the wait below. The first callback records each close.
        LoadingWindow::Show("a.json", [this](int v) { closes.push_back(v); }, [this](LoadingWindow* w) { window = w; });
        EXPECT_TRUE(Until([&] { return window.Get() != nullptr; }, 10));
        return window.Get();
    }
    // A text that no longer exists reads as "?", so a comparison fails instead of dereferencing
    // null.
    static std::string Text(const platform::WeakPtr<platform::Text>& t) { return t.Get() ? t.Get()->text() : "?"; }
    // A null component counts as not shown.
    static bool Shown(platform::Component* c) { return c && c->gameObject()->activeSelf(); }

    std::unique_ptr<testsupport::ContentServerEnv> env;
    // Weak, because the dialog goes away by itself after the download; later reads have to go
    // through Get() and check for null.
    platform::WeakPtr<LoadingWindow> window;
    std::vector<int> closes;
};

TEST_F(ContentDialogsTest, NothingToConfirmDownloadsAtOnceFillsTheBarAndClosesByItself) {
    // Each body is one byte, but the list gives size 0 for all three, so the total is 0 and no
    // question appears.
    for (int i = 0; i < 3; ++i) env->Serve("bg/z" + std::to_string(i) + ".bundle", "z");
    env->ServeList("{\"files\":[" + Entry("bg/z0.bundle", 0) + "," + Entry("bg/z1.bundle", 0) + "," +
                   Entry("bg/z2.bundle", 0) + "]}");
    LoadingWindow* w = OpenDownload();
    ASSERT_TRUE(w);
    EXPECT_FALSE(Shown(w->buttonOK.Get()));
    EXPECT_FALSE(Shown(w->loadingBar.Get()));
    EXPECT_EQ(w->status, 0);
    // Starting at -1 makes the checks below fail if status 2 is never observed.
    float lastValue = -1, lastMax = -1;
    std::string lastPercent;
    ASSERT_TRUE(UntilNet([&] {
        // The values are sampled in each frame of the download, because the dialog may be gone
        // once the close callback has arrived. The last sample is the one checked.
        if (LoadingWindow* x = window.Get(); x && x->status == 2) {
            EXPECT_EQ(Text(x->textTitle), "");
            EXPECT_EQ(Text(x->textMainMessage), "");
            EXPECT_FALSE(Shown(x->buttonOK.Get())) << "no confirmation";
            lastValue = x->loadingBar.Get()->value();
            lastMax = x->loadingBar.Get()->maxValue();
            lastPercent = Text(x->loadingText);
        }
        return !closes.empty();
    }));
    // The bar counts files, not bytes: three entries give a maximum of 3, and 3 of 3 gives 100%.
    EXPECT_EQ(lastMax, 3.0f);
    EXPECT_EQ(lastValue, 3.0f);
    EXPECT_EQ(lastPercent, "100%");
    EXPECT_EQ(closes, std::vector<int>{0});
    EXPECT_TRUE(Logged("size:0"));
    EXPECT_EQ(env->ReadFile(env->User() / "bg/z2.bundle"), "z");
}

TEST_F(ContentDialogsTest, ASizeToFetchIsConfirmedWithYesAndNeitherTheButtonNorBackActsOutOfTurn) {
    // As long as the list says: a shorter body is a failed fetch.
    env->Serve("ch/big.bundle", std::string(5000000, 'b'));
    env->ServeList("{\"files\":[" + Entry("ch/big.bundle", 5000000) + "]}");
    LoadingWindow* w = OpenDownload();
    ASSERT_TRUE(w);
    w->OnClickOK();
    EXPECT_EQ(w->status, 0) << "before the confirmation the button does nothing";
    ASSERT_TRUE(UntilNet([&] { return window.Get() && window.Get()->status == 1; }));
    EXPECT_TRUE(Shown(w->buttonOK.Get()));
    EXPECT_EQ(Text(w->textTitle), "データのダウンロード");
    // 5000000 / 1048576 is 4.768, shown with two decimals as 4.77.
    EXPECT_EQ(Text(w->textMainMessage), "ダウンロードデータが4.77MBあります\nYesを押すとダウンロードします");
    Shot("download_confirm");
    Back();
    // Thirty frames leave time for a closing animation, so a cancel that was merely slow would be
    // noticed too.
    Frames(30);
    ASSERT_TRUE(window.Get()) << "the back button does not cancel the download dialog";
    EXPECT_EQ(w->status, 1);
    w->buttonOK.Get()->Press();
    EXPECT_EQ(w->status, 2);
    EXPECT_EQ(Text(w->textMainMessage), "ダウンロード中です");
    EXPECT_FALSE(Shown(w->buttonOK.Get()));
    EXPECT_TRUE(Shown(w->loadingBar.Get()));
    Shot("download_progress");
    // A second click during the download must neither restart it nor change the status.
    w->OnClickOK();
    EXPECT_EQ(w->status, 2);
    ASSERT_TRUE(UntilNet([&] { return !closes.empty(); }));
    EXPECT_EQ(closes, std::vector<int>{0});
    // A few frames more, to catch a close reported twice.
    Frames(5);
    EXPECT_EQ(closes.size(), 1u);
}

// A player without a pointer answers the question with A (Return, Space or
// a controller's A): only while it shows; before it and after it A does
// nothing, and B never cancels.
TEST_F(ContentDialogsTest, AAnswersYesOnlyWhileTheQuestionShows) {
    env->Serve("ch/big.bundle", std::string(1000, 'b'));
    env->ServeList("{\"files\":[" + Entry("ch/big.bundle", 1000) + "]}");
    LoadingWindow* w = OpenDownload();
    ASSERT_TRUE(w);
    // Key down and key up go into separate frames, so the dialog sees one complete press.
    auto press = [this](platform::KeyCode k) {
        Frame([k] { platform::Input::InjectKey(k, true); });
        Frame([k] { platform::Input::InjectKey(k, false); });
    };
    // This early press must not be kept for later: the question still has to appear and wait at
    // status 1.
    press(platform::KeyCode::Return);
    EXPECT_EQ(w->status, 0) << "A before the question";
    ASSERT_TRUE(UntilNet([&] { return window.Get() && window.Get()->status == 1; }));
    EXPECT_TRUE(w->buttonOK.Get()->isSelected()) << "Yes shows as the button A takes";
    Back();
    press(platform::KeyCode::DownArrow);
    EXPECT_EQ(w->status, 1) << "B and the arrows do nothing";
    // Space follows the arrow press on purpose: the arrow must not have moved the selection away
    // from Yes.
    press(platform::KeyCode::Space);
    EXPECT_EQ(w->status, 2);
    EXPECT_EQ(Text(w->textMainMessage), "ダウンロード中です");
    ASSERT_TRUE(UntilNet([&] { return !closes.empty(); }));
    EXPECT_EQ(closes, std::vector<int>{0});
}

TEST_F(ContentDialogsTest, SizesAndPercentagesAsShown) {
    struct Case {
        std::int64_t size;
        const char* mb;
    } const sizes[] = {{10240, "0.01"}, {5000000, "4.77"}, {1048576, "1.00"}, {2147483647, "2048.00"}};
    // The character before the number is part of the search, so 4.77 cannot match the end of a
    // longer number such as 14.77.
    for (const Case& c : sizes)
        EXPECT_NE(LoadingWindow::ConfirmMessage(c.size).find(std::string("が") + c.mb + "MB"), std::string::npos)
            << c.size;
    // 3 of 7 is 42.86 percent; the fraction is cut off, not rounded. A total of zero gives 0% and
    // no division by zero.
    EXPECT_EQ(LoadingWindow::PercentText(3, 7), "42%");
    EXPECT_EQ(LoadingWindow::PercentText(7, 7), "100%");
    EXPECT_EQ(LoadingWindow::PercentText(0, 0), "0%");

    // One byte to fetch is shown as the smallest size.
    env->Serve("bg/one.bundle", "1");
    env->ServeList("{\"files\":[" + Entry("bg/one.bundle", 1) + "]}");
    LoadingWindow* w = OpenDownload();
    ASSERT_TRUE(w);
    ASSERT_TRUE(UntilNet([&] { return w->status == 1; }));
    // One byte would round to 0.00MB, so the text has a lower limit of 0.01.
    EXPECT_NE(Text(w->textMainMessage).find("0.01MB"), std::string::npos);
}

TEST_F(ContentDialogsTest, AFailureOpensOneRetryDialogAboveTheDownloadDialogAndBackRetries) {
    // No list on the server yet.
    LoadingWindow* w = OpenDownload();
    ASSERT_TRUE(w);
    // Read first as the reference: the error dialog has to sort exactly 10 above it to be drawn
    // over it.
    const int downloadOrder = w->gameObject()->GetComponent<platform::Canvas>()->sortingOrder();
    NetworkErrorWindow* err = nullptr;
    ASSERT_TRUE(UntilNet([&] {
        err = platform::SceneManager::Instance().FindObjectOfType<NetworkErrorWindow>();
        return err && err->IsActive();
    }));
    // The status is 1 while the error waits for an answer and returns to 0 once Retry is chosen.
    EXPECT_EQ(AssetBundleListLoader::ErrorCallbackStatus, 1);
    EXPECT_EQ(err->gameObject()->GetComponent<platform::Canvas>()->sortingOrder(), downloadOrder + 10);
    EXPECT_EQ(Text(err->textTitle), "サーバーに接続できません");
    EXPECT_EQ(Text(err->textMainMessage), "ネットワーク接続を確認してください");
    EXPECT_TRUE(Shown(err->buttonRetry.Get()));
    EXPECT_FALSE(Shown(err->buttonOK.Get()));
    Shot("network_error");
    EXPECT_EQ(platform::SceneManager::Instance().FindObjectsOfType<NetworkErrorWindow>().size(), 1u);
    EXPECT_EQ(w->status, 0) << "the download dialog waits underneath";

    // The file and list are put up before Retry is pressed, so that the repeated request finds
    // them.
    env->Serve("bg/r.bundle", "r");
    env->ServeList("{\"files\":[" + Entry("bg/r.bundle", 0) + "]}");
    // Retry destroys the dialog, so the raw pointer must not be used after Back(); the weak
    // reference shows that it is gone.
    platform::WeakPtr<NetworkErrorWindow> errRef(err);
    Back();
    EXPECT_FALSE(errRef.Get()) << "Retry closes at once, without the close animation";
    EXPECT_EQ(AssetBundleListLoader::ErrorCallbackStatus, 0);
    ASSERT_TRUE(UntilNet([&] { return !closes.empty(); }));
    EXPECT_EQ(closes, std::vector<int>{0});
    EXPECT_EQ(env->ReadFile(env->User() / "bg/r.bundle"), "r");
}

TEST_F(ContentDialogsTest, ButtonTypesAndTheBackButtonOfTheNetworkErrorDialog) {
    // Types 0, 1 and 2 each show one button, and back gives that button's answer. Type 99 shows
    // none and ignores back. Type 7 stands for an unlisted value, which behaves like type 0.
    struct Case {
        int type;
        bool retry, ok, top;
        int back; // result of the back button; -1: nothing happens
    } const cases[] = {{0, true, false, false, 1},  {1, false, true, false, 0}, {2, false, false, true, 2},
                       {99, false, false, false, -1}, {7, true, false, false, 1}};
    for (const Case& c : cases) {
        // The dialog's callbacks hold references to these locals, so each dialog has to be gone
        // before its round ends; the last check of the loop confirms it.
        std::vector<int> results;
        platform::WeakPtr<NetworkErrorWindow> ref;
        NetworkErrorWindow::Show("", "", c.type, [&](int r) { results.push_back(r); },
                                 [&](NetworkErrorWindow* x) { ref = x; });
        ASSERT_TRUE(Until([&] { return ref.Get() && ref.Get()->IsActive(); })) << c.type;
        NetworkErrorWindow* x = ref.Get();
        EXPECT_EQ(Text(x->textTitle), "通信エラー") << "the template's title stays";
        EXPECT_EQ(Shown(x->buttonRetry.Get()), c.retry) << c.type;
        EXPECT_EQ(Shown(x->buttonOK.Get()), c.ok) << c.type;
        EXPECT_EQ(Shown(x->buttonTop.Get()), c.top) << c.type;
        Back();
        Frames(30);
        if (c.back < 0) {
            EXPECT_TRUE(results.empty());
            ASSERT_TRUE(ref.Get());
            // The handler is called directly, since type 99 shows no button to press. It answers 2
            // and closes the dialog, so the next case starts without a leftover.
            ref.Get()->OnClickTop();
            Frames(30);
            EXPECT_EQ(results, std::vector<int>{2}) << "a click still closes it";
        } else {
            EXPECT_EQ(results, std::vector<int>{c.back}) << c.type;
        }
        EXPECT_FALSE(ref.Get());
    }
}

} // namespace
