/*
 * Builds the list of records, keeps the cursor on one of its rows and turns the up and down keys
 * into moves. SetItem fills itemList, or cancelItem_ for the back item, before the base page's
 * StartSelect lays the rows out through EntryPosition and sets the cursor. ReadPageKeys hands a
 * new index to MoveTo, which calls SetCursor here and then reports the row. SetCursor moves the
 * cursor picture, scrolls through CheckViewport where needed and puts the default entry picture
 * back, so the script's answer to the report starts from that default.
 */
#include "adv/screens/memo/MemoResearchScreen.h"

#include "adv/engine/AdvGame.h"
#include "adv/stage/screens_api/MemoTopCtrl.h"
#include "adv/stage/MsgCtrl.h"
#include "common/input/Pad.h"
#include "common/screen/ListScroller.h"
#include "platform/scene/SceneObject.h"
#include "platform/template/PropertyReader.h"
#include "platform/template/TemplateRegistry.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

#include <algorithm>
#include <optional>
#include <string>

namespace Adv {
namespace {

constexpr float kHalfRow = 42.5f;
constexpr float kQuarterRow = 21.25f;

// Row 0 stands at -42.5, row 1 at -127.5 and row 2 at -212.5: y falls as the index grows.
float RowY(int i) { return MemoResearchScreen::startY + MemoResearchScreen::stepY * static_cast<float>(i); }

platform::Vec2 Anchored(platform::SceneObject* o) {
    auto* rt = platform::RectTransform::Of(o);
    return rt ? rt->anchoredPosition() : platform::Vec2{};
}

} // namespace

void MemoResearchScreen::RegisterTemplateType() {
    platform::TemplateRegistry::Register<MemoResearchScreen>(
        "MemoResearchCtrl", [](MemoResearchScreen& c, const platform::PropertyReader& p) {
            ReadCommonRefs(c, p);
            p.ComponentRef("tab3", c.tab3);
            p.ObjectRef("bg", c.bg);
            p.ObjectRef("imageCursor", c.imageCursor);
            p.ObjectRef("itemCurrent", c.itemCurrent);
        });
}

MemoResearchScreen* MemoResearchScreen::CreateI(platform::SceneObject* object, int k, platform::SceneObject* parent,
                                                AdvGame* engine, MemoTopCtrl* top) {
    return Attach<MemoResearchScreen>(object, k, parent, engine, top, [engine, top](MemoResearchScreen& page) {
        // The page shows its own background only when there is no frame to stand behind it.
        if (platform::SceneObject* b = page.bg.Get()) b->SetActive(top == nullptr);
        page.MakeMessageCtrl(engine);
        if (page.messageCtrl) page.messageCtrl->SetDefaultColor(0, 0, 0, 1);
        // Taken at creation, before a record's picture is set; SetCursor goes back to this sprite.
        if (platform::Image* entry = page.ItemCurrent()) page.itemDefaultSprite = entry->sprite();
    });
}

platform::Image* MemoResearchScreen::ItemCurrent() const {
    platform::SceneObject* o = itemCurrent.Get();
    return o ? o->GetComponent<platform::Image>() : nullptr;
}

void MemoResearchScreen::Setup() {
    SetContentSize(ViewSize());
    // Position 1 is the top of a vertical list. The arrows and the back button stay hidden until
    // Opening has faded the page in.
    SetScrollPosition(1);
    cancelItem_.reset();
    itemCancel = -1;
    for (platform::SceneObject* o : {buttonU.Get(), buttonD.Get(), prompt.Get()})
        if (o) o->SetActive(false);
    HideBackButton();
}

void MemoResearchScreen::SetupItem(platform::SceneObject* object) {
    if (!object) return;
    object->SetActive(false);
    if (auto* b = object->GetComponent<platform::Button>()) b->SetInteractable(false);
}

void MemoResearchScreen::SetItem(const std::string& name, int addr, int no, int key, int w, int h) {
    SelectItem item(name, addr, no, key, w, h);
    // A NO_CANCEL item gets key 1 and so takes the path of a back item: it is kept in cancelItem_
    // without a row, and a later one replaces it.
    if (no == SelectItem::NO_CANCEL) item.Key = 1;
    if (item.Key == 1) {
        cancelItem_ = item;
        return;
    }
    platform::SceneObject* row = NewRow(itemBase.Get());
    // Without a row the item is dropped, so the entries after it take an index one lower.
    if (!row) return;
    if (platform::SceneObject* t = row->FindChild("Text"))
        if (auto* label = t->GetComponent<platform::Text>()) {
            SetTextProperty(label, 42, 0, false);
            label->SetAlignment(platform::TextAnchor::MiddleLeft);
            label->SetColor({0, 0, 0, 1});
            label->SetText(name);
        }
    row->SetActive(true);
    item.Obj = row;
    itemList.push_back(std::move(item));
}

platform::Vec2 MemoResearchScreen::EntryPosition(int i, platform::Vec2 current) const { return {current.x, RowY(i)}; }

void MemoResearchScreen::SetCursor(int v) {
    const int n = static_cast<int>(itemList.size());
    if (n == 0) return;
    SelectCtrlBaseOf::SetCursor(v);
    // Looked up by cursor and not by v, because the base call settles the index; it has to leave
    // cursor within the list.
    platform::SceneObject* row = itemList[static_cast<size_t>(cursor)].Obj;
    const platform::Vec2 at = Anchored(row);
    if (auto* rt = platform::RectTransform::Of(imageCursor.Get()))
        rt->SetAnchoredPosition({rt->anchoredPosition().x, at.y});
    CheckViewport(at.y);
    // A picture the script showed for the previous record goes.
    if (platform::Image* entry = ItemCurrent()) entry->SetSprite(itemDefaultSprite);
}

void MemoResearchScreen::ActiveItem(int i) {
    const int n = static_cast<int>(itemList.size());
    if (n == 0) return;
    // Wraps i both ways: with 3 rows, -1 gives (-1 + 3) % 3 = 2, and 3 gives 0.
    platform::SceneObject* o = itemList[static_cast<size_t>(((i % n) + n) % n)].Obj;
    if (auto* b = o ? o->GetComponent<platform::Button>() : nullptr) {
        b->SetInteractable(true);
        b->Select();
    }
}

void MemoResearchScreen::CheckViewport(float y) {
    const std::optional<float> goal =
        Scroller().Goal(y, ScrollPosition(), ViewSize(), GetUnit(), {kQuarterRow, kHalfRow, true, minGoalNormalized});
    if (goal) FixScroll(*goal);
}

bool MemoResearchScreen::ReadPageKeys(uint32_t repeat) {
    const int n = static_cast<int>(itemList.size());
    if (repeat & (Common::Pad::BUTTON_UP | Common::Pad::BUTTON_EMULATION_UP)) {
        // Up from row 0 of 3 gives (3 + 0 - 1) % 3 = 2. With a single row the result equals
        // cursor, so nothing moves or is reported, yet the key still counts as handled.
        if (n > 0 && (n + cursor - 1) % n != cursor) MoveTo((n + cursor - 1) % n);
        return true;
    }
    if (repeat & (Common::Pad::BUTTON_DOWN | Common::Pad::BUTTON_EMULATION_DOWN)) {
        if (n > 0 && (cursor + 1) % n != cursor) MoveTo((cursor + 1) % n);
        return true;
    }
    return false;
}

} // namespace Adv
