#pragma once
// The section chart: one tab per title, each a scrolling board of chapter
// buttons, pictures and labels laid out from the title's diagram table.
// The player picks a chapter already reached (its button shows once the
// story has set its diagram bit), confirms it in the start window, and the
// chart reports (title, chapter); B or the back control reports (0, 0)
// after the chart has faded out. The chart is never destroyed by its
// result: callers keep it and reopen it with RestartSelect.
//
//   TitleSelectCtrl2::Create(parent, title, chapter, [](TitleSelectCtrl2* c) { if (c) c->StartSelect(cb); });
//
// The chart reads the five titles' tables for itself and leaves the
// running chapter's diagram table alone.
#include "adv/engine/tables/InfoRows.h"
#include "platform/scene/Component.h"
#include "platform/scene/Object.h"
#include "platform/scene/Routine.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Text.h"

#include <array>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace platform {
class CanvasGroup;
}

namespace Adv {

class DiagramObj;

class TitleSelectCtrl2 : public platform::Component {
public:
    static constexpr const char* TEMPLATE_PATH = "Prefabs/Top/TitleSelect2";
    static constexpr int TAB_COUNT = 5;
    static constexpr float rangeH = 2000;
    static constexpr float rangeV = 1000;
    static constexpr float margin = 61;
    static constexpr int CHAPTER_LABEL_SIZE = 48;
    // The board's elements sit this far below its top edge, and the board
    // is this much taller than its elements.
    static constexpr float BOARD_TOP = 444;
    static constexpr float BOARD_EXTRA = 122;

    using OnCreateDelegate = std::function<void(TitleSelectCtrl2*)>;
    using EndCallback = std::function<void(int title, int chapter)>;

    // Carries the loading routine of Create on a temporary object.
    class TitleSelectCtrlLoader : public platform::Component {
    public:
        const char* TypeName() const override { return "TitleSelectCtrlLoader"; }
    };

    const char* TypeName() const override { return "TitleSelectCtrl2"; }
    static void RegisterTemplateType();

    // Loads the chart in the background and builds it hidden under parent;
    // createCallback receives it once it is set up (null, logged, when the
    // template cannot be built, so a caller never waits for ever).
    static void Create(platform::SceneObject* parent, int tabNo, int sectionNo, OnCreateDelegate createCallback);

    void StartSelect(EndCallback callback);
    void RestartSelect(int tabNo, int sectionNo, EndCallback callback);
    void PushTab(int i);
    bool IsInteractableTab(int i) const;

    // Template hooks.
    void OnClickCancel();
    void OnBeginDrag() { dragging = true; }
    void OnEndDrag() { dragging = false; }
    void OnEndDragI() { dragging = false; }
    void OnChangedScrollPosition() {}

    int CurTabNo() const { return curTabNo; }
    virtual void SetCurTabNo(int v) { curTabNo = v; }
    int Cursor() const { return cursor; }
    virtual void SetCursor(int v);
    bool IsEnabled() const { return isEnabled; }
    void SetIsEnabled(bool on);
    bool Ready() const { return ready; }
    int Status() const { return status; }

    const std::vector<DiagramObj*>& Items() const { return itemList; }
    const std::vector<DiagramObj*>& Elements() const { return diagramInfoList; }
    const std::vector<int>& CursorUpMat() const { return cursorUpMat; }
    const std::vector<int>& CursorDownMat() const { return cursorDownMat; }
    const std::vector<int>& CursorLeftMat() const { return cursorLeftMat; }
    const std::vector<int>& CursorRightMat() const { return cursorRightMat; }
    platform::Vec2 BoardSize() const;

    // Template references.
    platform::WeakPtr<platform::ScrollRect> scrollView;
    platform::WeakPtr<platform::SceneObject> panel0, startButtonN, startButton, startButtonX;
    platform::WeakPtr<platform::Text> titleName, titleDescription;
    platform::WeakPtr<platform::Image> imageCursor;
    std::array<platform::WeakPtr<platform::Button>, TAB_COUNT> tab;

protected:
    void Awake() override;
    void Update() override;
    void OnDestroy() override;
    virtual void SetEventTriggers();

private:
    void Setup();
    void Clear();
    bool IsDiagramOn(const DiagramInfo& row, int no) const;
    void MakeCursorMat();
    // Writes "title-chapter" over a chapter button in the game's font; the
    // buttons' pictures carry no lettering of their own.
    void AddChapterLabel(DiagramObj* button) const;
    int SearchUpDir(int p) const;
    int SearchDownDir(int p) const;
    int SearchLeftDir(int p) const;
    int SearchRightDir(int p) const;
    void SetCursorByUpDownKey(int v);
    void MoveCursor(int v, float viewY, bool useViewY);
    void SetTitleInfo();
    void CheckViewport(float y);
    void ToConfirmJump();
    void OnConfirmed(bool yes);
    void SetPointerTargets(bool on);
    void Cancel();
    platform::Vec2 ElementPos(int index) const;
    platform::RectTransform* Board() const;
    platform::CanvasGroup* Group() const;
    // The rows of a title's diagram table, read once and kept.
    const std::vector<DiagramInfo>& Rows(int title);

    platform::Routine LoadResources();
    platform::Routine CheckReady(OnCreateDelegate cb);
    platform::Routine StartSelectSeq();
    platform::Routine EndSelectSeq();

    int curTabNo = 0;
    int curSectionNo = 1;
    std::array<platform::Button*, TAB_COUNT> tabs{};
    std::array<int, TAB_COUNT> cursorByTab{-1, -1, -1, -1, -1};
    int status = 0;
    std::map<std::string, bool> diagramObjLoadFlags;
    std::vector<DiagramObj*> diagramInfoList;
    std::vector<DiagramObj*> itemList;
    std::vector<int> cursorUpMat, cursorDownMat, cursorLeftMat, cursorRightMat;
    int cursor = -1;
    bool ready = false;
    bool dragging = false;
    bool isEnabled = false;
    EndCallback endCallback;
    std::map<int, std::vector<DiagramInfo>> tables;
    platform::Vec2 boardSize{};
};

} // namespace Adv
