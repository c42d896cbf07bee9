#pragma once
// The notebook frame, drawn behind every notebook page: the binder, the
// pictures of tab 0 (belongings or investigation records) and tab 1
// (people) with their "updated" badges, and the back-button picture. It
// keeps the script address of each tab that the tab screen registered.
//
// The stage makes one when it starts (Create) and keeps it transparent
// until the tab screen opens it. It never takes pointer input: the pages
// carry the buttons that lie over its pictures. The badges mirror user
// flags 278 (tab 0) and 279 (tab 1) as they are when a tab is registered;
// looking at a tab (SetTab) clears its flag. Template "Prefabs/Adv/MemoTop".
#include "adv/stage/screens_api/MemoTopCtrl.h"
#include "adv/stage/screens_api/SelectCallbacks.h"
#include "platform/scene/Object.h"

#include <array>

namespace platform {
class Button;
class CanvasGroup;
class Image;
class SceneObject;
} // namespace platform

namespace Adv {

class AdvGame;

class MemoTopScreen : public MemoTopCtrl {
public:
    static constexpr const char* TEMPLATE_PATH = "Prefabs/Adv/MemoTop";

    const char* TypeName() const override { return "MemoTopCtrl"; }
    static void RegisterTemplateType();

    // Loads the template from the built-in resources at once and returns
    // CreateI of the copy; null (logged) when the template gives no frame.
    static MemoTopScreen* Create(platform::SceneObject* parent, AdvGame* engine, OnCreateDelegate<MemoTopCtrl> cb);
    static MemoTopScreen* CreateI(platform::SceneObject* object, platform::SceneObject* parent, AdvGame* engine,
                                  OnCreateDelegate<MemoTopCtrl> cb);

    bool IsEnabled() const override { return isEnabled; }
    void SetIsEnabled(bool open) override { isEnabled = open; }
    void SetTab(int no) override;
    void Clear() override;
    int GetTab(int no) const override;
    void RegisterTab(int no, int ptr) override;
    void StartMemoTop() override;
    void EndMemoTop() override;
    void SetButtonBackActive(bool shown) override;

    int TabNo() const { return tabNo; }

    platform::WeakPtr<platform::Button> tab1, tab2;
    platform::WeakPtr<platform::Image> badge1, badge2;
    platform::WeakPtr<platform::SceneObject> buttonBack;

protected:
    void Awake() override;

private:
    platform::CanvasGroup* Group() const;
    static void Show(platform::Button* tab, bool shown);
    static void ShowBadge(platform::Image* badge, bool shown);

    platform::WeakPtr<AdvGame> engine;
    std::array<int, 2> ptrTabs{};
    int tabNo = 0;
    bool isEnabled = false;
};

} // namespace Adv
