/*
 * Builds the list's entries from musicData over several frames, then moves a cursor over them and
 * plays the one chosen. Create stores the table before the template loads, Awake sizes the content
 * and starts Build, and ready is set once the buttons exist; StartMenu and Resume belong after
 * that. Update turns direction keys into SetCursor calls, while DecideCursor passes a choice
 * through Select to Play. curBGMNo ties playing to reopening: Play records the number in it and
 * Resume looks the entry up by it.
 */
#include "frontend/pass/MusicListCtrl.h"

#include "common/input/Pad.h"
#include "common/sound/SoundSystemManager.h"
#include "frontend/pass/MusicListItem.h"
#include "frontend/pass/PassUi.h"
#include "platform/core/Log.h"
#include "platform/scene/SceneObject.h"
#include "platform/template/PropertyReader.h"
#include "platform/template/TemplateRegistry.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiMethods.h"

#include <algorithm>

namespace {

constexpr platform::Color kActiveLabel{1, 1, 1, 1};
constexpr platform::Color kInactiveLabel{0.5f, 0.5f, 0.5f, 1};

} // namespace

void MusicListCtrl::RegisterTemplateType() {
    platform::TemplateRegistry::Register<MusicListCtrl>(
        "MusicListCtrl", [](MusicListCtrl& c, const platform::PropertyReader& p) {
            p.ObjectRef("itemBase", c.itemBase);
            p.ComponentRef("imageCursor", c.imageCursor);
            p.ComponentRef("message", c.message);
            p.ObjectRef("mark", c.mark);
            p.ObjectRef("caption", c.caption);
            p.ObjectRef("caption2", c.caption2);
            p.ComponentRef("title", c.title);
            p.ObjectRef("scrollView", c.scrollView);
        });
    platform::UiMethods::Register<MusicListCtrl>("MusicListCtrl", "OnCancelClick",
                                                 [](MusicListCtrl& c, const std::string&) { c.OnCancelClick(); });
}

void MusicListCtrl::Create(platform::SceneObject* parent, const std::vector<MusicItem>& mData, MusicListType type,
                           OnCreateDelegate createCallback) {
    // Awake and Build read this static table, so it has to be filled before the list object is
    // created in the background.
    musicData = mData;
    LoadInBackground<MusicListCtrlLoader, MusicListCtrl>(
        TEMPLATE_PATH, "MusicListCtrlLoader", parent,
        [type](MusicListCtrl* list) {
            list->SetListType(type);
            list->endCallback = nullptr;
        },
        std::move(createCallback));
}

void MusicListCtrl::SetListType(MusicListType type) {
    listType = type;
    if (type != MusicListType::VOICE) return;
    if (platform::SceneObject* o = caption2.Get()) o->SetActive(true);
    if (platform::SceneObject* o = caption.Get()) o->SetActive(false);
    if (platform::Text* t = title.Get()) t->SetText(VOICE_TITLE);
}

void MusicListCtrl::Awake() {
    PassListCtrl::Awake();
    buttonList.clear();
    const float count = static_cast<float>(musicData.size());
    // Half of 96 per entry, as two share a row, plus one entry more: 12 entries give 13 * 48 =
    // 624, and 11 give 576, exactly six rows. A short list still fills the view.
    SetContentHeight(std::max(ViewHeight(), (count + 1.0f) * 96.0f * 0.5f));
    StartRoutine(Build());
}

platform::Routine MusicListCtrl::Build() {
    // A copy, because Build pauses between batches and another Create may replace the static
    // vector meanwhile; row below refers into this copy.
    const std::vector<MusicItem> table = musicData;
    for (int i = 0; i < static_cast<int>(table.size()); ++i) {
        platform::SceneObject* copy = PassUi::DuplicateObject(itemBase.Get());
        if (!copy) {
            ADV_LOG(Warn) << "music room: the template has no entry to copy";
            break;
        }
        copy->SetName("Item" + std::to_string(i));
        copy->SetActive(true);
        const MusicItem& row = table[static_cast<size_t>(i)];
        if (MusicListItem* item = copy->GetComponent<MusicListItem>())
            item->SetStatus(row.No, 1, row.Title, row.IsVoice, row.Description);
        buttonList.emplace_back(copy->GetComponent<platform::Button>());
        PassUi::SetAnchored(copy, {startX + stepX * static_cast<float>(i % columns),
                                   startY + stepY * static_cast<float>(i / columns)});
        if ((i + 1) % BUILD_STEP == 0) co_await platform::NextFrame{};
    }
    // The playing mark sits on an entry's plate, so it is drawn after them.
    if (platform::SceneObject* m = mark.Get()) m->SetAsLastSibling();
    SetCursor(0);
    // Set even when no entry could be copied, since WaitReady would otherwise wait forever and
    // created would not be called.
    ready = true;
}

MusicListItem* MusicListCtrl::ItemAt(int i) const {
    if (i < 0 || i >= static_cast<int>(buttonList.size())) return nullptr;
    platform::Button* b = buttonList[static_cast<size_t>(i)].Get();
    return b ? b->gameObject()->GetComponent<MusicListItem>() : nullptr;
}

void MusicListCtrl::SetCursor(int v) {
    const int count = static_cast<int>(buttonList.size());
    if (count == 0) return;
    cursor = PassUi::Wrap(v, count);
    for (int i = 0; i < count; ++i) {
        platform::Button* b = buttonList[static_cast<size_t>(i)].Get();
        if (!b) continue;
        MusicListItem* item = ItemAt(i);
        platform::Text* label = item ? item->Title.Get() : nullptr;
        if (i == cursor) {
            if (label) label->SetColor(kActiveLabel);
            PassUi::ScaleTo(b->gameObject(), activeScale);
            b->SetInteractable(true);
            b->Select();
        } else {
            if (label) label->SetColor(kInactiveLabel);
            PassUi::ScaleTo(b->gameObject(), inactiveScale);
        }
    }
    platform::Button* current = buttonList[static_cast<size_t>(cursor)].Get();
    const platform::Vec2 at = current ? PassUi::Anchored(current->gameObject()) : platform::Vec2{};
    if (platform::Image* pic = imageCursor.Get()) PassUi::SetAnchored(pic->gameObject(), at);
    CheckViewport(at.y, VIEW_MARGIN, VIEW_OFFSET);
    MusicListItem* item = ItemAt(cursor);
    // A voice entry shows its text as soon as the cursor reaches it; a music entry leaves the
    // message alone until Play names it.
    if (item && item->IsVoice)
        if (platform::Text* m = message.Get()) m->SetText(item->Description);
}

platform::Text* MusicListCtrl::MarkLabel() const {
    platform::SceneObject* m = mark.Get();
    return m ? m->GetComponentInChildren<platform::Text>(true) : nullptr;
}

void MusicListCtrl::OnUpdateMarkDisp(float alpha) {
    if (platform::Text* label = MarkLabel()) label->SetAlpha(alpha);
}

// v counts from 1, unlike the index Play takes: DecideCursor turns cursor 0 into Select(1), which
// plays entry 0.
void MusicListCtrl::Select(int v) {
    MusicListItem* item = ItemAt(v - 1);
    if (item && item->Status > 0) Play(v - 1);
}

void MusicListCtrl::Play(int i) {
    MusicListItem* item = ItemAt(i);
    if (!item) return;
    const int n = item->No;
    // A new number moves the mark and plays. The same number again stops here for music, so the
    // tune is not restarted, while a voice is played again with the mark left in place.
    if (n != curBGMNo) {
        platform::Button* b = buttonList[static_cast<size_t>(i)].Get();
        const platform::Vec2 at = b ? PassUi::Anchored(b->gameObject()) : platform::Vec2{};
        if (platform::SceneObject* m = mark.Get()) {
            PassUi::SetAnchored(m, {at.x + MARK_OFFSET_X, at.y});
            if (platform::Text* label = MarkLabel()) label->SetColor({1, 1, 1, 0});
            // Ends a fade still running on the mark, so that two tweens do not write its alpha at
            // once.
            platform::Tween::Stop(m);
            platform::TweenOptions o;
            o.time = MARK_FADE_SECONDS;
            o.ease = platform::EaseType::Linear;
            o.callbackOwner = this;
            // The tween holds a weak pointer, so a step that comes after the list is gone does
            // nothing.
            platform::WeakPtr<MusicListCtrl> self(this);
            o.onUpdate = [self](float a) {
                if (self) self->OnUpdateMarkDisp(a);
            };
            platform::Tween::ValueTo(m, 0, 1, o);
        }
    } else if (!item->IsVoice) {
        return;
    }
    if (item->IsVoice)
        Common::SoundSystemManager::instance().PlayVoice(n);
    else
        Common::SoundSystemManager::instance().PlayBGM(n);
    curBGMNo = n;
    if (!item->IsVoice)
        if (platform::Text* m = message.Get()) {
            platform::Text* label = item->Title.Get();
            m->SetText((label ? label->text() : std::string()) + PLAYING_FORMAT_SUFFIX);
        }
}

void MusicListCtrl::StartMenu(EndCallback a) {
    endCallback = std::move(a);
    // Forgets the last number; with entry 0's number still in curBGMNo, Play(0) would return early
    // and start no music.
    curBGMNo = -1;
    SetCursor(0);
    if (MusicListItem* first = ItemAt(0))
        if (!first->IsVoice) Play(0);
    StartOpening();
}

void MusicListCtrl::Resume(EndCallback a) {
    endCallback = std::move(a);
    for (int i = 0; i < static_cast<int>(buttonList.size()); ++i) {
        MusicListItem* item = ItemAt(i);
        if (!item || item->No != curBGMNo) continue;
        SetCursor(i);
        // Called directly, because Play returns early for the music number already in curBGMNo.
        if (!item->IsVoice) Common::SoundSystemManager::instance().PlayBGM(curBGMNo);
        break;
    }
    StartOpening();
}

void MusicListCtrl::SetEventTriggers() {
    std::vector<platform::SceneObject*> entries;
    // A button that is gone still takes a slot as null, so the entries after it keep their index.
    for (const auto& b : buttonList) entries.push_back(b ? b->gameObject() : nullptr);
    SetEntryTriggers(entries, false);
}

void MusicListCtrl::DecideCursor() { Select(cursor + 1); }

void MusicListCtrl::Cancel() {
    SetIsEnabled(false);
    Common::SoundSystemManager::instance().StopVoice();
    StartClosing(0);
}

void MusicListCtrl::MoveTo(int row, int column) { SetCursor(columns * row + column); }

void MusicListCtrl::Update() {
    if (!isEnabled) return;
    Common::Pad* pad = Common::Pad::Instance();
    if (DecideOrCancel(pad->GetPadStatus().trigger)) return;
    const int count = static_cast<int>(buttonList.size());
    if (count == 0 || cursor < 0) return;
    const int k = cursor % columns;
    const int r = cursor / columns;
    // The + 1 rounds up for two columns: 11 and 12 entries both give 6 rows. It has to change
    // together with columns.
    const int rowCount = (count + 1) / columns;
    auto has = [count](int row, int column) { return columns * row + column < count; };
    const uint32_t repeat = pad->GetPadRepeat().repeat;
    if (repeat & (Common::Pad::BUTTON_VIRTUAL_LEFT | Common::Pad::BUTTON_VIRTUAL_RIGHT)) {
        int column = (k + 1) % columns;
        // An odd list has no right-hand entry in its last row: with 11 entries, entry 10 falls
        // back to column 0, where it already is, and stays put.
        if (!has(r, column)) column = (repeat & Common::Pad::BUTTON_VIRTUAL_LEFT) ? (count - 1) % columns : 0;
        if (column != k) MoveTo(r, column);
    } else if (repeat & (Common::Pad::BUTTON_VIRTUAL_UP | Common::Pad::BUTTON_VIRTUAL_DOWN)) {
        // Up adds rowCount - 1 instead of subtracting 1, which keeps the remainder from going
        // negative: with 6 rows, row 0 goes to (0 + 5) % 6 = 5.
        const int step = (repeat & Common::Pad::BUTTON_VIRTUAL_UP) ? rowCount - 1 : 1;
        int row = (r + step) % rowCount;
        int column = k;
        // A gap in the last row leads to the last entry: with 11 entries, down from entry 9 aims
        // at 11 and lands on 10.
        if (!has(row, column)) {
            row = rowCount - 1;
            column = (count - 1) % columns;
        }
        if (row != r) MoveTo(row, column);
    }
}
