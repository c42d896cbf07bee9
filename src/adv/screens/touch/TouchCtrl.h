#pragma once
// The touch pointer (kinds TOUCH and TOUCH_EX): a pointer moved over the
// stage picture with the direction buttons or the stick, or a tap, decides
// on the invisible hit area under it. Beside the areas the script may add a
// miss area (decided outside every area), the L and R buttons and a back
// item. The pointer is kept inside the engine's touch rectangle, and a
// reused screen keeps the pointer where the player left it.
// Template "Prefabs/Adv/Touch".
//
// Items (No, Key): (-1, 255) the back item, (0, 9999) the miss area,
// (0, 9998) R, (0, 9997) L; any other item is an area whose No, Key, W and
// H are its left edge, top edge, width and height in pixels, y down, the
// top measured from the touch rectangle's top.
#include "adv/screens/select/SelectCtrlBase.h"
#include "common/input/PadStatus.h"
#include "platform/scene/Object.h"

#include <array>
#include <optional>
#include <vector>

namespace platform {
struct PointerEventData;
}

namespace Adv {

class AdvGame;

class TouchCtrl : public SelectCtrlBase {
public:
    static constexpr const char* TEMPLATE_PATH = "Prefabs/Adv/Touch";
    static constexpr int AREA_COUNT = 15;
    static constexpr int pointerImageOffsetX = 11;
    static constexpr int pointerImageOffsetY = -17;
    static constexpr float threshold = 0.1f;
    static constexpr float accel = 0.5f;
    static constexpr float speed = 10.0f;

    // A hit rectangle in layout coordinates (origin at the centre, y up):
    // left and bottom edges inside, right and top edges outside.
    struct HitRect {
        float left = 0, bottom = 0, width = 0, height = 0;
        bool Contains(float x, float y) const {
            return left <= x && x < left + width && bottom <= y && y < bottom + height;
        }
    };

    const char* TypeName() const override { return "TouchCtrl"; }
    static void RegisterTemplateType();
    static TouchCtrl* CreateI(platform::SceneObject* object, int k, platform::SceneObject* parent, AdvGame* engine);

    // The cursor moves only to a different item; the item is made the
    // interface's selected control, nothing else changes its look.
    void SetCursor(int v) override;
    void Setup() override;
    void SetupItem(platform::SceneObject* object) override;
    void SetItem(const std::string& name, int addr, int no, int key, int w, int h) override;
    void StartSelect(SelectResultCallback cb, SelectEndStartCallback cb2, int c, bool reused) override;
    void SetEventTriggers() override;
    void Exec() override;

    // Index of the last hit rectangle under the pointer, -1 none.
    int GetCurCursor() const;
    void StopPointer(int type);
    void PlayPointer();
    void CheckPointerPosition();
    void UpdatePointerDispPos();
    // 1: the pointer over an area; anything else: the plain pointer.
    void SetCursorDisp(int t);
    static HitRect GetLocalRect(platform::SceneObject* object);
    static int ConvertX(int x) { return x - 960; }
    int ConvertY(int y) const { return pointerMaxY - y + 1; }

    int PointerX() const { return pointerX; }
    int PointerY() const { return pointerY; }
    int PointerMinX() const { return pointerMinX; }
    int PointerMinY() const { return pointerMinY; }
    int PointerMaxX() const { return pointerMaxX; }
    int PointerMaxY() const { return pointerMaxY; }
    void SetPointer(int x, int y) {
        pointerX = x;
        pointerY = y;
    }
    const std::vector<HitRect>& Rects() const { return rectList; }
    const SelectItem* Chosen() const { return chosen_ ? &*chosen_ : nullptr; }

    std::array<platform::WeakPtr<platform::SceneObject>, AREA_COUNT> itemSelect{};
    platform::WeakPtr<platform::SceneObject> itemSelectOther, buttonL, buttonR, pointerAnim, pointer, pointer2;
    // The screen's own back button, shown while it has a back item and then
    // doing what B does: a player on a touch screen has no other way off
    // areas that all lead back to this screen.
    platform::WeakPtr<platform::SceneObject> buttonBack;

protected:
    void Awake() override;
    void StartClose() override;

private:
    enum class Role { Area, Other, L, R };
    static Role RoleOf(const SelectItem& item);
    void ChooseItem(const SelectItem& item, bool back);
    void OnTap(int c, const platform::PointerEventData& e);
    void MovePointer(const Common::PadStatus& st);
    platform::Routine StartTouchSeq();
    platform::Routine EndTouchSeq();

    platform::WeakPtr<AdvGame> engine;
    std::array<platform::SceneObject*, AREA_COUNT + 3> itemSelectArray{};
    int pointerX = 0, pointerY = 0;
    int pointerMinX = -960, pointerMinY = -540, pointerMaxX = 959, pointerMaxY = 539;
    int normalSelectCount = 0;
    std::vector<HitRect> rectList;
    std::optional<SelectItem> chosen_;
    bool chosenIsBack_ = false;
    float ax = 0, ay = 0;
};

} // namespace Adv
