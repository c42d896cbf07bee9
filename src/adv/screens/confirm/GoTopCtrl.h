#pragma once
// The yes/no confirmation the in-game system menu puts up before leaving
// the running chapter: type 0 return to the title, 1 load a save, 2 jump
// through the section chart. No is preselected on every start.
//
//   GoTopCtrl* c = GoTopCtrl::Create(menuObject);   // once, kept
//   c->StartGoTop([](int r) { ... }, 0);
//
// Results: 0 for No or B after the fade-out; for Yes 1 after the fade-out,
// except type 0, whose Yes reports -1 at once and leaves the confirmation
// on screen while the caller leaves the chapter.
#include "common/screen/InputScreen.h"
#include "platform/scene/Routine.h"

#include <functional>
#include <vector>

namespace platform {
class Button;
class CanvasGroup;
class Text;
} // namespace platform

namespace Adv {

class GoTopCtrl : public Common::InputScreen {
public:
    static constexpr const char* TEMPLATE_PATH = "Prefabs/Adv/GoTop";
    enum Type { TYPE_TITLE = 0, TYPE_LOAD = 1, TYPE_CHART = 2 };
    using EndCallback = std::function<void(int)>;

    const char* TypeName() const override { return "GoTopCtrl"; }
    static void RegisterTemplateType();

    // Builds the confirmation under parent, invisible until started; null
    // (logged) when the template cannot be built.
    static GoTopCtrl* Create(platform::SceneObject* parent);

    void StartGoTop(EndCallback callback, int t);
    void Setup(int t);
    int Cursor() const { return cursor; }
    void SetCursor(int v);
    void SetEventTriggers();

    platform::WeakPtr<platform::Button> buttonYes;
    platform::WeakPtr<platform::Button> buttonNo;
    platform::WeakPtr<platform::SceneObject> imageCursor;
    platform::WeakPtr<platform::Text> message0, message1, message2;
    int type = 0;
    std::vector<platform::WeakPtr<platform::Button>> buttonList;
    int cursor = -1;
    EndCallback endCallback;

protected:
    void Awake() override;
    void Update() override;

private:
    // What A or a click does on the current button.
    void Act();
    void Cancel();
    void Decide();
    void GoTop();
    platform::Routine FadeIn();
    platform::Routine FadeOut(int result);
};

} // namespace Adv
