/*
 * Runs the section chart, a scrolling board of one title's diagram elements with tabs to change
 * title. Awake starts a warm-up that creates each distinct element once; when it has finished,
 * CheckReady calls Setup, which builds the board, and hands the chart to its creator. StartSelect
 * then fades it in and enables input. Update and the pointer handlers move the cursor, switch tabs
 * or open the confirmation window. The end callback receives the chosen title and chapter, or 0, 0
 * after a cancel.
 */
#include "adv/screens/chart/TitleSelectCtrl2.h"

#include "adv/engine/Utility.h"
#include "adv/engine/tables/TableReader.h"
#include "adv/screens/chart/TitleStartConfirmWindow.h"
#include "adv/screens/memo/DiagramObj.h"
#include "adv/stage/MsgCtrl.h"
#include "common/dialog/EventTriggerHandler.h"
#include "common/global/Definition.h"
#include "common/input/Pad.h"
#include "common/prefs/PlayerPrefsWrapper.h"
#include "common/screen/CanvasFade.h"
#include "common/screen/ScreenTemplate.h"
#include "common/sound/SoundSystemManager.h"
#include "platform/core/Log.h"
#include "platform/scene/SceneObject.h"
#include "platform/template/PropertyReader.h"
#include "platform/template/TemplateRegistry.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiMethods.h"

#include <algorithm>
#include <cstdio>
#include <string>

namespace Adv {
namespace {

using Common::Definition;
using Common::Pad;

// Lets the pointer handlers and the key code share one short call.
void PlaySE(int n) { Common::SoundSystemManager::instance().PlaySE(n); }

// The tab of a title: titles 1 to 5; anything else (no title yet, or a
// bonus title the story came from) opens on title 1.
int TabOf(int title) { return title >= 1 && title <= TitleSelectCtrl2::TAB_COUNT ? title - 1 : 0; }

} // namespace

// --- Creation ---

void TitleSelectCtrl2::Create(platform::SceneObject* parent, int tabNo, int sectionNo, OnCreateDelegate createCallback) {
    Common::ScreenTemplate::InstantiateInBackground<TitleSelectCtrl2, TitleSelectCtrlLoader>(
        TEMPLATE_PATH, "TitleSelectCtrlLoader", parent,
        [tabNo, sectionNo, cb = std::move(createCallback)](TitleSelectCtrl2* chart) mutable {
            if (!chart) {
                ADV_LOG(Warn) << "section chart: template " << TEMPLATE_PATH << " is missing or has no chart";
                if (cb) cb(nullptr);
                return;
            }
            // These fields must be set before CheckReady runs Setup, which reads the tab and the
            // section to choose the board and the first cursor.
            chart->endCallback = nullptr;
            chart->curTabNo = TabOf(tabNo);
            chart->curSectionNo = sectionNo;
            chart->StartRoutine(chart->CheckReady(std::move(cb)));
        });
}

// Waits for LoadResources to set ready, so Setup does not build the board while the warm-up is
// still creating and destroying elements. The creator hears of the chart only once the board
// exists.
platform::Routine TitleSelectCtrl2::CheckReady(OnCreateDelegate cb) {
    while (!ready) co_await platform::NextFrame{};
    Setup();
    if (cb) cb(this);
}

void TitleSelectCtrl2::RegisterTemplateType() {
    TitleStartConfirmWindow::RegisterTemplateType();
    platform::TemplateRegistry::Register<TitleSelectCtrlLoader>("TitleSelectCtrlLoader");
    platform::TemplateRegistry::Register<TitleSelectCtrl2>(
        "TitleSelectCtrl2", [](TitleSelectCtrl2& c, const platform::PropertyReader& p) {
            p.ComponentRef("scrollView", c.scrollView);
            p.ObjectRef("panel0", c.panel0);
            p.ObjectRef("startButtonN", c.startButtonN);
            p.ObjectRef("startButton", c.startButton);
            p.ObjectRef("startButtonX", c.startButtonX);
            p.ComponentRef("titleName", c.titleName);
            p.ComponentRef("titleDescription", c.titleDescription);
            p.ComponentRef("imageCursor", c.imageCursor);
            char key[8];
            for (int i = 0; i < TAB_COUNT; ++i) {
                // Template keys count from 1 and the array from 0, so tab1 fills tab[0].
                std::snprintf(key, sizeof key, "tab%d", i + 1);
                p.ComponentRef(key, c.tab[static_cast<size_t>(i)]);
            }
        });
    using M = std::function<void(TitleSelectCtrl2&, const std::string&)>;
    const std::pair<const char*, void (TitleSelectCtrl2::*)()> methods[] = {
        {"OnClickCancel", &TitleSelectCtrl2::OnClickCancel},
        {"OnBeginDrag", &TitleSelectCtrl2::OnBeginDrag},
        {"OnEndDrag", &TitleSelectCtrl2::OnEndDrag},
        {"OnEndDragI", &TitleSelectCtrl2::OnEndDragI},
        {"OnChangedScrollPosition", &TitleSelectCtrl2::OnChangedScrollPosition},
    };
    // None of these handlers needs the string argument of a UI method, so one wrapper drops it and
    // calls the member function.
    for (const auto& [name, fn] : methods)
        platform::UiMethods::Register<TitleSelectCtrl2>("TitleSelectCtrl2", name,
                                                        M([fn = fn](TitleSelectCtrl2& c, const std::string&) { (c.*fn)(); }));
}

platform::CanvasGroup* TitleSelectCtrl2::Group() const { return gameObject()->GetComponent<platform::CanvasGroup>(); }

platform::RectTransform* TitleSelectCtrl2::Board() const {
    platform::ScrollRect* v = scrollView.Get();
    return v ? v->content() : nullptr;
}

// Sets both input gates together: isEnabled is tested by the key and click code, while the canvas
// group decides whether the pointer reaches the chart.
void TitleSelectCtrl2::SetIsEnabled(bool on) {
    isEnabled = on;
    if (platform::CanvasGroup* g = Group()) g->SetBlocksRaycasts(on);
}

void TitleSelectCtrl2::Awake() {
    // The chart starts invisible and deaf to the pointer; StartSelectSeq reverses both once the
    // board is ready to be shown.
    if (platform::CanvasGroup* g = Group()) {
        g->SetAlpha(0);
        g->SetBlocksRaycasts(false);
    }
    StartRoutine(LoadResources());
}

void TitleSelectCtrl2::OnDestroy() {
    // The elements are children of the board and go with it.
    diagramInfoList.clear();
    itemList.clear();
}

// --- Tables and warm-up ---

const std::vector<DiagramInfo>& TitleSelectCtrl2::Rows(int title) {
    // Each title's file is read at most once per chart. A file that cannot be read is stored as an
    // empty list too, so it is not tried again on every tab change.
    auto it = tables.find(title);
    if (it != tables.end()) return it->second;
    std::vector<DiagramInfo> rows;
    const std::string file = Utility::GetDiagramInfoFileName(title);
    if (auto bytes = Utility::ReadAllBytes(file))
        rows = ReadTableRows<DiagramInfo>(*bytes, "diagram_info").rows;
    else
        ADV_LOG(Debug) << "section chart: " << file << " cannot be read; title " << title << " has an empty board";
    return tables.emplace(title, std::move(rows)).first->second;
}

platform::Routine TitleSelectCtrl2::LoadResources() {
    for (int title = 1; title <= TAB_COUNT; ++title) {
        // A copy, since the loop below is suspended across frames and should not depend on the
        // cached list meanwhile.
        const std::vector<DiagramInfo> rows = Rows(title);
        for (size_t no = 0; no < rows.size(); ++no) {
            const DiagramInfo& row = rows[no];
            // Only named pictures and buttons are warmed up; other rows are skipped.
            if (row.Name.empty() || (row.Type != DiagramObj::TYPE_PICTURE && row.Type != DiagramObj::TYPE_BUTTON)) continue;
            // Names are shared between titles, so one that was loaded for an earlier row is not
            // created again.
            if (diagramObjLoadFlags[row.Name]) continue;
            auto done = std::make_shared<bool>(false);
            DiagramObj* e = DiagramObj::Create(row, static_cast<int>(no), [done] { *done = true; }, false);
            // The weak pointer ends the wait if the element was not created or is destroyed before
            // its callback arrives; otherwise ready would never be set.
            platform::WeakPtr<DiagramObj> element(e);
            while (!*done && element) co_await platform::NextFrame{};
            diagramObjLoadFlags[row.Name] = true;
            // The warm-up element is not part of the board. Setup creates its own.
            if (DiagramObj* d = element.Get()) platform::SceneObject::Destroy(d->gameObject());
        }
    }
    ready = true;
}

void TitleSelectCtrl2::AddChapterLabel(DiagramObj* button) const {
    platform::SceneObject* o = button->gameObject();
    // Keeps an element from getting a second label when it already has one.
    if (o->FindChild("Label")) return;
    platform::SceneObject* l = platform::SceneObject::Create("Label", o);
    l->SetLayer(o->layer());
    auto* rt = l->AddComponent<platform::RectTransform>();
    // Anchors at opposite corners with a zero size delta make the label fill its button.
    rt->SetAnchors({0, 0}, {1, 1});
    rt->SetSizeDelta({0, 0});
    rt->SetAnchoredPosition({0, 0});
    auto* label = l->AddComponent<platform::Text>();
    MsgCtrl::SetTextProperty(label, CHAPTER_LABEL_SIZE, 0);
    label->SetAlignment(platform::TextAnchor::MiddleCenter);
    label->SetColor({0.98f, 0.96f, 0.89f, 1});
    label->SetRaycastTarget(false);
    // On the second tab, a button whose Param is 3 reads "2-3".
    label->SetText(std::to_string(curTabNo + 1) + "-" + std::to_string(button->Param));
}

// The first tab is open from the start. The next two follow bits 1 and 2 of title_history, so a
// value of 2 opens the second tab and 4 opens the third. Tabs beyond those stay closed.
bool TitleSelectCtrl2::IsInteractableTab(int i) const {
    if (i == 0) return true;
    if (i < 0 || i >= 3) return false;
    return (Common::PlayerPrefsWrapper::GetInt("title_history", 0) >> i) & 1;
}

// A Param of 1 shows the row regardless of progress. Otherwise each saved integer holds 32 flags:
// row 37 on the second tab is bit 5 of "diagram201". The key is built from curTabNo, so that must
// already be the title the row belongs to.
bool TitleSelectCtrl2::IsDiagramOn(const DiagramInfo& row, int no) const {
    if (row.Param == 1) return true;
    char key[40];
    std::snprintf(key, sizeof key, "diagram%d%02d", curTabNo + 1, no / 32);
    return (static_cast<uint32_t>(Common::PlayerPrefsWrapper::GetInt(key, 0)) >> (no % 32)) & 1u;
}

// --- Set-up ---

void TitleSelectCtrl2::Setup() {
    // Setup appends to diagramInfoList and does not destroy earlier elements, so a rebuild must
    // call Clear first.
    for (platform::SceneObject* o : {startButtonN.Get(), startButton.Get(), startButtonX.Get()})
        if (o) o->SetActive(false);
    for (int i = 0; i < TAB_COUNT; ++i) {
        tabs[static_cast<size_t>(i)] = tab[static_cast<size_t>(i)].Get();
        if (platform::Button* b = tabs[static_cast<size_t>(i)]) b->SetInteractable(IsInteractableTab(i));
    }

    const std::vector<DiagramInfo>& rows = Rows(curTabNo + 1);
    // Runs parallel to diagramInfoList, because skipped rows make an element's index differ from
    // its row number. The pointers lead into the list held by tables.
    std::vector<const DiagramInfo*> rowOf; // the row of each element
    for (size_t no = 0; no < rows.size(); ++no) {
        const DiagramInfo& row = rows[no];
        if (row.Name.empty() || !IsDiagramOn(row, static_cast<int>(no))) continue;
        if (DiagramObj* e = DiagramObj::Create(row, static_cast<int>(no), nullptr, true)) {
            diagramInfoList.push_back(e);
            rowOf.push_back(&row);
        }
    }

    // The board spans the elements, at least the view, with room below.
    platform::ScrollRect* view = scrollView.Get();
    platform::RectTransform* viewRect = view ? platform::RectTransform::Of(view->gameObject()) : nullptr;
    const float w = viewRect ? viewRect->sizeDelta().x : 1920;
    const float h = viewRect ? viewRect->sizeDelta().y : 1080;
    // The extent starts as the view centred on the origin and only grows, so a small board still
    // fills the view. Y points up: in a view 1080 high, an element reaching down to -700 gives 540
    // + 700 = 1240 before BOARD_EXTRA is added.
    float left = -w / 2, right = w / 2, top = -h / 2, bottom = h / 2;
    for (size_t i = 0; i < diagramInfoList.size(); ++i) {
        DiagramObj* e = diagramInfoList[i];
        platform::RectTransform* rt = platform::RectTransform::Of(e->gameObject());
        const platform::Vec2 size = rt ? rt->sizeDelta() : platform::Vec2{};
        const DiagramInfo& row = *rowOf[i];
        left = std::min(left, row.X - size.x / 2);
        right = std::max(right, row.X + size.x / 2);
        top = std::max(top, row.Y + size.y / 2);
        bottom = std::min(bottom, row.Y - size.y / 2);
    }
    boardSize = {right - left, std::max(top - bottom, h) + BOARD_EXTRA};
    platform::RectTransform* board = Board();
    if (board) board->SetSizeDelta(boardSize);

    for (size_t i = 0; i < diagramInfoList.size(); ++i) {
        platform::SceneObject* o = diagramInfoList[i]->gameObject();
        const DiagramInfo& row = *rowOf[i];
        if (board) o->SetParent(board->gameObject());
        if (platform::RectTransform* rt = platform::RectTransform::Of(o)) {
            // Elements hang from the top centre of the board, so a row at Y 0 lies BOARD_TOP below
            // its upper edge whatever the board's height.
            rt->SetAnchors({0.5f, 1}, {0.5f, 1});
            rt->SetAnchoredPosition({static_cast<float>(row.X), static_cast<float>(row.Y) - BOARD_TOP});
        }
    }
    // Runs after the elements are parented, since a child added later would otherwise follow the
    // cursor mark.
    if (platform::Image* mark = imageCursor.Get()) mark->gameObject()->SetAsLastSibling();

    // Only elements with a button can be chosen. The cursor is an index into this list, not into
    // diagramInfoList or the table.
    itemList.clear();
    for (DiagramObj* e : diagramInfoList)
        if (e->gameObject()->GetComponent<platform::Button>()) {
            itemList.push_back(e);
            AddChapterLabel(e);
        }
    MakeCursorMat();
    dragging = false;

    const size_t tabIndex = static_cast<size_t>(curTabNo);
    // The cursor remembered for this tab wins, then the button of the requested section, then the
    // first button. The last step relies on cursor being negative when no section matched, which
    // is why Clear resets it.
    if (cursorByTab[tabIndex] >= 0) {
        SetCursor(cursorByTab[tabIndex]);
    } else {
        for (size_t i = 0; i < itemList.size(); ++i) {
            if (itemList[i]->Param == curSectionNo) {
                SetCursor(static_cast<int>(i));
                break;
            }
        }
        if (cursor < 0) SetCursor(0);
    }
    cursorByTab[tabIndex] = cursor;

    for (int i = 0; i < TAB_COUNT; ++i) {
        platform::Button* b = tabs[static_cast<size_t>(i)];
        // Marks the current tab; a tab that is unbound or has no such child is passed over.
        if (platform::SceneObject* active = b ? b->gameObject()->FindChild("ActiveImage") : nullptr)
            active->SetActive(i == curTabNo);
    }
    SetTitleInfo();
}

platform::Vec2 TitleSelectCtrl2::BoardSize() const { return boardSize; }

void TitleSelectCtrl2::Clear() {
    // Emptied before the elements are destroyed, so the list does not keep pointers to them.
    itemList.clear();
    SetCursor(-1);
    SetIsEnabled(false);
    for (auto it = diagramInfoList.rbegin(); it != diagramInfoList.rend(); ++it)
        platform::SceneObject::Destroy((*it)->gameObject());
    diagramInfoList.clear();
    cursor = -1;
}

// --- Showing and hiding ---

void TitleSelectCtrl2::StartSelect(EndCallback callback) {
    // A status other than 0 blocks ToConfirmJump, so each new selection has to start from 0.
    status = 0;
    endCallback = std::move(callback);
    StartRoutine(StartSelectSeq());
}

void TitleSelectCtrl2::RestartSelect(int tabNo, int sectionNo, EndCallback callback) {
    // Remembered cursors are dropped first, since one left for this tab would take precedence over
    // sectionNo in Setup.
    cursorByTab.fill(-1);
    curTabNo = TabOf(tabNo);
    curSectionNo = sectionNo;
    Clear();
    Setup();
    status = 0;
    endCallback = std::move(callback);
    StartRoutine(StartSelectSeq());
}

platform::Routine TitleSelectCtrl2::StartSelectSeq() {
    co_await platform::NextFrame{};
    co_await Common::CanvasFade::To(Group(), true);
    // Handlers are attached and input is enabled only after the fade, so a press during it does
    // not choose anything.
    SetEventTriggers();
    SetIsEnabled(true);
}

platform::Routine TitleSelectCtrl2::EndSelectSeq() {
    co_await platform::NextFrame{};
    co_await Common::CanvasFade::To(Group(), false);
    // Confirmed titles count from 1, so title 0 tells the receiver that nothing was chosen.
    if (endCallback) endCallback(0, 0);
}

void TitleSelectCtrl2::OnClickCancel() {
    if (isEnabled) Cancel();
}

void TitleSelectCtrl2::Cancel() {
    // Input goes off before the fade starts, so a second press cannot start another closing
    // sequence.
    SetIsEnabled(false);
    PlaySE(Definition::CANCEL_SE_NO);
    StartRoutine(EndSelectSeq());
}

// --- Input ---

void TitleSelectCtrl2::Update() {
    Pad* pad = Pad::Instance();
    // While the board is being dragged, keys are ignored as well.
    if (!isEnabled || dragging) return;
    const uint32_t trigger = pad->GetPadStatus().trigger;
    const uint32_t repeat = pad->GetPadRepeat().repeat;
    // The neighbour tables are read only when inTable holds. The index is clamped at 0 because
    // converting a cursor of -1 to size_t would give a huge number.
    const bool inTable = cursor >= 0 && cursor < static_cast<int>(cursorUpMat.size());
    const size_t c = static_cast<size_t>(std::max(cursor, 0));
    // At most one branch runs per frame, and cancelling comes first. Directions use the repeat
    // bits so that a held key keeps moving, while the other buttons act once per press.
    if (trigger & Pad::BUTTON_B) {
        Cancel();
    } else if (trigger & Pad::BUTTON_A) {
        ToConfirmJump();
    } else if (repeat & Pad::BUTTON_VIRTUAL_LEFT) {
        if (!inTable) return;
        SetCursor(cursorLeftMat[c]);
        PlaySE(Definition::CURSOR_SE_NO);
    } else if (repeat & Pad::BUTTON_VIRTUAL_RIGHT) {
        if (!inTable) return;
        SetCursor(cursorRightMat[c]);
        PlaySE(Definition::CURSOR_SE_NO);
    } else if (repeat & Pad::BUTTON_VIRTUAL_UP) {
        if (!inTable) return;
        SetCursorByUpDownKey(cursorUpMat[c]);
        PlaySE(Definition::CURSOR_SE_NO);
    } else if (repeat & Pad::BUTTON_VIRTUAL_DOWN) {
        if (!inTable) return;
        SetCursorByUpDownKey(cursorDownMat[c]);
        PlaySE(Definition::CURSOR_SE_NO);
    } else if (trigger & Pad::BUTTON_L) {
        PushTab(curTabNo - 1);
    } else if (trigger & Pad::BUTTON_R) {
        PushTab(curTabNo + 1);
    }
}

void TitleSelectCtrl2::SetEventTriggers() {
    // The handlers live on scene objects, so they hold the chart weakly and test it before use.
    platform::WeakPtr<TitleSelectCtrl2> self(this);
    // Each handler captures its button's position in itemList, so this must run again whenever
    // Setup has rebuilt the list.
    for (size_t i = 0; i < itemList.size(); ++i) {
        auto* b = itemList[i]->gameObject()->GetComponent<platform::Button>();
        if (b) b->SetInteractable(true);
        auto* h = itemList[i]->gameObject()->GetOrAddComponent<Common::Util::EventTriggerHandler>();
        const int index = static_cast<int>(i);
        h->SetPointerEnterHandler([self, index](platform::PointerEventData&) {
            if (!self) return;
            self->SetCursor(index);
            PlaySE(Definition::CURSOR_SE_NO);
        });
        h->SetPointerExitHandler(nullptr);
        // The click moves the cursor itself before confirming, so the choice does not depend on an
        // earlier pointer-enter event.
        h->SetPointerClickHandler([self, index](platform::PointerEventData&) {
            if (!self || !self->isEnabled) return;
            self->SetCursor(index);
            self->ToConfirmJump();
        });
    }
    for (int i = 0; i < TAB_COUNT; ++i) {
        platform::Button* b = tabs[static_cast<size_t>(i)];
        if (!b) continue;
        b->SetInteractable(IsInteractableTab(i));
        auto* h = b->gameObject()->GetOrAddComponent<Common::Util::EventTriggerHandler>();
        h->SetPointerClickHandler([self, i](platform::PointerEventData&) {
            if (self && self->isEnabled) self->PushTab(i);
        });
    }
}

void TitleSelectCtrl2::PushTab(int i) {
    if (!isEnabled) return;
    // Wraps in both directions. Adding TAB_COUNT is needed because % keeps the sign in C++: with
    // five tabs, -1 becomes 4 and 5 becomes 0. A closed tab is then refused, not skipped.
    const int t = ((i % TAB_COUNT) + TAB_COUNT) % TAB_COUNT;
    if (!IsInteractableTab(t)) return;
    // Saved before Clear sets the cursor to -1, so returning to this tab restores the position.
    cursorByTab[static_cast<size_t>(curTabNo)] = cursor;
    curTabNo = t;
    Clear();
    Setup();
    // Setup made new buttons without handlers, and Clear switched input off, so both have to be
    // put back here.
    SetEventTriggers();
    SetIsEnabled(true);
}

// --- Confirmation ---

void TitleSelectCtrl2::SetPointerTargets(bool on) {
    if (platform::ScrollRect* v = scrollView.Get())
        if (auto* pic = v->gameObject()->GetComponent<platform::Image>()) pic->SetRaycastTarget(on);
    for (DiagramObj* e : itemList)
        if (auto* pic = e->gameObject()->GetComponent<platform::Image>()) pic->SetRaycastTarget(on);
}

void TitleSelectCtrl2::ToConfirmJump() {
    // Status stays 1 from here until the window is answered with no or a new selection starts, so
    // the window cannot be opened twice.
    if (status != 0) return;
    // A board without buttons has no chapter to start.
    if (cursor < 0 || cursor >= static_cast<int>(itemList.size())) return;
    PlaySE(Definition::DECIDE_SE_NO);
    // Sets the flag alone, leaving the canvas group as it was; the pointer is shut out through the
    // raycast targets of the view and the buttons instead.
    isEnabled = false;
    SetPointerTargets(false);
    status = 1;
    // The window shows the text that titleName holds at this moment, or an empty string when that
    // field is unbound.
    platform::Text* name = titleName.Get();
    // The answer may arrive after the chart has been destroyed, in which case it is ignored.
    platform::WeakPtr<TitleSelectCtrl2> self(this);
    TitleStartConfirmWindow::Show(
        [self](bool yes) {
            if (self) self->OnConfirmed(yes);
        },
        name ? name->text() : "");
}

void TitleSelectCtrl2::OnConfirmed(bool yes) {
    if (!yes) {
        // Undoes what ToConfirmJump switched off, so the player is back on the same button.
        status = 0;
        SetPointerTargets(true);
        SetIsEnabled(true);
        if (platform::SceneObject* p = panel0.Get()) p->SetActive(true);
        return;
    }
    // On yes, the chart stays disabled and visible, and closing it is left to the receiver. The
    // third button of the second tab reports title 2 with that button's Param, not its list
    // position.
    if (endCallback && cursor >= 0 && cursor < static_cast<int>(itemList.size()))
        endCallback(curTabNo + 1, itemList[static_cast<size_t>(cursor)]->Param);
}

} // namespace Adv
