#pragma once
// The save and load screen: the 30 slots of the preference store, three to
// a page on ten pages that turn as an endless carousel, each slot a banner
// button. In save mode a chosen slot takes the engine's last save point
// (slot 1, the automatic save, is never written here); in load mode a
// chosen slot with a record is reported to the caller.
//
// Results through the StartMenu callback (mode, slot): (1, n) once loading
// slot n is confirmed (the screen keeps its look, input off; the caller
// leaves the scene); (mode, 0) after back, once faded out. Saving happens
// inside the screen, so save mode only ever reports (0, 0).
//
// Choosing a slot slides the other rows away and opens a panel inside the
// screen: Yes / No before a load or an overwrite (the cursor on No), OK
// after a save into an empty slot, which is written without a question.
#include "adv/screens/saveload/SaveLoadItem.h"
#include "platform/scene/Component.h"
#include "platform/scene/Object.h"
#include "platform/scene/Routine.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

#include <array>
#include <functional>
#include <vector>

namespace platform {
class CanvasGroup;
struct PointerEventData;
} // namespace platform

namespace Adv {

class SaveLoadCtrl : public platform::Component {
public:
    static constexpr const char* TEMPLATE_PATH = "Prefabs/Common/Views/SaveLoad";
    static constexpr int numItemsPerPage = 3;
    static constexpr int numPages = 10;
    static constexpr int SLOT_COUNT = numItemsPerPage * numPages;
    static constexpr int ART_COUNT = 36;
    static constexpr float PAGE_WIDTH = 1920;

    enum class SaveLoadStatus { INIT = 0, CONFIRM = 1, DONE = 2, CANCEL = 3 };
    using EndCallback = std::function<void(int mode, int slot)>;

    static constexpr const char* MESSAGE_LOAD = "このセーブデータをロードしますか？";
    static constexpr const char* MESSAGE_OVERWRITE = "このファイルに上書きしますか？";
    static constexpr const char* MESSAGE_SAVED = "セーブしました";
    // Shown instead of MESSAGE_SAVED when there is nothing to save yet (no
    // save point passed since the program started) and the slot is left as
    // it was.
    static constexpr const char* MESSAGE_NOT_SAVED = "まだセーブできるデータがありません";

    const char* TypeName() const override { return "SaveLoadCtrl"; }
    static void RegisterTemplateType();

    // Builds the screen from its built-in template under parent (keeping its
    // local place); invisible until StartMenu. Null (logged) without the
    // template.
    static SaveLoadCtrl* Create(platform::SceneObject* parent);

    // m 0 save, anything else load; d the slot for the cursor (outside 0 to
    // 30: none, page 1, top row).
    void StartMenu(EndCallback callback, int m, int d);
    void Setup();

    // Template handlers.
    void OnLClick();
    void OnRClick();
    void OnCancelClick();
    void OnBeginDrag();
    void OnEndDrag();
    void OnYesClick();
    void OnNoClick();
    void OnOKClick();
    // Tween completions.
    void OnEndScroll();
    void InitSubMenu();
    void EndSubMenu();

    int Cursor() const { return cursor; }
    virtual void SetCursor(int v);
    int SubCursor() const { return subCursor; }
    virtual void SetSubCursor(int v);
    bool IsEnabled() const { return isEnabled; }
    void SetIsEnabled(bool on);
    bool IsSubEnabled() const { return isSubEnabled; }
    void SetIsSubEnabled(bool on);

    SaveLoadStatus Status() const { return status; }
    int Mode() const { return mode; }
    int PageNo() const { return pageNo; }
    int Scrolling() const { return scroll; }
    const SaveLoadItem& Data(int slot) const { return data[static_cast<size_t>(slot - 1)]; }
    platform::Button* CurrentButton(int row) const;
    platform::Button* ArtTemplate(int index) const;
    size_t SubButtonCount() const { return subButtonList.size(); }
    platform::Button* SubButton(size_t i) const { return i < subButtonList.size() ? subButtonList[i].Get() : nullptr; }
    platform::Text* SubMessage() const { return subMessage.Get(); }

    // Template references.
    std::array<platform::WeakPtr<platform::Button>, ART_COUNT> buttonImageList;
    platform::WeakPtr<platform::SceneObject> captionSave, captionLoad, pageNoDisp, pageMarks;
    platform::WeakPtr<platform::Text> textPage;
    std::array<platform::WeakPtr<platform::Button>, numPages> pageMarkList;
    std::array<platform::WeakPtr<platform::Button>, numItemsPerPage> buttonData, buttonDataL, buttonDataR;
    platform::WeakPtr<platform::Button> buttonL, buttonR, buttonCancel;
    platform::WeakPtr<platform::SceneObject> pages, scrollView;
    platform::WeakPtr<platform::SceneObject> subSelect;
    platform::WeakPtr<platform::Button> buttonYes, buttonNo, buttonOK;
    platform::WeakPtr<platform::Text> subMessage;

protected:
    void Awake() override;
    void Update() override;

    virtual void SetEventTriggers();
    virtual void SetSubEventTriggers();

private:
    void Selected();
    bool Save();
    void SubCancel();
    void SubScroll(bool back);
    void Cancel();
    void Scroll(int sc, float t);
    void UpdateLists();
    void UpdatePageMarks();
    void RefreshPage();
    void SetButtonTitle(platform::Button* button, const SaveLoadItem& item);
    void JumpToPage(int i);
    void ListInputOff(bool rootBlocking);
    void ListInputOn();
    void ShowControls(bool on);
    void ClearSubButtonList();
    void AddSubButtonList(platform::Button* b);
    void OnDrag(const platform::PointerEventData& e);

    void EnableScrollView(bool b);
    void BlocksRaycasts(bool b);
    void SubBlocksRaycasts(bool b);
    platform::CanvasGroup* Group() const;
    platform::CanvasGroup* SubGroup() const;
    float PagesX() const;
    void SetPagesX(float x);
    int ChosenSlot() const { return numItemsPerPage * pageNo + cursor + 1; }

    platform::Routine Opening();
    platform::Routine Closing();
    platform::Routine PanelIn();
    platform::Routine PanelOut();

    SaveLoadStatus status = SaveLoadStatus::INIT;
    int mode = 0;
    std::array<SaveLoadItem, SLOT_COUNT> data{};
    int pageNo = 0;
    int initialDataNo = 0;
    int scroll = 0;
    std::vector<platform::WeakPtr<platform::Button>> buttonList, buttonLList, buttonRList;
    int cursor = -1;
    bool isEnabled = false;
    EndCallback endCallback;
    float orgY = 0;
    std::vector<platform::WeakPtr<platform::Button>> subButtonList;
    int subCursor = -1;
    bool isSubEnabled = false;
    bool dragging = false;
    platform::RoutineId subFade = 0;
};

} // namespace Adv
