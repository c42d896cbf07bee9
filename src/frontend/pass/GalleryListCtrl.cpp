/*
 * Fills a scrolling grid with copies of one template entry and moves a cursor over it. Create
 * stores the table and loads the template, Awake sizes the content, and the Build routine adds
 * entries over several frames, then computes the cursor's neighbour tables and sets ready. Update
 * only looks moves up in those tables. Choosing an unlocked entry hands it to the picture viewer,
 * and the list ignores input until the viewer reports its end.
 */
#include "frontend/pass/GalleryListCtrl.h"

#include "common/global/Definition.h"
#include "common/input/Pad.h"
#include "common/prefs/PlayerPrefsWrapper.h"
#include "common/prefs/PrefKey.h"
#include "common/sound/SoundSystemManager.h"
#include "frontend/pass/GalleryImageCtrl.h"
#include "frontend/pass/GalleryListItem.h"
#include "frontend/pass/PassBusy.h"
#include "frontend/pass/PassUi.h"
#include "platform/core/Log.h"
#include "platform/render/Material.h"
#include "platform/scene/SceneObject.h"
#include "platform/template/PropertyReader.h"
#include "platform/template/TemplateRegistry.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/UiMethods.h"

#include <algorithm>

namespace {

constexpr float kRowHeight = 264.0f;

void PlaySE(int no) { Common::SoundSystemManager::instance().PlaySE(no); }

GalleryListItem* ItemOf(const platform::WeakPtr<platform::SceneObject>& o) {
    platform::SceneObject* obj = o.Get();
    return obj ? obj->GetComponent<GalleryListItem>() : nullptr;
}

// The title number only tells whether a bit is needed; the bit itself is found by row index, 32 to
// a saved word. Row 37 reads word 1, bit 5. A word never saved reads as 0, which means locked. The
// unsigned cast makes the shift bring in zeros even when bit 31 is set.
bool IsUnlocked(const GalleryItem& row, int i) {
    if (row.TitleNo == 0) return true;
    const int word = Common::PlayerPrefsWrapper::GetInt(Common::PrefKey::GalleryKey(0, i / 32), 0);
    return (static_cast<uint32_t>(word) >> (i & 31)) & 1u;
}

} // namespace

void GalleryListCtrl::RegisterTemplateType() {
    platform::TemplateRegistry::Register<GalleryListCtrl>(
        "GalleryListCtrl", [](GalleryListCtrl& c, const platform::PropertyReader& p) {
            p.ObjectRef("itemBase", c.itemBase);
            p.ObjectRef("titleBase", c.titleBase);
            p.ComponentRef("imageCtrl", c.imageCtrl);
            p.ObjectRef("caption", c.caption);
            p.ObjectRef("caption2", c.caption2);
            p.ObjectRef("notice", c.notice);
            p.ObjectRef("scrollView", c.scrollView);
            p.ComponentRef("imageGray", c.imageGray);
        });
    platform::UiMethods::Register<GalleryListCtrl>("GalleryListCtrl", "OnCancelClick",
                                                   [](GalleryListCtrl& c, const std::string&) { c.OnCancelClick(); });
}

// The table is stored before loading starts because Awake and Build read it. endCallback stays
// empty until StartMenu or Resume supplies one.
void GalleryListCtrl::Create(platform::SceneObject* parent, const std::vector<GalleryItem>& gData,
                             GalleryListType type, OnCreateDelegate createCallback) {
    galleryData = gData;
    LoadInBackground<GalleryListCtrlLoader, GalleryListCtrl>(
        TEMPLATE_PATH, "GalleryListCtrlLoader", parent,
        [type](GalleryListCtrl* list) {
            list->listType = type;
            list->endCallback = nullptr;
        },
        std::move(createCallback));
}

void GalleryListCtrl::Awake() {
    PassListCtrl::Awake();
    // The grey look needs a material of its own to tell it from the
    // thumbnails' (which have none).
    if (platform::Image* gray = imageGray.Get())
        if (!gray->material()) gray->SetMaterial(std::make_shared<platform::Material>("Gray"));
    buttonList.clear();
    const int count = static_cast<int>(galleryData.size());
    // Rounds up, so a partly filled last row gets its full height: with four columns, 14 entries
    // need (14 + 3) / 4 = 4 rows, or 1056 units. The content is never made shorter than the view.
    const int rowsNeeded = (count + columns - 1) / columns;
    SetContentHeight(std::max(ViewHeight(), kRowHeight * static_cast<float>(rowsNeeded)));
    StartRoutine(Build());
}

platform::Routine GalleryListCtrl::Build() {
    int built = 0;
    int lastRow = -1;
    // A copy, so the loop keeps one consistent table even if galleryData is replaced while the
    // routine waits for a frame.
    const std::vector<GalleryItem> table = galleryData;
    for (int i = 0; i < static_cast<int>(table.size()); ++i) {
        const int c = i % columns;
        const int r = i / columns;
        platform::SceneObject* copy = PassUi::DuplicateObject(itemBase.Get());
        if (!copy) {
            ADV_LOG(Warn) << "gallery: the template has no entry to copy";
            break;
        }
        copy->SetName("Item" + std::to_string(i));
        copy->SetActive(true);
        const GalleryItem& row = table[static_cast<size_t>(i)];
        if (GalleryListItem* item = copy->GetComponent<GalleryListItem>())
            item->SetStatus(row.Name, row.ThumbnailPath, row.TitleNo, IsUnlocked(row, i) ? 1 : 0, c, r,
                            [&built] { ++built; }, true);
        buttonList.emplace_back(copy);
        PassUi::SetAnchored(copy, {startX + stepX * static_cast<float>(c), startY + stepY * static_cast<float>(r)});
        lastRow = r;
        // Each entry's callback raises the count, and after BUILD_STEP of them the rest waits for
        // the next frame, which spreads the cost of a long table.
        if (built >= BUILD_STEP) {
            built = 0;
            co_await platform::NextFrame{};
        }
    }
    // The neighbour tables need the final row count, so it is set first. If copying stopped early,
    // only the rows really built count; with none, SetCursor does nothing.
    rows = lastRow + 1;
    SetCursor(0);
    BuildNeighbourTables();
    ready = true;
}

// Precomputes the target of every move, so gaps in a short last row are dealt with once, here. The
// examples below assume 14 entries in four columns, with 12 and 13 in the last row.
void GalleryListCtrl::BuildNeighbourTables() {
    const int count = static_cast<int>(buttonList.size());
    auto at = [count](int row, int col) { return row * columns + col < count ? row * columns + col : -1; };
    auto lastOfRow = [count](int row) {
        const int last = std::min(count - 1, row * columns + columns - 1);
        return last >= row * columns ? last : -1;
    };
    // Tries the other rows in turn, wrapping at the edges, and falls back to a row's last entry
    // where the column is missing: up from 2 lands on 13, since 14 does not exist. A single row
    // leaves the cursor where it is.
    auto vertical = [&](int p, int r, int c, int step) {
        for (int k = 1; k < rows; ++k) {
            const int row = PassUi::Wrap(r + step * k, rows);
            int e = at(row, c);
            if (e < 0) e = lastOfRow(row);
            if (e >= 0) return e;
        }
        return p;
    };
    // Stays in the row and skips missing columns. Left from 12 tries columns 3 and 2, finds
    // neither, and lands on 13; right from 13 wraps to 12.
    auto horizontal = [&](int p, int r, int c, const int (&offsets)[3]) {
        for (int o : offsets) {
            const int e = at(r, (c + o) % columns);
            if (e >= 0) return e;
        }
        return p;
    };
    static constexpr int kLeft[3] = {3, 2, 1};
    static constexpr int kRight[3] = {1, 2, 3};
    cursorUpMat.clear();
    cursorDownMat.clear();
    cursorLeftMat.clear();
    cursorRightMat.clear();
    for (int p = 0; p < count; ++p) {
        const int c = p % columns;
        const int r = p / columns;
        cursorUpMat.push_back(vertical(p, r, c, -1));
        cursorDownMat.push_back(vertical(p, r, c, 1));
        cursorLeftMat.push_back(horizontal(p, r, c, kLeft));
        cursorRightMat.push_back(horizontal(p, r, c, kRight));
    }
}

std::shared_ptr<platform::Material> GalleryListCtrl::GrayMaterial() const {
    platform::Image* gray = imageGray.Get();
    return gray ? gray->material() : nullptr;
}

float GalleryListCtrl::EntryY(int i) const { return PassUi::Anchored(buttonList[static_cast<size_t>(i)].Get()).y; }

// The entry under the cursor loses its material and takes the button selection; the others share
// the one grey material.
void GalleryListCtrl::ApplyLooks() {
    const std::shared_ptr<platform::Material> gray = GrayMaterial();
    for (size_t i = 0; i < buttonList.size(); ++i) {
        GalleryListItem* item = ItemOf(buttonList[i]);
        if (!item) continue;
        if (static_cast<int>(i) == cursor) {
            item->SetMaterial(nullptr);
            if (platform::Button* b = item->Button.Get()) {
                b->SetInteractable(true);
                b->Select();
            }
        } else {
            item->SetMaterial(gray);
        }
    }
}

void GalleryListCtrl::SetCursor(int v) {
    if (buttonList.empty()) return;
    cursor = PassUi::Wrap(v, static_cast<int>(buttonList.size()));
    ApplyLooks();
    CheckViewport(EntryY(cursor), VIEW_MARGIN, VIEW_OFFSET);
}

void GalleryListCtrl::SetCursorVertical(int v) {
    if (buttonList.empty()) return;
    cursor = PassUi::Wrap(v, static_cast<int>(buttonList.size()));
    ApplyLooks();
    // Up from the top row wraps to a larger index, which is how that row is recognised. Its
    // position is shifted by TOP_ROW_EXTRA for the scroll check; sideways moves leave this out.
    const bool topRow = static_cast<size_t>(cursor) < cursorUpMat.size() && cursorUpMat[cursor] > cursor;
    CheckViewport(EntryY(cursor) + (topRow ? TOP_ROW_EXTRA : 0.0f), VIEW_MARGIN, VIEW_OFFSET);
}

void GalleryListCtrl::StartMenu(EndCallback a) {
    endCallback = std::move(a);
    curBGNo = -1;
    SetCursor(0);
    StartOpening();
}

// Unlike StartMenu, keeps the cursor and curBGNo, so the list reopens where it was left.
void GalleryListCtrl::Resume(EndCallback a) {
    endCallback = std::move(a);
    StartOpening();
}

void GalleryListCtrl::SetEventTriggers() {
    std::vector<platform::SceneObject*> entries;
    // Entries that no longer exist are passed as null rather than skipped, so list positions still
    // match entry indices.
    for (const auto& o : buttonList) entries.push_back(o.Get());
    SetEntryTriggers(entries, true);
}

void GalleryListCtrl::DecideCursor() { DispImage(cursor); }

// Both lists are checked because buttonList is shorter than the table when building stopped early.
// Locked entries do nothing, without a sound.
void GalleryListCtrl::DispImage(int i) {
    if (i < 0 || i >= static_cast<int>(buttonList.size()) || i >= static_cast<int>(galleryData.size())) return;
    GalleryListItem* item = ItemOf(buttonList[static_cast<size_t>(i)]);
    if (!item || item->Status <= 0) return;
    GalleryImageCtrl* viewer = imageCtrl.Get();
    if (!viewer) {
        ADV_LOG(Warn) << "gallery: the template has no picture viewer";
        return;
    }
    curBGNo = i;
    isEnabled = false;
    PlaySE(Common::Definition::DECIDE_SE_NO);
    PassBusy::ShowLater(0.1f);
    platform::WeakPtr<GalleryListCtrl> self(this);
    // The first callback runs when the viewer has closed and gives input back to the list; the
    // second runs as soon as the picture is loaded and removes the busy sign.
    viewer->StartDisp(
        [self](int) {
            if (self) self->isEnabled = true;
        },
        [](int) { PassBusy::Hide(); }, galleryData[static_cast<size_t>(i)]);
}

void GalleryListCtrl::Cancel() {
    SetIsEnabled(false);
    PlaySE(Common::Definition::CANCEL_SE_NO);
    StartClosing(0);
}

void GalleryListCtrl::Update() {
    if (!isEnabled) return;
    Common::Pad* pad = Common::Pad::Instance();
    if (DecideOrCancel(pad->GetPadStatus().trigger)) return;
    // The tables are empty until Build finishes. All four are filled together, so checking one
    // length covers every lookup below.
    if (!ValidCursor() || static_cast<size_t>(cursor) >= cursorUpMat.size()) return;
    const uint32_t repeat = pad->GetPadRepeat().repeat;
    const size_t at = static_cast<size_t>(cursor);
    // One move per frame: with several directions held, left wins over right, then up, then down.
    // The cursor sound plays only if one of them was taken.
    if (repeat & Common::Pad::BUTTON_VIRTUAL_LEFT)
        SetCursor(cursorLeftMat[at]);
    else if (repeat & Common::Pad::BUTTON_VIRTUAL_RIGHT)
        SetCursor(cursorRightMat[at]);
    else if (repeat & Common::Pad::BUTTON_VIRTUAL_UP)
        SetCursorVertical(cursorUpMat[at]);
    else if (repeat & Common::Pad::BUTTON_VIRTUAL_DOWN)
        SetCursorVertical(cursorDownMat[at]);
    else
        return;
    PlaySE(Common::Definition::CURSOR_SE_NO);
}
