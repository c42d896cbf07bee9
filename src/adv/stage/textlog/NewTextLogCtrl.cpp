#include "adv/stage/textlog/NewTextLogCtrl.h"

#include "adv/engine/AdvGame.h"
#include "common/input/Pad.h"
#include "common/prefs/PlayerPrefsWrapper.h"
#include "common/prefs/PrefKey.h"
#include "platform/core/Log.h"
#include "platform/render/Font.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/Time.h"
#include "platform/template/PropertyReader.h"
#include "platform/template/Template.h"
#include "platform/template/TemplateRegistry.h"
#include "platform/ui/Button.h"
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
    for (unsigned char c : s)
        if ((c & 0xC0) != 0x80) ++n;
    return n;
}

platform::RectTransform* Rect(platform::SceneObject* o) { return o ? o->GetOrAddComponent<platform::RectTransform>() : nullptr; }

constexpr float kTrackWidth = 28;
constexpr float kTrackRight = 16;
constexpr float kHandleInset = 20;

} // namespace

void NewTextLogCtrl::RegisterTemplateType() {
    platform::TemplateRegistry::Register<NewTextLogCtrl>(
        "NewTextLogCtrl", [](NewTextLogCtrl& c, const platform::PropertyReader& p) {
            p.ComponentRef("bg", c.bg);
            p.ObjectRef("mainObject", c.mainObject);
            p.ComponentRef("handleImage", c.handleImage);
            p.ObjectRef("buttonClose", c.buttonClose);
        });
}

void NewTextLogCtrl::RemapReferences(const platform::CloneMap& map) {
    for (auto& l : msgLines) l = map.Remap(l);
    for (auto& n : namePlates) n = map.Remap(n);
    bg = map.Remap(bg);
    mainObject = map.Remap(mainObject);
    handleImage = map.Remap(handleImage);
    buttonClose = map.Remap(buttonClose);
    contents = map.Remap(contents);
    scrollbar = map.Remap(scrollbar);
    handle = map.Remap(handle);
}

// --- Building ---

NewTextLogCtrl* NewTextLogCtrl::Create(platform::SceneObject* parent, AdvGame* engine) {
    auto t = platform::Template::Load(PATH);
    platform::SceneObject* root = t ? t->Instantiate(parent) : nullptr;
    NewTextLogCtrl* ctrl = root ? root->GetComponent<NewTextLogCtrl>() : nullptr;
    if (!ctrl) {
        ADV_LOG(Warn) << "NewTextLogCtrl: template " << PATH << " missing or without its control";
        if (root) platform::SceneObject::Destroy(root);
        return nullptr;
    }
    ctrl->engine = engine;
    ctrl->SetAlpha(0);
    ctrl->BlocksRaycasts(false);
    if (platform::SceneObject* main = ctrl->mainObject.Get()) Rect(main)->SetSizeDelta({windowWidth, windowHeight});
    ctrl->SetupContents();

    platform::RectTransform* area = ctrl->contents.Get();
    if (!area) return ctrl;
    platform::SceneObject* areaObj = area->gameObject();
    ctrl->msgLines.reserve(PAGES * PAGE_LINES);
    for (int i = 0; i < PAGES * PAGE_LINES; ++i) {
        MsgCtrl* line = MsgCtrl::Create2(areaObj, windowWidth, lineHeight, startX, 0, fontSize, engine);
        line->SetDefaultColor(1, 1, 1, 1);
        ctrl->msgLines.emplace_back(line);
    }
    ctrl->namePlates.reserve(PAGES);
    for (int i = 0; i < PAGES; ++i) {
        platform::SceneObject* o = platform::SceneObject::Create("NamePlate" + std::to_string(i), areaObj);
        o->SetLayer(areaObj->layer());
        Rect(o)->SetSizeDelta({npWidth, static_cast<float>(lineHeight)});
        auto* label = o->AddComponent<platform::Text>();
        MsgCtrl::SetTextProperty(label, npFontSize, 0);
        label->SetHorizontalOverflow(platform::HorizontalWrapMode::Wrap);
        label->SetVerticalOverflow(platform::VerticalWrapMode::Truncate);
        label->SetAlignment(platform::TextAnchor::MiddleLeft);
        label->SetResizeTextForBestFit(false);
        label->SetResizeTextMaxSize(npFontSize);
        label->SetResizeTextMinSize(npMinFontSize);
        label->SetRaycastTarget(false);
        // Truncation drops a line taller than the plate: the plate is at
        // least one line of its font tall, so the name's line stays.
        if (const auto& font = label->font()) {
            const float lh = static_cast<float>(font->Metrics(npFontSize).lineHeight);
            if (lh > static_cast<float>(lineHeight)) Rect(o)->SetSizeDelta({npWidth, lh});
        }
        ctrl->namePlates.emplace_back(label);
    }
    if (platform::SceneObject* close = ctrl->buttonClose.Get())
        if (auto* button = close->GetComponent<platform::Button>()) {
            platform::WeakPtr<NewTextLogCtrl> self(ctrl);
            button->onClick().AddListener([self] {
                if (NewTextLogCtrl* c = self.Get()) c->OnClickBack();
            });
        }
    ctrl->endCallback = nullptr;
    ctrl->endStartCallback = nullptr;
    ctrl->SetAlpha(0);
    ctrl->BlocksRaycasts(false);
    return ctrl;
}

void NewTextLogCtrl::SetupContents() {
    platform::SceneObject* main = mainObject.Get();
    if (!main) {
        ADV_LOG(Warn) << "NewTextLogCtrl: the template has no scrolling viewport";
        return;
    }
    platform::RectTransform* mainRect = Rect(main);
    const platform::Vec2 size = mainRect->sizeDelta();

    platform::SceneObject* c = platform::SceneObject::Create("Contents", main);
    c->SetLayer(main->layer());
    platform::RectTransform* rt = Rect(c);
    rt->SetSizeDelta(size);
    rt->SetAnchoredPosition({0, 0});
    contents = rt;

    auto* view = main->GetOrAddComponent<platform::ScrollRect>();
    view->SetContent(rt);
    view->SetViewport(mainRect);
    view->SetHorizontal(false);
    view->SetVertical(true);
    view->SetMovementType(platform::ScrollMovementType::Clamped);
    // The viewport catches drags over its whole rectangle and clips the
    // contents, without showing its own picture.
    main->GetOrAddComponent<platform::Image>()->SetColor({1, 1, 1, 1});
    main->GetOrAddComponent<platform::RectMask>()->SetShowMaskGraphic(false);

    platform::SceneObject* bar = platform::SceneObject::Create("Scrollbar", main);
    bar->SetLayer(main->layer());
    platform::RectTransform* barRect = Rect(bar);
    barRect->SetAnchors({1, 0.5f}, {1, 0.5f});
    barRect->SetPivot({1, 0.5f});
    barRect->SetSizeDelta({kTrackWidth, size.y});
    barRect->SetAnchoredPosition({-kTrackRight, 0});
    bar->AddComponent<platform::Image>()->SetColor({1, 1, 1, 0});
    scrollbar = bar;

    platform::SceneObject* h = platform::SceneObject::Create("Handle", bar);
    h->SetLayer(main->layer());
    platform::RectTransform* hr = Rect(h);
    hr->SetAnchors({0, 0}, {1, 1});
    hr->SetPivot({0.5f, 0.5f});
    hr->SetOffsetMin({0, kHandleInset});
    hr->SetOffsetMax({0, -kHandleInset});
    auto* hi = h->AddComponent<platform::Image>();
    if (const platform::Image* src = handleImage.Get()) hi->SetSprite(src->sprite());
    hi->SetColor({1, 1, 1, 1});
    handle = h;

    auto* sb = bar->AddComponent<platform::Scrollbar>();
    sb->SetDirection(platform::ScrollbarDirection::BottomToTop);
    sb->SetHandleRect(hr);
    sb->SetTargetGraphic(hi);
    sb->SetSize(1);
    view->SetVerticalScrollbar(sb);
    view->SetVerticalScrollbarVisibility(platform::ScrollbarVisibility::AutoHide);
}

// --- Opening ---

void NewTextLogCtrl::ClearLines() {
    for (int i = 0; i < linesInUse && i < static_cast<int>(msgLines.size()); ++i)
        if (MsgCtrl* m = msgLines[static_cast<size_t>(i)].Get()) m->Clear();
    linesInUse = 0;
    for (auto& n : namePlates)
        if (platform::Text* t = n.Get()) t->SetText({});
}

void NewTextLogCtrl::StartTextLog(Action closedAction, Action closingAction) {
    endCallback = std::move(closedAction);
    endStartCallback = std::move(closingAction);
    ClearLines();

    const float d = Common::PlayerPrefsWrapper::GetInt(Common::PrefKey::GUIDE, 0) != 0 ? 27.0f : 0.0f;
    if (platform::SceneObject* main = mainObject.Get()) {
        Rect(main)->SetAnchoredPosition({0, d});
        Rect(main)->SetSizeDelta({windowWidth, windowHeight});
    }
    platform::Vec2 bgPos{0, d};
    if (platform::Image* b = bg.Get()) Rect(b->gameObject())->SetAnchoredPosition(bgPos);
    if (platform::SceneObject* close = buttonClose.Get()) Rect(close)->SetAnchoredPosition({bgPos.x + 740, bgPos.y + 460});

    const AdvGame* game = engine.Get();
    const int m = game ? std::max(game->LogPtr(), 0) : 0;
    const int n = m < PAGES ? m : PAGES - 1;
    auto slotOf = [](int v) { return ((v % PAGES) + PAGES) % PAGES; };

    numLines = 0;
    for (int j = 0; j < n; ++j)
        for (int l = 0; l < PAGE_LINES; ++l)
            if (game->GetLogBuf(slotOf(m - 1 - j), l)) ++numLines;

    platform::RectTransform* area = contents.Get();
    const float W = area ? area->sizeDelta().x : windowWidth;
    const float H = std::max(static_cast<float>(numLines * lineHeight), windowHeight);
    if (area) area->SetSizeDelta({W, H});
    minScrollValue = -(H - windowHeight) / 2;
    maxScrollValue = (H - windowHeight) / 2;
    if (area) area->SetAnchoredPosition({area->anchoredPosition().x, maxScrollValue});

    int slot = slotOf(m - 1);
    int c = 0;
    for (int p = 0; p < n; ++p) {
        bool any = false;
        float topY = 0;
        for (int l = PAGE_LINES - 1; l >= 0; --l) {
            const std::vector<uint8_t>* bytes = game->GetLogBuf(slot, l);
            if (!bytes || c >= static_cast<int>(msgLines.size())) continue;
            MsgCtrl* ctrl = msgLines[static_cast<size_t>(c)].Get();
            const float y = -H / 2 + 18 + static_cast<float>(lineHeight * c);
            if (ctrl) {
                ctrl->SetPosition(startX, y);
                ctrl->Regist(*bytes);
                ctrl->Cancel();
                ctrl->Exec();
            }
            topY = y;
            any = true;
            ++c;
        }
        if (any)
            if (platform::Text* plate = namePlates[static_cast<size_t>(slot)].Get()) {
                const std::string name = game->GetLogNPBuf(slot).value_or(std::string());
                plate->SetText(name);
                Rect(plate->gameObject())->SetAnchoredPosition({-(W - startX) / 2, topY});
                plate->SetResizeTextForBestFit(CharCount(name) > 7);
            }
        slot = slotOf(slot - 1);
    }
    linesInUse = c;

    StopRoutine(fade);
    fade = StartRoutine(StartTextLogSeq());
}

platform::Routine NewTextLogCtrl::StartTextLogSeq() {
    co_await platform::NextFrame{};
    for (;;) {
        const float a = Alpha() + 6 * platform::Time::deltaTime();
        if (a >= 1) {
            SetAlpha(1);
            co_await platform::NextFrame{};
            SetIsEnabled(true);
            co_return;
        }
        SetAlpha(a);
        co_await platform::NextFrame{};
    }
}

// --- Input and closing ---

void NewTextLogCtrl::Exec() {
    if (!isEnabled) return;
    const Common::PadStatus& pad = Common::Pad::Instance()->GetPadStatus();
    if (pad.trigger & Common::Pad::BUTTON_B) {
        Cancel();
        return;
    }
    const bool upHeld = (pad.hold & Common::Pad::BUTTON_UP) != 0;
    const bool downHeld = (pad.hold & Common::Pad::BUTTON_DOWN) != 0;
    const float y = pad.y;
    if (upHeld || downHeld || std::fabs(y) > threshold) {
        if (upHeld || y > threshold) {
            if (ay > 0) ay = 0;
            ay = std::max(ay - accel, -speed);
            ScrollContents(ay);
        }
        if (downHeld || y < -threshold) {
            if (ay < 0) ay = 0;
            ay = std::min(ay + accel, speed);
            ScrollContents(ay);
        }
    }
    if (!upHeld && !downHeld && std::fabs(y) <= threshold) ay = 0;
}

void NewTextLogCtrl::ScrollContents(float dy) {
    platform::RectTransform* area = contents.Get();
    if (!area) return;
    const platform::Vec2 p = area->anchoredPosition();
    area->SetAnchoredPosition({p.x, std::clamp(p.y + dy, minScrollValue, maxScrollValue)});
}

void NewTextLogCtrl::Cancel() {
    SetIsEnabled(false);
    if (endStartCallback) endStartCallback();
    StopRoutine(fade);
    fade = StartRoutine(EndTextLogSeq());
}

void NewTextLogCtrl::OnClickBack() {
    if (isEnabled) Cancel();
}

platform::Routine NewTextLogCtrl::EndTextLogSeq() {
    co_await platform::NextFrame{};
    for (;;) {
        const float a = Alpha() - 6 * platform::Time::deltaTime();
        if (a <= 0) {
            SetAlpha(0);
            co_await platform::NextFrame{};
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

void NewTextLogCtrl::SetIsEnabled(bool on) {
    isEnabled = on;
    BlocksRaycasts(on);
}

platform::CanvasGroup* NewTextLogCtrl::Group() const {
    return gameObject() ? gameObject()->GetComponent<platform::CanvasGroup>() : nullptr;
}

void NewTextLogCtrl::BlocksRaycasts(bool on) {
    if (platform::CanvasGroup* g = Group()) g->SetBlocksRaycasts(on);
}

void NewTextLogCtrl::SetAlpha(float a) {
    if (platform::CanvasGroup* g = Group()) g->SetAlpha(a);
}

float NewTextLogCtrl::Alpha() const {
    const platform::CanvasGroup* g = Group();
    return g ? g->alpha() : 0;
}

float NewTextLogCtrl::ContentsY() const {
    const platform::RectTransform* area = contents.Get();
    return area ? const_cast<platform::RectTransform*>(area)->anchoredPosition().y : 0;
}

} // namespace Adv
