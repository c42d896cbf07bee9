#pragma once
// The notebook's investigation page (kind RESEARCH): a column of record
// rows in a scroll view beside the page's own message area and entry
// picture. Each row the cursor reaches is reported at once while the page
// stays open, so the script can write the record's notes into the page;
// R or a tab button switches to the people page, B takes the back item and
// closes the page together with the notebook frame. Template
// "Prefabs/Adv/MemoResearch".
#include "adv/stage/screens_api/MemoResearchCtrl.h"
#include "adv/screens/memo/MemoScrollPage.h"

#include <memory>

namespace platform {
class Sprite;
}

namespace Adv {

class MemoResearchScreen : public MemoScrollPage<MemoResearchCtrl> {
public:
    static constexpr const char* TEMPLATE_PATH = "Prefabs/Adv/MemoResearch";
    static constexpr int curTabNo = 0;
    static constexpr float startY = -42.5f;
    static constexpr float stepY = -85.0f;

    MemoResearchScreen() : MemoScrollPage(true) {}

    const char* TypeName() const override { return "MemoResearchCtrl"; }
    static void RegisterTemplateType();
    static MemoResearchScreen* CreateI(platform::SceneObject* object, int k, platform::SceneObject* parent,
                                       AdvGame* engine, MemoTopCtrl* top);

    platform::Image* ItemCurrent() const override;
    const std::shared_ptr<platform::Sprite>& ItemDefaultSprite() const { return itemDefaultSprite; }

    void SetCursor(int v) override;
    void InactiveItem(int) override {}
    void ActiveItem(int i) override;
    void Setup() override;
    void SetupItem(platform::SceneObject* object) override;
    void SetItem(const std::string& name, int addr, int no, int key, int w, int h) override;
    bool ReadPageKeys(uint32_t repeat) override;

    platform::WeakPtr<platform::SceneObject> bg, imageCursor, itemCurrent;

protected:
    int CurTabNo() const override { return curTabNo; }
    // Rows keep their x; row i stands at y -42.5 - 85 i.
    platform::Vec2 EntryPosition(int i, platform::Vec2 current) const override;
    float EntryExtent() const override { return 85.0f; }

private:
    void CheckViewport(float y);

    std::shared_ptr<platform::Sprite> itemDefaultSprite;
};

} // namespace Adv
