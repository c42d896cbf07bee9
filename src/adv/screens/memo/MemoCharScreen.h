#pragma once
// The notebook's people page (kind PERSON): a strip of portrait buttons in
// a horizontal scroll view, the current person's large portrait and name,
// a caption, the page's own message area and a back button. Each person the
// cursor reaches is reported at once while the page stays open; L or a tab
// button switches to tab 0, B or the back button takes the back item and
// closes the page together with the notebook frame. Portraits come from
// MemoChInfo row No: File1 (plain), File1 + "_on" (highlighted) and
// File1 + "_b" (large). Template "Prefabs/Adv/MemoChar".
#include "adv/stage/screens_api/MemoCharCtrl.h"
#include "adv/screens/memo/MemoScrollPage.h"

namespace Adv {

class MemoCharScreen : public MemoScrollPage<MemoCharCtrl> {
public:
    static constexpr const char* TEMPLATE_PATH = "Prefabs/Adv/MemoChar";
    static constexpr int curTabNo = 1;
    static constexpr float startX = 100.0f;
    static constexpr float stepX = 200.0f;
    static constexpr float startY = 0.0f;
    static constexpr float scaleSeconds = 0.1f;

    MemoCharScreen() : MemoScrollPage(false) {}

    const char* TypeName() const override { return "MemoCharCtrl"; }
    static void RegisterTemplateType();
    static MemoCharScreen* CreateI(platform::SceneObject* object, int k, platform::SceneObject* parent, AdvGame* engine,
                                   MemoTopCtrl* top);

    platform::Text* CaptionText() const override;

    void SetCursor(int v) override;
    void InactiveItem(int i) override;
    void ActiveItem(int i) override;
    void Setup() override;
    void SetItem(const std::string& name, int addr, int no, int key, int w, int h) override;
    bool ReadPageKeys(uint32_t repeat) override;

    platform::WeakPtr<platform::SceneObject> itemCurrent, itemNameCurrent;
    platform::WeakPtr<platform::Text> captionText;

protected:
    int CurTabNo() const override { return curTabNo; }
    int TabCount() const override { return 2; }
    // Portrait i stands at (100 + 200 i, 0).
    platform::Vec2 EntryPosition(int i, platform::Vec2) const override;
    float EntryExtent() const override { return stepX; }
    // The frame's back-button picture shows whether there is a back item.
    void BeforeOpening() override;
    void Awake() override;

private:
    void CheckViewport(float x);
    void Highlight(int i, bool on);
};

} // namespace Adv
