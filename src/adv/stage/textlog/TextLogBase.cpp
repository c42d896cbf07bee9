/*
 * Runs a text log window from construction to closing. BuildScrollArea and MakeLines create the
 * objects once; FillAndOpen then copies the engine's ring into them, newest line first, and starts
 * the fade-in. While isEnabled is true, Exec turns pad input into scrolling or closing, and
 * LateUpdate hides rows that cross the view's edge. Line controls are indexed from the bottom of
 * the log upwards, name plates by ring slot. The two fades share one routine id, so starting one
 * stops the other.
 */
#include "adv/stage/textlog/TextLogBase.h"

#include "adv/engine/AdvGame.h"
#include "common/input/Pad.h"
#include "platform/core/Log.h"
#include "platform/render/Font.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/Time.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectMask.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Scrollbar.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace Adv {
namespace {

// Characters of a UTF-8 string, as a name's length is counted.
size_t CharCount(const std::string& s) {
    size_t n = 0;
    // UTF-8 continuation bytes have the form 10xxxxxx and are skipped, so a three-byte character
    // counts once.
    for (unsigned char c : s)
        if ((c & 0xC0) != 0x80) ++n;
    return n;
}

platform::RectTransform* Rect(platform::SceneObject* o) { return o ? o->GetOrAddComponent<platform::RectTransform>() : nullptr; }

constexpr float kTrackWidth = 28;
constexpr float kTrackRight = 16;
constexpr float kHandleInset = 20;
// Names longer than this shrink to fit their plate.
constexpr size_t kPlateChars = 7;

} // namespace

void TextLogBase::RemapReferences(const platform::CloneMap& map) {
    for (auto& l : msgLines) l = map.Remap(l);
    for (auto& n : namePlates) n = map.Remap(n);
    contents = map.Remap(contents);
    scrollbar = map.Remap(scrollbar);
    handle = map.Remap(handle);
}

// --- Building ---

void TextLogBase::BuildScrollArea(platform::SceneObject* view, std::shared_ptr<platform::Sprite> handleSprite,
                                  bool clipped) {
    platform::RectTransform* viewRect = Rect(view);
    // The view must already have its final size here, since the contents area and the scrollbar
    // take theirs from it.
    const platform::Vec2 size = viewRect->sizeDelta();

    platform::SceneObject* c = platform::SceneObject::Create("Contents", view);
    c->SetLayer(view->layer());
    platform::RectTransform* rt = Rect(c);
    rt->SetSizeDelta(size);
    rt->SetAnchoredPosition({0, 0});
    contents = rt;

    auto* scroll = view->GetOrAddComponent<platform::ScrollRect>();
    scroll->SetContent(rt);
    scroll->SetViewport(viewRect);
    scroll->SetHorizontal(false);
    scroll->SetVertical(true);
    scroll->SetMovementType(platform::ScrollMovementType::Clamped);
    // A clipping view catches drags over its whole rectangle with a picture
    // the mask does not show; otherwise the view's own picture catches them.
    if (clipped) {
        view->GetOrAddComponent<platform::Image>()->SetColor({1, 1, 1, 1});
        view->GetOrAddComponent<platform::RectMask>()->SetShowMaskGraphic(false);
    }

    // The bar is a child of the view, not of the contents, so it stays in place while the lines
    // scroll.
    platform::SceneObject* bar = platform::SceneObject::Create("Scrollbar", view);
    bar->SetLayer(view->layer());
    platform::RectTransform* barRect = Rect(bar);
    barRect->SetAnchors({1, 0.5f}, {1, 0.5f});
    barRect->SetPivot({1, 0.5f});
    barRect->SetSizeDelta({kTrackWidth, size.y});
    barRect->SetAnchoredPosition({-kTrackRight, 0});
    bar->AddComponent<platform::Image>()->SetColor({1, 1, 1, 0});
    scrollbar = bar;

    platform::SceneObject* h = platform::SceneObject::Create("Handle", bar);
    h->SetLayer(view->layer());
    platform::RectTransform* hr = Rect(h);
    // The handle's rectangle stretches with its anchors; the offsets then take 20 off the top and
    // the bottom.
    hr->SetAnchors({0, 0}, {1, 1});
    hr->SetPivot({0.5f, 0.5f});
    hr->SetOffsetMin({0, kHandleInset});
    hr->SetOffsetMax({0, -kHandleInset});
    auto* hi = h->AddComponent<platform::Image>();
    if (handleSprite) hi->SetSprite(std::move(handleSprite));
    hi->SetColor({1, 1, 1, 1});
    handle = h;

    auto* sb = bar->AddComponent<platform::Scrollbar>();
    sb->SetDirection(platform::ScrollbarDirection::BottomToTop);
    sb->SetHandleRect(hr);
    sb->SetTargetGraphic(hi);
    sb->SetSize(1);
    scroll->SetVerticalScrollbar(sb);
    scroll->SetVerticalScrollbarVisibility(platform::ScrollbarVisibility::AutoHide);
}

void TextLogBase::MakeLines(const Layout& layout, float width, int fontSize, int plateFontSize, platform::Vec2 plateSize,
                            int plateMinFontSize) {
    platform::RectTransform* area = contents.Get();
    // Without a scroll area no lines or plates are made, and FillAndOpen copes with the empty
    // lists.
    if (!area) return;
    platform::SceneObject* areaObj = area->gameObject();
    AdvGame* game = engine.Get();
    msgLines.reserve(PAGES * PAGE_LINES);
    for (int i = 0; i < PAGES * PAGE_LINES; ++i) {
        MsgCtrl* line = MsgCtrl::Create2(areaObj, width, static_cast<float>(layout.lineHeight), layout.startX, 0,
                                         fontSize, game);
        line->SetDefaultColor(1, 1, 1, 1);
        msgLines.emplace_back(line);
    }
    namePlates.reserve(PAGES);
    for (int i = 0; i < PAGES; ++i) {
        // The plate's index is the ring slot whose speaker it shows, unlike the line controls,
        // which are handed out in order from the bottom.
        platform::SceneObject* o = platform::SceneObject::Create("NamePlate" + std::to_string(i), areaObj);
        o->SetLayer(areaObj->layer());
        Rect(o)->SetSizeDelta(plateSize);
        auto* label = o->AddComponent<platform::Text>();
        MsgCtrl::SetTextProperty(label, plateFontSize, 0);
        label->SetHorizontalOverflow(platform::HorizontalWrapMode::Wrap);
        label->SetVerticalOverflow(platform::VerticalWrapMode::Truncate);
        label->SetAlignment(platform::TextAnchor::MiddleLeft);
        label->SetResizeTextForBestFit(layout.plateAlwaysFits);
        label->SetResizeTextMaxSize(plateFontSize);
        label->SetResizeTextMinSize(plateMinFontSize);
        label->SetRaycastTarget(false);
        // Truncation drops a line taller than the plate: the plate is at
        // least one line of its font tall, so the name's line stays.
        if (const auto& font = label->font()) {
            const float lh = static_cast<float>(font->Metrics(plateFontSize).lineHeight);
            if (lh > plateSize.y) Rect(o)->SetSizeDelta({plateSize.x, lh});
        }
        namePlates.emplace_back(label);
    }
}

void TextLogBase::StartClosed() {
    endCallback = nullptr;
    endStartCallback = nullptr;
    SetAlpha(0);
    BlocksRaycasts(false);
}

// --- Opening ---

void TextLogBase::ClearLines() {
    // Lines past linesInUse were not touched by the last filling, so clearing stops there. Each
    // cleared row is also made active again, because LateUpdate may have hidden it.
    for (int i = 0; i < linesInUse && i < static_cast<int>(msgLines.size()); ++i)
        if (MsgCtrl* m = msgLines[static_cast<size_t>(i)].Get()) {
            m->Clear();
            m->gameObject()->SetActive(true);
        }
    linesInUse = 0;
    for (auto& n : namePlates)
        if (platform::Text* t = n.Get()) {
            t->SetText({});
            t->gameObject()->SetActive(true);
        }
    platesInUse.clear();
    // Makes the next LateUpdate sort the rows even if the contents stand at the same y as before.
    rowsShown_ = false;
}

void TextLogBase::FillAndOpen(const Layout& layout, Action closedAction, Action closingAction) {
    endCallback = std::move(closedAction);
    endStartCallback = std::move(closingAction);
    // Must run before the new filling, as it relies on linesInUse still describing the previous
    // one.
    ClearLines();

    const AdvGame* game = engine.Get();
    const int m = game ? std::max(game->LogPtr(), 0) : 0;
    // At most 63 of the 64 slots are read, and slot m % 64 is left out. With m = 100, reading
    // starts at slot 35, goes down to 0, wraps to 63 and ends at 37; slot 36 is skipped.
    const int n = m < PAGES ? m : PAGES - 1;
    // The second modulo keeps the result in 0..63 for negative values too: -1 gives 63, which is
    // how stepping back from slot 0 wraps.
    auto slotOf = [](int v) { return ((v % PAGES) + PAGES) % PAGES; };

    // The lines are counted before any is placed, because each y depends on the total height H.
    numLines = 0;
    for (int j = 0; j < n; ++j)
        for (int l = 0; l < PAGE_LINES; ++l)
            if (game->GetLogBuf(slotOf(m - 1 - j), l)) ++numLines;

    const float lineHeight = static_cast<float>(layout.lineHeight);
    platform::RectTransform* area = contents.Get();
    const float W = area ? area->sizeDelta().x : 0;
    // The area is at least as tall as the view, so minScrollValue cannot exceed maxScrollValue.
    // With 100 lines of 36 in a view of 968, H is 3600 and the bounds are -1316 and 1316; with 10
    // lines both are 0 and nothing scrolls.
    const float H = std::max(static_cast<float>(numLines) * lineHeight, layout.viewHeight);
    if (area) area->SetSizeDelta({W, H});
    minScrollValue = -(H - layout.viewHeight) / 2;
    maxScrollValue = (H - layout.viewHeight) / 2;
    // The upper bound raises the contents so that their bottom edge meets the view's, which shows
    // the newest lines first.
    if (area) area->SetAnchoredPosition({area->anchoredPosition().x, maxScrollValue});

    viewHeight_ = layout.viewHeight;
    lineHeight_ = lineHeight;
    int slot = slotOf(m - 1);
    int c = 0;
    for (int p = 0; p < n; ++p) {
        bool any = false;
        float topY = 0;
        // Lines are taken from last to first because c grows upwards from the bottom. Empty lines
        // take no row, so topY ends as the height of the page's first line that has text.
        for (int l = PAGE_LINES - 1; l >= 0; --l) {
            const std::vector<uint8_t>* bytes = game->GetLogBuf(slot, l);
            if (!bytes || c >= static_cast<int>(msgLines.size())) continue;
            MsgCtrl* ctrl = msgLines[static_cast<size_t>(c)].Get();
            const float y = -H / 2 + lineHeight / 2 + lineHeight * static_cast<float>(c);
            if (ctrl) {
                ctrl->SetPosition(layout.startX, y);
                // The bytes are registered first; Cancel and Exec then bring the line to its
                // complete state in this same call instead of typing it out.
                ctrl->Regist(*bytes);
                ctrl->Cancel();
                ctrl->Exec();
            }
            topY = y;
            any = true;
            // Counts even when the control is gone, so the later rows keep the places that H was
            // computed for.
            ++c;
        }
        if (any)
            if (platform::Text* plate = namePlates[static_cast<size_t>(slot)].Get()) {
                // c - 1 is the page's top line, the one the plate stands beside; LateUpdate shows
                // or hides the plate with that row.
                platesInUse.push_back({slot, c - 1});
                const std::string name = game->GetLogNPBuf(slot).value_or(std::string());
                plate->SetText(name);
                // Centres the plate in the strip left of the text: with W = 1536 and startX = 290,
                // x is -623.
                Rect(plate->gameObject())->SetAnchoredPosition({-(W - layout.startX) / 2, topY});
                // Set again at each filling, since the slot may have held a name of another length
                // the last time.
                plate->SetResizeTextForBestFit(layout.plateAlwaysFits || CharCount(name) > kPlateChars);
            }
        slot = slotOf(slot - 1);
    }
    linesInUse = c;
    // Called directly so that rows outside the view are hidden before the fade-in shows anything.
    LateUpdate();

    // Stops a closing fade that is still running; otherwise it would go on to clear the lines just
    // filled.
    StopRoutine(fade);
    fade = StartRoutine(StartTextLogSeq());
}

platform::Routine TextLogBase::StartTextLogSeq() {
    co_await platform::NextFrame{};
    for (;;) {
        // Alpha rises by 6 a second, so a full fade takes about a sixth of a second, or some ten
        // frames at 60 per second. It starts from the current alpha, so reopening during a closing
        // fade does not jump.
        const float a = Alpha() + 6 * platform::Time::deltaTime();
        if (a >= 1) {
            SetAlpha(1);
            // Input is accepted one frame after full opacity; until then Exec returns at once.
            co_await platform::NextFrame{};
            SetIsEnabled(true);
            co_return;
        }
        SetAlpha(a);
        co_await platform::NextFrame{};
    }
}

// --- Input and closing ---

void TextLogBase::Exec() {
    if (!isEnabled) return;
    const Common::PadStatus& pad = Common::Pad::Instance()->GetPadStatus();
    if (pad.trigger & Common::Pad::BUTTON_B) {
        Cancel();
        return;
    }
    const bool upHeld = (pad.hold & Common::Pad::BUTTON_UP) != 0;
    const bool downHeld = (pad.hold & Common::Pad::BUTTON_DOWN) != 0;
    const float y = pad.y;
    // Buttons and stick count alike, and the stick must pass 0.1 to either side. Speed grows by
    // 0.5 per call up to 15, which takes 30 calls, so it depends on the frame rate.
    if (upHeld || downHeld || std::fabs(y) > threshold) {
        if (upHeld || y > threshold) {
            // Turning round drops the old speed instead of braking through it. A negative step
            // lowers the contents and brings older lines into view.
            if (ay > 0) ay = 0;
            ay = std::max(ay - accel, -speed);
            ScrollContents(ay);
        }
        // Not an else: with up and down both held, the steps are -0.5 and then +0.5, which cancel
        // out away from the scroll bounds.
        if (downHeld || y < -threshold) {
            if (ay < 0) ay = 0;
            ay = std::min(ay + accel, speed);
            ScrollContents(ay);
        }
    }
    // Letting go ends the run-up, so the next press starts slowly again.
    if (!upHeld && !downHeld && std::fabs(y) <= threshold) ay = 0;
}

void TextLogBase::LateUpdate() {
    if (linesInUse == 0) return;
    const float y = ContentsY();
    // An exact comparison is enough, as it asks whether the contents moved at all since the last
    // pass; this spares the walk over the rows in frames without scrolling.
    if (rowsShown_ && y == shownAtY_) return;
    rowsShown_ = true;
    shownAtY_ = y;
    // Half a pixel of slack, so that a row standing exactly on the edge
    // after float steps still counts as inside.
    const float edge = viewHeight_ / 2 + 0.5f;
    auto inside = [&](int c) {
        const MsgCtrl* m = msgLines[static_cast<size_t>(c)].Get();
        if (!m) return false;
        // The row's height within the contents plus the contents' own shift gives its height in
        // the view. For a view of 968 and rows of 36, a middle at 466 reaches 484 and is shown,
        // while one at 467 reaches 485, past the edge of 484.5, and is hidden.
        const float mid = y + m->offsetY;
        return mid + lineHeight_ / 2 <= edge && mid - lineHeight_ / 2 >= -edge;
    };
    for (int c = 0; c < linesInUse; ++c)
        if (MsgCtrl* m = msgLines[static_cast<size_t>(c)].Get()) {
            const bool on = inside(c);
            if (m->gameObject()->activeSelf() != on) m->gameObject()->SetActive(on);
        }
    for (const PlateRow& p : platesInUse)
        if (platform::Text* t = namePlates[static_cast<size_t>(p.slot)].Get()) {
            const bool on = inside(p.line);
            if (t->gameObject()->activeSelf() != on) t->gameObject()->SetActive(on);
        }
}

void TextLogBase::ScrollContents(float dy) {
    platform::RectTransform* area = contents.Get();
    if (!area) return;
    const platform::Vec2 p = area->anchoredPosition();
    // The bounds come from the last FillAndOpen; before the first one both are 0.
    area->SetAnchoredPosition({p.x, std::clamp(p.y + dy, minScrollValue, maxScrollValue)});
}

// Does not check isEnabled itself: Exec and OnClickBack do so before calling. A second call during
// the fade would run the closing callback again and restart the fade from its current alpha.
void TextLogBase::Cancel() {
    // Input goes off first, so the pad and the close button are already ignored when the closing
    // callback runs.
    SetIsEnabled(false);
    if (endStartCallback) endStartCallback();
    StopRoutine(fade);
    fade = StartRoutine(EndTextLogSeq());
}

// Mirror of the fade-in, from whatever alpha is current, so cancelling a half-opened window fades
// out from there.
platform::Routine TextLogBase::EndTextLogSeq() {
    co_await platform::NextFrame{};
    for (;;) {
        const float a = Alpha() - 6 * platform::Time::deltaTime();
        if (a <= 0) {
            SetAlpha(0);
            co_await platform::NextFrame{};
            // Must come before the callback: if that reopens the log, clearing afterwards would
            // wipe the new lines.
            ClearLines();
            // The callback may open the log again; take it first.
            Action done = endCallback;
            if (done) done();
            co_return;
        }
        SetAlpha(a);
        co_await platform::NextFrame{};
    }
}

// --- State ---

void TextLogBase::SetIsEnabled(bool on) {
    // The flag and the pointer blocking change together, so the window catches the pointer exactly
    // while it accepts input.
    isEnabled = on;
    BlocksRaycasts(on);
}

platform::CanvasGroup* TextLogBase::Group() const {
    // The group is looked up on the window's own object at each call. Without one, the setters do
    // nothing and Alpha reads 0.
    return gameObject() ? gameObject()->GetComponent<platform::CanvasGroup>() : nullptr;
}

void TextLogBase::BlocksRaycasts(bool on) {
    if (platform::CanvasGroup* g = Group()) g->SetBlocksRaycasts(on);
}

void TextLogBase::SetAlpha(float a) {
    if (platform::CanvasGroup* g = Group()) g->SetAlpha(a);
}

float TextLogBase::Alpha() const {
    const platform::CanvasGroup* g = Group();
    return g ? g->alpha() : 0;
}

float TextLogBase::ContentsY() const {
    const platform::RectTransform* area = contents.Get();
    return area ? const_cast<platform::RectTransform*>(area)->anchoredPosition().y : 0;
}

} // namespace Adv
