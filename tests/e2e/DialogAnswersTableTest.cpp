// Every dialog a player meets, from its real template, answered each way a
// player can: A (Return or Space), B (Escape or the secondary mouse
// button), the arrows, and a click on each of its buttons. Each row also
// presses its first input while the dialog is still opening and its last
// one again while it closes: neither may count, and exactly the answers
// listed reach the caller.
#include "adv/engine/AdvGame.h"
#include "adv/engine/save/Base64.h"
#include "adv/engine/save/SaveRecord.h"
#include "adv/screens/chart/TitleStartConfirmWindow.h"
#include "adv/screens/config/ConfigWindow.h"
#include "adv/screens/confirm/GoTopCtrl.h"
#include "adv/screens/help/HelpCtrl.h"
#include "adv/screens/saveload/SaveLoadCtrl.h"
#include "common/dialog/CacheClearResultWindow.h"
#include "common/dialog/CacheClearWindow.h"
#include "common/dialog/LoadingWindow.h"
#include "common/dialog/NetworkErrorWindow.h"
#include "common/download/AssetBundleListLoader.h"
#include "common/prefs/PlayerPrefsWrapper.h"
#include "common/resources/ManagedResources.h"
#include "common/resources/PlatformResourceBackend.h"
#include "frontend/terms/TermsWindow.h"
#include "platform/app/Device.h"
#include "platform/input/Input.h"
#include "platform/net/Http.h"
#include "platform/scene/SceneManager.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RectTransform.h"
#include "support/ContentServerEnv.h"
#include "support/ScreenSoundTest.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

using platform::KeyCode;

// One input: a key pressed for a frame, or a click on a button of the
// dialog (its path from the dialog's root object).
struct Input {
    // None marks a click. Give tests the key first, so an input with both set would press the key
    // and ignore the button.
    KeyCode key = KeyCode::None;
    const char* button = nullptr;
};
Input K(KeyCode k) { return {k, nullptr}; }
Input Click(const char* path) { return {KeyCode::None, path}; }

// Declared ahead because the functions in Kind take the fixture, while the fixture in turn returns
// a Kind.
class DialogAnswersTable;

// A kind of dialog: how it opens, when it takes input, its root object
// (for finding its buttons) and a word for the state it is in.
struct Kind {
    // An ASSERT inside it leaves only this function, so the test must look for a fatal failure
    // after calling it.
    std::function<void(DialogAnswersTable&)> open;
    // Polled once a frame by Wait, also before the dialog exists, so it must cope with an empty
    // pointer.
    std::function<bool(DialogAnswersTable&)> ready;
    // Null when the dialog is not there; Give then falls back on the place of the last click.
    std::function<platform::SceneObject*(DialogAnswersTable&)> root;
    // Read after the inputs as well, when the dialog may be destroyed, so a missing dialog needs a
    // word of its own.
    std::function<std::string(DialogAnswersTable&)> state;
    // Makes Wait pause in each frame and gives the answer far more frames to arrive.
    bool overNetwork = false;
    bool opensInPlace = false; // takes input as soon as it shows
};

// The dialog name must be one that Kinds knows, and inputs must not be empty: the test takes both
// its front and its back.
struct Row {
    const char* dialog;
    const char* how;
    std::vector<Input> inputs;
    // Compared as a whole, so an answer that comes twice fails the row just as a missing one does.
    std::vector<std::string> answers; // what reached the caller, in order
    std::string state;                // the dialog's state after them
    bool closes = false;              // the last input closes it: pressed again while it does
};

// googletest prints a failing row through this operator, which it finds because it stands in the
// same namespace as Row.
std::ostream& operator<<(std::ostream& o, const Row& r) { return o << r.dialog << ": " << r.how; }

// Place and date are fixed, so two records differ only by title and chapter. The save screen's
// state compares stored text with a freshly made record, which works only while equal fields
// encode to equal text.
std::string Record(int title, int chapter) {
    Adv::SaveRecord r;
    r.title = title;
    r.chapter = chapter;
    r.place = "時計店";
    r.date = "2026/12/28 04:00";
    return Adv::Base64::Encode(r.Write());
}

// The terms text is not among the resources.
class WithoutTermsText : public Common::PlatformResourceBackend {
public:
    // Only the one path fails; other requests go on to the real backend, so the dialog is still
    // built from its own template.
    std::shared_ptr<platform::Asset> LoadBuiltIn(const std::string& path, std::type_index kind) override {
        if (path == TermsWindow::TERMS_TEXT) return nullptr;
        return PlatformResourceBackend::LoadBuiltIn(path, kind);
    }
};

// What the kinds touch is public, and Key is made public too, because their lambdas are not
// members of the fixture. googletest makes a new fixture for each row, so the answers, pointers
// and last click start out empty.
class DialogAnswersTable : public testsupport::ScreenSoundTest, public ::testing::WithParamInterface<Row> {
public:
    using ScreenSoundTest::Key;
    // Filled by the callbacks given to the dialogs, in the order they fire. The wording is up to
    // the kind: "start" from the chart's question, "1 2" for mode 1 and slot 2 from the save
    // screen.
    std::vector<std::string> got;

    // What the kinds keep of the dialog they opened.
    platform::WeakPtr<Common::PopupWindow> window;
    // Weak pointers, here and below, because the dialog may go away by itself; an empty one is how
    // the kinds notice.
    platform::WeakPtr<Adv::GoTopCtrl> goTop;
    platform::WeakPtr<HelpCtrl> help;
    platform::WeakPtr<Adv::SaveLoadCtrl> saveLoad;
    // Kept here and not in the kind's open function, because the window goes on talking to the
    // server after that function returns.
    std::unique_ptr<testsupport::ContentServerEnv> server;
    std::vector<std::string> links;

    // A bare parent for the controllers that are created under an object (GoTopCtrl and HelpCtrl).
    platform::SceneObject* Canvas() {
        auto* o = platform::SceneObject::Create("Canvas");
        o->AddComponent<platform::RectTransform>();
        o->AddComponent<platform::Canvas>();
        return o;
    }
    template <class W>
    W* Window() {
        // Null when the window is gone, and also when it is of another type; callers have to test
        // the result.
        return dynamic_cast<W*>(window.Get());
    }
    // Frames until done(); with the network's pause for dialogs that talk to
    // the content server.
    bool Wait(const std::function<bool()>& done, int frames, bool net) {
        // The condition is tested before each frame, so one that already holds costs no frame. It
        // is asked once more for the return value and must therefore bear being called repeatedly.
        for (int i = 0; i < frames && !done(); ++i) {
            Frame();
            // One millisecond of real time a frame. Headless frames could otherwise run out before
            // the server has had time to reply.
            if (net) usleep(1000);
        }
        return done();
    }
    // A click goes where the button is; when the dialog is not there (yet,
    // or any more) it goes where the button was last clicked.
    void Give(const Input& in) {
        // Keys are sent whether or not the dialog is there, which is what lets the test press too
        // early and too late.
        if (in.key != KeyCode::None) {
            Key(in.key);
            return;
        }
        // Looked up afresh for each click, since the dialog may have come or gone since the
        // previous one.
        platform::SceneObject* root = Kinds(GetParam().dialog).root(*this);
        if (platform::SceneObject* b = root ? root->Find(in.button) : nullptr) lastClick = Centre(b);
        if (lastClick.x >= 0) Tap(lastClick.x, lastClick.y);
    }
    // Stays at -1 until a button has been found once; Give then taps nothing, so an early click on
    // a dialog whose root is not there yet is dropped.
    platform::Vec2 lastClick{-1, -1};
    // A button's centre in layout coordinates from the top-left corner.
    static platform::Vec2 Centre(platform::SceneObject* o) {
        platform::RectTransform* rt = platform::RectTransform::Of(o);
        const platform::Rect r = rt->rect();
        // The rectangle is in the button's own coordinates; its middle has to go through the
        // matrix to take in the position and scale of the parents.
        const platform::Vec2 p = rt->ToCanvasMatrix().Apply({r.x + r.w / 2, r.y + r.h / 2});
        // Canvas coordinates have their origin in the middle with y upwards, on a layout of 1920
        // by 1080. A centre at (-100, 200) becomes (860, 340).
        return {960 + p.x, 540 - p.y};
    }

    static const Kind& Kinds(const std::string& name);

protected:
    void SetUp() override {
        ScreenSoundTest::SetUp();
        // The loader and the pending save text are static and would carry over from one row to the
        // next, so they are reset both before and after a test.
        Common::AssetBundleListLoader::ResetForTests();
        Adv::AdvGame::TmpSaveDataString.clear();
        // The opener captures this fixture, so TearDown has to remove it before the fixture is
        // destroyed. It also keeps the inquiry from opening a real mail program.
        platform::Device::SetUrlOpener([this](const std::string& url) { links.push_back(url); });
    }
    void TearDown() override {
        platform::Device::SetUrlOpener(nullptr);
        Adv::AdvGame::TmpSaveDataString.clear();
        Common::AssetBundleListLoader::ResetForTests();
        ScreenSoundTest::TearDown();
        // Last, so that the server is still up during the base class's teardown.
        server.reset();
    }
};

// ---- the kinds

std::string PopupState(Common::PopupWindow* w, const std::string& open) {
    // "busy" stands for a window that exists but takes no input, whether it is opening or closing.
    if (!w) return "closed";
    return w->IsActive() ? open : "busy";
}

Kind ChartQuestion() {
    Kind k;
    k.open = [](DialogAnswersTable& t) {
        t.window = Adv::TitleStartConfirmWindow::Show([&t](bool ok) { t.got.push_back(ok ? "start" : "cancel"); },
                                                      "夕暮れの時計店");
    };
    k.ready = [](DialogAnswersTable& t) { return t.window && t.window->IsActive(); };
    k.root = [](DialogAnswersTable& t) { return t.window ? t.window->gameObject() : nullptr; };
    k.state = [](DialogAnswersTable& t) {
        auto* w = t.Window<Adv::TitleStartConfirmWindow>();
        // With no window the choice falls on "cancel lit", but PopupState answers "closed" first
        // and never uses it.
        return PopupState(w, w && w->Cursor() == 0 ? "open, OK lit" : "open, cancel lit");
    };
    return k;
}

// The in-game menu's confirmation before leaving the chapter: 0 to the
// title, 1 to a save, 2 to the section chart.
Kind GoTop(int type) {
    // The type changes what Yes reports: -1 for type 0, and 1 for types 1 and 2. No reports 0 for
    // the types whose rows choose it.
    Kind k;
    k.open = [type](DialogAnswersTable& t) {
        t.goTop = Adv::GoTopCtrl::Create(t.Canvas());
        ASSERT_TRUE(t.goTop.Get());
        t.goTop->StartGoTop([&t](int r) { t.got.push_back(std::to_string(r)); }, type);
    };
    k.ready = [](DialogAnswersTable& t) { return t.goTop && t.goTop->IsEnabled(); };
    k.root = [](DialogAnswersTable& t) { return t.goTop ? t.goTop->gameObject() : nullptr; };
    k.state = [](DialogAnswersTable& t) -> std::string {
        Adv::GoTopCtrl* c = t.goTop.Get();
        if (!c) return "gone";
        if (c->IsEnabled()) return c->Cursor() == 0 ? "open, No" : "open, Yes";
        // The controller outlives its answer, so its opacity has to tell a panel that has faded
        // out from one still on screen. Leaving for the title keeps it shown with its input off.
        const float a = c->gameObject()->GetComponent<platform::CanvasGroup>()->alpha();
        return a == 0 ? "closed" : "shown, input off";
    };
    return k;
}

// The screen has two separate input switches, one for the list and one for the panel over it. The
// status says which of them matters.
std::string SaveLoadState(DialogAnswersTable& t) {
    using S = Adv::SaveLoadCtrl::SaveLoadStatus;
    Adv::SaveLoadCtrl* s = t.saveLoad.Get();
    if (!s) return "gone";
    switch (s->Status()) {
    case S::INIT: return s->IsEnabled() ? "list" : "list, input off";
    case S::CONFIRM:
        if (!s->IsSubEnabled()) return "confirm, input off";
        // Cursor 0 is Yes here, the reverse of GoTopCtrl, where 0 is No.
        return s->SubCursor() == 0 ? "confirm, Yes" : "confirm, No";
    case S::DONE: return s->IsSubEnabled() ? "saved, OK" : "saved, input off";
    case S::CANCEL: return "leaving";
    }
    // Reached only by a status outside the four cases.
    return "?";
}

// The save and load screen's question on slot 2, which holds a record:
// load it (mode 1), write over it (mode 0), or the save's OK (mode 0,
// after Yes).
Kind SaveLoadPanel(int mode, bool saved) {
    // Both modes share this path: the screen opens on slot 2, and Return on that slot brings up
    // the question.
    Kind k;
    k.open = [mode, saved](DialogAnswersTable& t) {
        // The slot must be filled before the screen opens. It starts with chapter 3 while the game
        // waiting to be saved is at chapter 5, so the chapter shows whether the slot was
        // overwritten.
        Common::PlayerPrefsWrapper::SetString("save02", Record(1, 3));
        Common::PlayerPrefsWrapper::Save();
        Adv::AdvGame::TmpSaveDataString = Record(1, 5);
        t.saveLoad = Adv::SaveLoadCtrl::Create(nullptr);
        ASSERT_TRUE(t.saveLoad.Get());
        t.saveLoad->StartMenu([&t](int m, int s) { t.got.push_back(std::to_string(m) + " " + std::to_string(s)); },
                              mode, 2);
        // Return would be lost if it came before the list takes input.
        ASSERT_TRUE(t.Wait([&t] { return t.saveLoad->IsEnabled(); }, 120, false));
        t.Key(KeyCode::Return);
        if (saved) {
            ASSERT_TRUE(t.Wait([&t] { return t.saveLoad->IsSubEnabled(); }, 120, false));
            // The question starts on No, so the cursor has to move to Yes first; Return alone
            // would go back to the list.
            t.Key(KeyCode::LeftArrow);
            t.Key(KeyCode::Return);
        }
    };
    // For the OK panel, open has already answered Yes, and the panel is ready when it returns. The
    // check that a dialog does not take input at once would fail here.
    k.opensInPlace = saved;
    k.ready = [saved](DialogAnswersTable& t) {
        using S = Adv::SaveLoadCtrl::SaveLoadStatus;
        // The panel's input switch serves both the question and the OK, so the status must match
        // as well.
        return t.saveLoad && t.saveLoad->IsSubEnabled() && t.saveLoad->Status() == (saved ? S::DONE : S::CONFIRM);
    };
    k.root = [](DialogAnswersTable& t) { return t.saveLoad ? t.saveLoad->gameObject() : nullptr; };
    k.state = [](DialogAnswersTable& t) {
        // Read from the preferences and not from the screen, so it shows what was really stored.
        const std::string stored = Common::PlayerPrefsWrapper::GetString("save02", "");
        return SaveLoadState(t) + (stored == Record(1, 5) ? ", slot written" : "");
    };
    return k;
}

Kind Settings() {
    Kind k;
    // The window arrives through the second callback, not as a return value, so t.window may still
    // be empty after open.
    k.open = [](DialogAnswersTable& t) {
        ConfigWindow::Show([&t](int r) { t.got.push_back(std::to_string(r)); },
                           [&t](ConfigWindow* w) { t.window = w; });
    };
    k.ready = [](DialogAnswersTable& t) { return t.window && t.window->IsActive(); };
    k.root = [](DialogAnswersTable& t) { return t.window ? t.window->gameObject() : nullptr; };
    k.state = [](DialogAnswersTable& t) -> std::string {
        auto* w = t.Window<ConfigWindow>();
        // Handles the closed and busy cases only, so the empty word for an open window is never
        // used.
        if (!w || !w->IsActive()) return PopupState(w, "");
        const int row = w->Cursor();
        std::string s = "open, row " + std::to_string(row);
        // Rows from ROW_DEFAULT on have no value to read. Row 1 at 6 gives "open, row 1 = 6",
        // while Default gives just "open, row 6".
        if (row < ConfigWindow::ROW_DEFAULT) s += " = " + std::to_string(w->Value(row));
        return s;
    };
    return k;
}

// The caller hears "done" when the question is declined, but after OK not until the result window
// has closed too; the row that clicks OK therefore expects no answer yet.
Kind CacheClear() {
    Kind k;
    k.open = [](DialogAnswersTable& t) { t.window = Common::CacheClearWindow::Show([&t] { t.got.push_back("done"); }); };
    k.ready = [](DialogAnswersTable& t) { return t.window && t.window->IsActive(); };
    k.root = [](DialogAnswersTable& t) { return t.window ? t.window->gameObject() : nullptr; };
    k.state = [](DialogAnswersTable& t) -> std::string {
        if (t.window) return t.window->IsActive() ? "question" : "busy";
        // The question opens the result window by itself and t.window does not follow it, so it
        // has to be searched for in the scene.
        auto* result = platform::SceneManager::Instance().FindObjectOfType<Common::CacheClearResultWindow>();
        return result ? "result shown" : "closed";
    };
    return k;
}

// Opened directly with a success, so these rows do not depend on the question or on clearing
// anything.
Kind CacheClearResult() {
    Kind k;
    k.open = [](DialogAnswersTable& t) {
        t.window = Common::CacheClearResultWindow::Show(Common::CacheClearWindow::Result::SUCCESS,
                                                        [&t] { t.got.push_back("done"); });
    };
    k.ready = [](DialogAnswersTable& t) { return t.window && t.window->IsActive(); };
    k.root = [](DialogAnswersTable& t) { return t.window ? t.window->gameObject() : nullptr; };
    k.state = [](DialogAnswersTable& t) { return PopupState(t.window.Get(), "open"); };
    return k;
}

// The download question: the content server lists 20000 bytes to fetch.
Kind DownloadQuestion() {
    Kind k;
    k.overNetwork = true;
    k.open = [](DialogAnswersTable& t) {
        t.server = std::make_unique<testsupport::ContentServerEnv>();
        ASSERT_TRUE(t.server->Running());
        // Polls HTTP ahead of Update in each frame, so replies can move the window on while Wait
        // runs frames.
        platform::SceneManager::Instance().AddFrameHook(platform::FramePhase::BeforeUpdate,
                                                        [] { platform::Http::Instance().Poll(); });
        // The body's length has to agree with the size given in the list below.
        t.server->Serve("bg/z0.bundle", std::string(20000, 'z'));
        t.server->ServeList(R"({"files":[{"name":"bg/z0.bundle","version":1,"type":1,"size":20000}]})");
        Common::LoadingWindow::Show(
            "a.json", [&t](int r) { t.got.push_back(std::to_string(r)); },
            [&t](Common::LoadingWindow* w) { t.window = w; });
    };
    k.ready = [](DialogAnswersTable& t) {
        auto* w = t.Window<Common::LoadingWindow>();
        // The window can be active in other stages as well; only status 1 is the question.
        return w && w->IsActive() && w->status == 1;
    };
    k.root = [](DialogAnswersTable& t) { return t.window ? t.window->gameObject() : nullptr; };
    k.state = [](DialogAnswersTable& t) -> std::string {
        auto* w = t.Window<Common::LoadingWindow>();
        if (!w) return "closed";
        return w->status == 1 ? "question" : "downloading";
    };
    return k;
}

Kind NetworkError() {
    Kind k;
    // The first callback receives the answer and the second the window itself, which may come
    // later than this call.
    k.open = [](DialogAnswersTable& t) {
        Common::NetworkErrorWindow::Show(
            "サーバーに接続できません", "ネットワーク接続を確認してください", 0,
            [&t](int r) { t.got.push_back(std::to_string(r)); }, [&t](Common::NetworkErrorWindow* w) { t.window = w; });
    };
    k.ready = [](DialogAnswersTable& t) { return t.window && t.window->IsActive(); };
    k.root = [](DialogAnswersTable& t) { return t.window ? t.window->gameObject() : nullptr; };
    k.state = [](DialogAnswersTable& t) { return PopupState(t.window.Get(), "open"); };
    return k;
}

Kind Terms(bool textMissing) {
    Kind k;
    k.open = [textMissing](DialogAnswersTable& t) {
        // The backend must be replaced before Show, because the text is already expected to be
        // loaded or missing when Show returns.
        if (textMissing) Common::ManagedResources::SetBackend(std::make_unique<WithoutTermsText>());
        t.window = TermsWindow::Show([&t] { t.got.push_back("gone"); });
        ASSERT_TRUE(t.window.Get());
        // Proves that the row runs with the text it claims; without this, the rows for the missing
        // text could pass with the text present.
        EXPECT_EQ(t.Window<TermsWindow>()->_termsTxt.empty(), textMissing);
    };
    k.ready = [](DialogAnswersTable& t) { return t.window && t.window->IsActive(); };
    k.root = [](DialogAnswersTable& t) { return t.window ? t.window->gameObject() : nullptr; };
    k.state = [](DialogAnswersTable& t) {
        // Links are caught by the opener set in SetUp, so a click on the inquiry gives "open, mail
        // opened".
        return PopupState(t.window.Get(), "open") + (t.links.empty() ? "" : ", mail opened");
    };
    return k;
}

Kind Help() {
    Kind k;
    k.open = [](DialogAnswersTable& t) {
        t.help = HelpCtrl::Create(t.Canvas());
        ASSERT_TRUE(t.help.Get());
        t.help->StartHelp([&t](int r) { t.got.push_back(std::to_string(r)); });
    };
    k.ready = [](DialogAnswersTable& t) { return t.help && t.help->IsEnabled(); };
    k.root = [](DialogAnswersTable& t) { return t.help ? t.help->gameObject() : nullptr; };
    k.state = [](DialogAnswersTable& t) -> std::string {
        HelpCtrl* h = t.help.Get();
        if (!h) return "gone";
        if (h->IsEnabled()) return "open";
        // The object stays after closing, so only an opacity of exactly 0 counts as closed;
        // anything above is still fading, in or out.
        return h->gameObject()->GetComponent<platform::CanvasGroup>()->alpha() == 0 ? "closed" : "fading";
    };
    return k;
}

const Kind& DialogAnswersTable::Kinds(const std::string& name) {
    // Built at the first call and shared by the rows that follow, so a kind must hold no state of
    // its own; whatever belongs to one test goes into the fixture passed to it.
    static const std::vector<std::pair<std::string, Kind>> kinds = {
        {"chart question", ChartQuestion()},
        {"to the title", GoTop(0)},
        {"to a save", GoTop(1)},
        {"to the chart", GoTop(2)},
        {"load question", SaveLoadPanel(1, false)},
        {"overwrite question", SaveLoadPanel(0, false)},
        {"saved", SaveLoadPanel(0, true)},
        {"settings", Settings()},
        {"cache clear", CacheClear()},
        {"cache clear result", CacheClearResult()},
        {"download question", DownloadQuestion()},
        {"network error", NetworkError()},
        {"terms", Terms(false)},
        {"terms, text missing", Terms(true)},
        {"help", Help()},
    };
    for (const auto& [n, k] : kinds)
        if (n == name) return k;
    // This records a failure without leaving the function, and a reference still has to be
    // returned, so the first kind stands in while the test is already marked as failed.
    ADD_FAILURE() << "no dialog kind " << name;
    return kinds.front().second;
}

// Opens the dialog, tries an early input, waits until it is ready, gives the row's inputs, repeats
// the last if it closes the dialog, then lets things settle and compares answers and state.
TEST_P(DialogAnswersTable, AnswersAsItsPlayerExpects) {
    const Row& row = GetParam();
    const Kind& kind = Kinds(row.dialog);
    kind.open(*this);
    // An ASSERT in open ended only that function; without this line the test would go on with a
    // dialog that was never made.
    ASSERT_FALSE(HasFatalFailure());
    if (!kind.opensInPlace) {
        // The early input proves something only if the dialog is really not ready yet, so this is
        // checked first.
        ASSERT_FALSE(kind.ready(*this)) << "takes input at once";
        // While it opens: its first input does nothing.
        Give(row.inputs.front());
    }
    ASSERT_TRUE(Wait([&] { return kind.ready(*this); }, 600, kind.overNetwork)) << "never takes input";
    // Kept for the failure message only: it shows where the cursor stood before the inputs.
    const std::string opened = kind.state(*this);
    // The message is built only on failure, so front() is never called on an empty list.
    EXPECT_TRUE(got.empty()) << "answered while it opened: " << got.front();
    // An early answer has been reported by now; clearing it keeps it from failing the comparison
    // below a second time.
    got.clear();

    // For the chart's question, right, left, A lights cancel, goes back to OK and takes it, so the
    // caller gets a single "start".
    for (const Input& in : row.inputs) Give(in);
    // Sent straight after the closing input. If the dialog accepted it, a second answer would show
    // up in the list; a click goes to the remembered place even when the button is gone.
    if (row.closes) Give(row.inputs.back());
    // A download ends when the server's answer has come, however long a
    // loaded machine takes; then no further answer may follow.
    if (kind.overNetwork)
        Wait([&] { return got == row.answers && kind.state(*this) == row.state; }, 30000, true);
    // The condition is never true, so all 60 frames run: time for the dialog to finish closing and
    // for a stray second answer to arrive.
    Wait([] { return false; }, 60, kind.overNetwork);
    EXPECT_EQ(got, row.answers) << "opened as " << opened;
    EXPECT_EQ(kind.state(*this), row.state);
}

using KC = KeyCode;
// The secondary mouse button is sent as a key, so unlike Click it needs no button and no position.
const Input A = K(KC::Return), SPACE = K(KC::Space), B = K(KC::Escape), RIGHT_CLICK = K(KC::Mouse1);
const Input UP = K(KC::UpArrow), DOWN = K(KC::DownArrow), LEFT = K(KC::LeftArrow), RIGHT = K(KC::RightArrow);

// Rows without the final true leave the dialog open, and there a repeat would count: after "down
// lights Yes", a second down would go back to No.
const Row kRows[] = {
    // The chart's question is answered by keys too: OK lit first.
    {"chart question", "A takes OK, lit first", {A}, {"start"}, "closed", true},
    {"chart question", "Space is A", {SPACE}, {"start"}, "closed", true},
    {"chart question", "B cancels", {B}, {"cancel"}, "closed", true},
    {"chart question", "right lights cancel", {RIGHT}, {}, "open, cancel lit"},
    {"chart question", "right, A cancels", {RIGHT, A}, {"cancel"}, "closed", true},
    {"chart question", "right, left, A starts", {RIGHT, LEFT, A}, {"start"}, "closed", true},
    {"chart question", "up and down do nothing", {UP, DOWN}, {}, "open, OK lit"},
    {"chart question", "click OK", {Click("Background/ButtonOK")}, {"start"}, "closed", true},
    {"chart question", "click cancel", {Click("Background/ButtonCancel")}, {"cancel"}, "closed", true},

    // No is preselected; up and down toggle; left and right do nothing.
    {"to the title", "A on No", {A}, {"0"}, "closed", true},
    {"to the title", "B", {B}, {"0"}, "closed", true},
    {"to the title", "up, A leaves at once", {UP, A}, {"-1"}, "shown, input off", true},
    {"to the title", "down lights Yes", {DOWN}, {}, "open, Yes"},
    {"to the title", "down twice comes back", {DOWN, DOWN}, {}, "open, No"},
    {"to the title", "left and right do nothing", {LEFT, RIGHT}, {}, "open, No"},
    {"to the title", "click Yes", {Click("Yes")}, {"-1"}, "shown, input off", true},
    {"to the title", "click No", {Click("No")}, {"0"}, "closed", true},
    {"to a save", "up, A", {UP, A}, {"1"}, "closed", true},
    {"to a save", "B", {B}, {"0"}, "closed", true},
    {"to a save", "click Yes", {Click("Yes")}, {"1"}, "closed", true},
    {"to the chart", "down, A", {DOWN, A}, {"1"}, "closed", true},
    {"to the chart", "click No", {Click("No")}, {"0"}, "closed", true},

    // The save screen's panel: No first; left and right move, up and down
    // do nothing; No and B go back to the list.
    {"load question", "A on No", {A}, {}, "list", true},
    {"load question", "B", {B}, {}, "list", true},
    {"load question", "right lights Yes", {RIGHT}, {}, "confirm, Yes"},
    {"load question", "left lights Yes", {LEFT}, {}, "confirm, Yes"},
    {"load question", "up and down do nothing", {UP, DOWN}, {}, "confirm, No"},
    {"load question", "right, A loads", {RIGHT, A}, {"1 2"}, "confirm, input off", true},
    {"load question", "click Yes", {Click("SubSelect/ButtonYes")}, {"1 2"}, "confirm, input off", true},
    {"load question", "click No", {Click("SubSelect/ButtonNo")}, {}, "list", true},
    {"overwrite question", "A on No", {A}, {}, "list", true},
    // Yes does not close the panel: it writes and shows OK, which takes
    // input at once.
    {"overwrite question", "left, A writes", {LEFT, A}, {}, "saved, OK, slot written"},
    {"overwrite question", "click Yes", {Click("SubSelect/ButtonYes")}, {}, "saved, OK, slot written"},
    {"overwrite question", "B", {B}, {}, "list", true},
    {"saved", "A", {A}, {}, "list, slot written", true},
    {"saved", "B", {B}, {}, "list, slot written", true},
    {"saved", "arrows do nothing", {LEFT, RIGHT, UP}, {}, "saved, OK, slot written"},
    {"saved", "click OK", {Click("SubSelect/ButtonOK")}, {}, "list, slot written", true},

    // Settings: A and B save and close; the arrows choose a row and a value.
    {"settings", "A saves and closes", {A}, {"0"}, "closed", true},
    {"settings", "B saves and closes", {B}, {"0"}, "closed", true},
    {"settings", "down, right", {DOWN, RIGHT}, {}, "open, row 1 = 6"},
    {"settings", "left", {LEFT}, {}, "open, row 0 = 4"},
    {"settings", "up wraps to Default, A resets and stays", {UP, A}, {}, "open, row 6"},
    {"settings", "click the close button", {Click("Background/Close")}, {"0"}, "closed", true},
    {"settings", "click Default", {Click("Rows/ButtonDefault")}, {}, "open, row 6"},
    {"settings", "click the music row", {Click("Rows/ButtonBGM")}, {}, "open, row 3 = 5"},

    // Reached by the pointer only (the title's cache-clear button): A and
    // the arrows do nothing.
    {"cache clear", "A and the arrows do nothing", {A, LEFT, RIGHT, DOWN}, {}, "question"},
    {"cache clear", "B declines", {B}, {"done"}, "closed", true},
    {"cache clear", "click Cancel", {Click("Background/ButtonCancel")}, {"done"}, "closed", true},
    {"cache clear", "click OK clears, then the result", {Click("Background/ButtonOK")}, {}, "result shown", true},
    {"cache clear result", "A and the arrows do nothing", {A, UP, DOWN}, {}, "open"},
    {"cache clear result", "B", {B}, {"done"}, "closed", true},
    {"cache clear result", "click close", {Click("Background/ButtonClose")}, {"done"}, "closed", true},

    // The download cannot be cancelled; A or Yes starts it.
    {"download question", "A downloads", {A}, {"0"}, "closed", true},
    {"download question", "click Yes downloads", {Click("Background/ButtonOK")}, {"0"}, "closed", true},
    {"download question", "B and the arrows do nothing", {B, LEFT, RIGHT}, {}, "question"},
    {"network error", "B retries", {B}, {"1"}, "closed", true},
    {"network error", "click Retry", {Click("Background/ButtonRetry")}, {"1"}, "closed", true},
    {"network error", "A and the arrows do nothing", {A, UP, DOWN}, {}, "open"},

    // Terms: the arrows do not scroll; the inquiry leaves it open.
    {"terms", "B closes", {B}, {"gone"}, "closed", true},
    {"terms", "click close", {Click("Background/Close")}, {"gone"}, "closed", true},
    {"terms", "A and the arrows do nothing", {A, DOWN, UP}, {}, "open"},
    {"terms", "click the inquiry", {Click("Background/Inquiry")}, {}, "open, mail opened"},
    {"terms, text missing", "B closes", {B}, {"gone"}, "closed", true},
    {"terms, text missing", "click close", {Click("Background/Close")}, {"gone"}, "closed", true},

    {"help", "B closes", {B}, {"0"}, "closed", true},
    {"help", "the secondary button closes", {RIGHT_CLICK}, {"0"}, "closed", true},
    {"help", "click close", {Click("CloseButton")}, {"0"}, "closed", true},
    {"help", "A and the arrows do nothing", {A, LEFT, RIGHT, UP, DOWN}, {}, "open"},
};

// Test names may hold only letters, digits and underscores, and must be unique, which the index
// ensures. The first row becomes "0_chart_question_A_takes_OK__lit_first", with two underscores
// for the comma and the space.
std::string RowName(const ::testing::TestParamInfo<Row>& info) {
    std::string s = std::string(info.param.dialog) + "_" + info.param.how;
    for (char& c : s)
        if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
    return std::to_string(info.index) + "_" + s;
}

// Each row becomes a test of its own, so one can be run alone by name and a failure does not stop
// the others.
INSTANTIATE_TEST_SUITE_P(EveryDialog, DialogAnswersTable, ::testing::ValuesIn(kRows), RowName);

} // namespace
