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
#include "adv/screens/kit/CursorMenu.h"
#include "platform/scene/Routine.h"

namespace platform {
class Button;
class Text;
} // namespace platform

namespace Adv {

class GoTopCtrl : public CursorMenu {
public:
    static constexpr const char* TEMPLATE_PATH = "Prefabs/Adv/GoTop";
    enum Type { TYPE_TITLE = 0, TYPE_LOAD = 1, TYPE_CHART = 2 };

    const char* TypeName() const override { return "GoTopCtrl"; }
    static void RegisterTemplateType();

    // Builds the confirmation under parent, invisible until started; null
    // (logged) when the template cannot be built.
    static GoTopCtrl* Create(platform::SceneObject* parent);

    void StartGoTop(EndCallback callback, int t);
    void Setup(int t);
    void SetCursor(int v) override;

    platform::WeakPtr<platform::Button> buttonYes;
    platform::WeakPtr<platform::Button> buttonNo;
    platform::WeakPtr<platform::SceneObject> imageCursor;
    platform::WeakPtr<platform::Text> message0, message1, message2;
    int type = 0;

protected:
    void Awake() override;
    // Yes leaves (type 0) or decides; No backs out.
    void Act() override;
    void Cancel() override;

private:
    void Decide();
    void GoTop();
    platform::Routine FadeIn();
    platform::Routine FadeOut(int result);
};

} // namespace Adv
