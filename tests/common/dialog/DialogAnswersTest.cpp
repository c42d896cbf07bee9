// What every small dialog answers to each kind of input: A (Return), the
// arrows, B (Escape) and a tap on each of its buttons. A and the arrows
// answer nothing here; B gives the dialog's own back answer; a tap gives
// the button's. Each answer arrives once.
#include "DialogFixture.h"

#include "common/dialog/CacheClearResultWindow.h"
#include "common/dialog/NetworkErrorWindow.h"
#include "common/dialog/PopupWindow.h"

#include <functional>
#include <string>
#include <vector>

namespace dialogtest {
namespace {

using platform::KeyCode;

// The one answer button of these dialogs stands 190 below the centre.
constexpr float BUTTON_X = 960, BUTTON_Y = 540 + 190;

class DialogAnswersTest : public DialogTest {
protected:
    void Press(KeyCode k) {
        Frame([k] { platform::Input::InjectKey(k, true); });
        Frame([k] { platform::Input::InjectKey(k, false); });
    }
    void Tap(float x, float y) {
        Frame([x, y] { platform::Input::InjectMousePosition({x, y}); });
        Frame([] { platform::Input::InjectMouseButton(0, true); });
        Frame([] { platform::Input::InjectMouseButton(0, false); });
    }
};

struct Kind {
    const char* name;
    // Opens the dialog (at once or a few frames later); answers are pushed
    // to the vector.
    std::function<void(std::vector<int>&)> open;
    int back; // B's answer
    int tap;  // the answer of a tap on its button
};

TEST_F(DialogAnswersTest, EachDialogAnswersBAndItsButtonAndIgnoresAAndTheArrows) {
    auto networkError = [](int type) {
        return [type](std::vector<int>& got) {
            Common::NetworkErrorWindow::Show("", "", type, [&got](int r) { got.push_back(r); }, nullptr);
        };
    };
    const std::vector<Kind> kinds = {
        {"plain dialog",
         [](std::vector<int>& got) {
             Common::PopupWindow::Show([&got](platform::SceneObject* b) { got.push_back(b ? 1 : 0); }, nullptr);
         },
         0, 1},
        {"network error, Retry", networkError(0), 1, 1},
        {"network error, OK", networkError(1), 0, 0},
        {"network error, Top", networkError(2), 2, 2},
        {"cache-clear result",
         [](std::vector<int>& got) {
             Common::CacheClearResultWindow::Show(Common::CacheClearWindow::Result::SUCCESS, [&got] { got.push_back(0); });
         },
         0, 0},
    };
    enum Answer { BY_B, BY_TAP };
    for (const Kind& k : kinds)
        for (Answer how : {BY_B, BY_TAP}) {
            SCOPED_TRACE(std::string(k.name) + (how == BY_B ? ", B" : ", tap"));
            platform::Input::InjectMousePosition({0, 0});
            std::vector<int> got;
            platform::WeakPtr<Common::PopupWindow> w;
            k.open(got);
            ASSERT_TRUE(Until([&] {
                if (!w) w = platform::SceneManager::Instance().FindObjectOfType<Common::PopupWindow>();
                return w && w->IsActive();
            }));
            for (KeyCode key : {KeyCode::Return, KeyCode::Space, KeyCode::UpArrow, KeyCode::DownArrow,
                                KeyCode::LeftArrow, KeyCode::RightArrow})
                Press(key);
            EXPECT_TRUE(got.empty()) << "A and the arrows answer nothing";
            ASSERT_TRUE(w.Get());
            if (how == BY_B)
                Back();
            else
                Tap(BUTTON_X, BUTTON_Y);
            ASSERT_TRUE(Until([&] { return !w; }, 60));
            Frames(5);
            EXPECT_EQ(got, std::vector<int>{how == BY_B ? k.back : k.tap});
        }
}

} // namespace
} // namespace dialogtest
