#include "adv/stage/AdvGraphics.h"
#include "adv/stage/cutin/StageCutIn.h"

#include "adv/engine/AdvGame.h"
#include "adv/stage/screens_api/MemoCtrl.h"
#include "adv/stage/screens_api/MemoTopCtrl.h"
#include "adv/stage/screens_api/ScreenFactory.h"
#include "adv/stage/AdvGraphicsTextLog.h"
#include "adv/stage/MsgCtrl.h"
#include "adv/stage/effects/StagePictures.h"
#include "adv/stage/gauge/StageGaugeSet.h"
#include "adv/stage/message/MessageWindow.h"
#include "adv/stage/select/SelectHost.h"
#include "adv/stage/keys/StageHintBar.h"
#include "common/resources/ManagedResources.h"
#include "common/screen/CameraCanvasScaleAdjust.h"
#include "common/screen/CanvasScaleAdjust.h"
#include "common/screen/CanvasScalerAdjust.h"
#include "platform/core/Log.h"
#include "platform/render/Sprite.h"
#include "platform/resources/Resources.h"
#include "platform/scene/SceneManager.h"
#include "platform/template/Template.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventTrigger.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

#include <algorithm>

namespace Adv {

AdvGraphics::AdvGraphics() = default;
AdvGraphics::~AdvGraphics() = default;

AdvGame* AdvGraphics::Engine() {
    if (AdvGame* e = engine.Get()) return e;
    engine = platform::SceneManager::Instance().FindObjectOfType<AdvGame>(true);
    return engine.Get();
}

void AdvGraphics::SetTextLogPart(std::unique_ptr<AdvGraphicsTextLog> part) { textLogPart = std::move(part); }

std::string AdvGraphics::GuideMode() const {
    if (StageHintBar* bar = StageHintBar::Get()) return bar->Mode();
    return guideModeFallback;
}

void AdvGraphics::SetGuideMode(const std::string& mode) {
    guideModeFallback = mode;
    if (StageHintBar* bar = StageHintBar::Get()) bar->SetMode(mode);
}

void AdvGraphics::Awake() { layers.SetRoots(sceneCameraRoot.Get(), graphicsRoot.Get()); }

void AdvGraphics::Start() { Setup(); }

void AdvGraphics::Setup() {
    if (setUp) return;
    setUp = true;
    layers.SetRoots(sceneCameraRoot.Get(), graphicsRoot.Get());
    MakeParts();

    // 1, 2 and 4. Empty hint bar; the window hidden at once with the guide
    // setting applied, the main message control made under it with its
    // outline, and made current.
    SetGuideMode("");
    if (MessageWindow* w = window.Get()) {
        w->Setup(Engine());
        messageCtrl = w->messageCtrl.Get();
    } else {
        Unwired("message");
        if (platform::Image* win = messageWindow.Get())
            messageCtrl = MsgCtrl::Create(win->gameObject(), 280, -25, 44, Engine());
    }
    curMessageCtrl = messageCtrl;
    curPrompt = prompt;
    curItem.Reset();

    // 3. The text log window is made with its part (MakeParts).

    if (MemoCtrl* memo = memoCtrl.Get()) memo->gameObject()->SetAsFirstSibling();

    // 5. The notebook frame, when the screens layer can make one.
    if (ScreenFactory* factory = ScreenFactory::Instance(); factory && uiCanvas.Get()) {
        platform::WeakPtr<AdvGraphics> self(this);
        MemoTopCtrl* top = factory->CreateMemoTopCtrl(uiCanvas->gameObject(), Engine(), [self](MemoTopCtrl* made) {
            if (!self) return;
            self->memoTopCtrl = made;
            if (made) made->gameObject()->SetAsFirstSibling();
        });
        if (top) memoTopCtrl = top;
    }

    // 6. The prompt is off (the message part's set-up).

    // 7. Home positions of the character bodies; the engine writes the
    // title offsets at its first frame.
    float* homes[3][2] = {{&chImagePosX1, &chImagePosY1}, {&chImagePosX2, &chImagePosY2}, {&chImagePosX3, &chImagePosY3}};
    for (int i = 0; i < 3; ++i) {
        if (platform::Image* body = GetCHImage(i + 1))
            if (auto* rt = body->rectTransform()) {
                platform::Vec2 p = rt->anchoredPosition();
                *homes[i][0] = p.x;
                *homes[i][1] = p.y;
            }
    }
    chImageOffsetX1 = chImageOffsetX2 = chImageOffsetX3 = 0;

    // 8. Preload.
    StartRoutine(PreloadSeq());

    // 9. The buttons call the On...Click handlers, the tap panel gets a
    // pointer-click trigger.
    WireButtons();

    // 10. The buttons start hidden; the message window shows them.
    for (auto* b : {sysMenuButton.Get(), textLogButton.Get(), textAutoButton.Get(), textSkipButton.Get(),
                    tabakoButton.Get()})
        if (b) b->SetActive(false);

    // 11. Screen fitting.
    if (platform::SceneObject* root = graphicsRoot.Get()) {
        std::vector<platform::Canvas*> canvases;
        root->GetComponentsInChildren(canvases);
        for (platform::Canvas* c : canvases) {
            platform::SceneObject* o = c->gameObject();
            if (c->renderMode() == platform::RenderMode::WorldSpace) {
                if (!o->GetComponent<CanvasScaleAdjust>()) o->AddComponent<CanvasScaleAdjust>();
            } else if (!o->GetComponent<CanvasScalerAdjust>()) {
                o->AddComponent<CanvasScalerAdjust>();
            }
        }
    }
    if (platform::SceneObject* p = sceneCameraRootParent.Get())
        if (!p->GetComponent<CameraCanvasScaleAdjust>()) p->AddComponent<CameraCanvasScaleAdjust>();
}

void AdvGraphics::WireButtons() {
    // The handlers hold the stage weakly: a button may outlive it while the
    // template is being torn down.
    platform::WeakPtr<AdvGraphics> self(this);
    using Handler = void (AdvGraphics::*)();
    const std::pair<platform::SceneObject*, Handler> buttons[] = {
        {sysMenuButton.Get(), &AdvGraphics::OnSysMenuButtonClick},
        {textLogButton.Get(), &AdvGraphics::OnTextLogButtonClick},
        {textAutoButton.Get(), &AdvGraphics::OnTextAutoButtonClick},
        {textSkipButton.Get(), &AdvGraphics::OnTextSkipButtonClick},
        {tabakoButton.Get(), &AdvGraphics::OnTabakoButtonClick},
    };
    for (auto [object, handler] : buttons) {
        if (!object) continue;
        // The template gives each button its Button; an older one without
        // it still gets a working button over its picture.
        platform::Button* button = object->GetOrAddComponent<platform::Button>();
        button->onClick().AddListener([self, handler = handler] {
            if (AdvGraphics* g = self.Get()) (g->*handler)();
        });
    }
    if (platform::Image* panel = basePanel.Get()) {
        panel->SetRaycastTarget(true);
        auto* trigger = panel->gameObject()->AddComponent<platform::EventTrigger>();
        trigger->Add(platform::EventTriggerType::PointerClick, [self](platform::PointerEventData&) {
            if (AdvGraphics* g = self.Get()) g->OnBasePanelClick();
        });
    }
}

void AdvGraphics::LateUpdate() {
    // The one-frame click latches: a click lives until the end of the first
    // frame in which it was polled, or of the frame after it arrived.
    std::pair<bool*, bool*> latches[] = {{&sysMenuClicked, &sysMenuClickChecked},
                                         {&textLogClicked, &textLogClickChecked},
                                         {&tabakoClicked, &tabakoClickChecked},
                                         {&noUIClicked, &noUIClickChecked}};
    for (auto [clicked, checked] : latches) {
        if (*checked)
            *clicked = false;
        else
            *checked = true;
    }
    if (platform::Image* panel = basePanel.Get())
        if (panel->gameObject()->GetSiblingIndex() != 0) panel->gameObject()->SetAsFirstSibling();
}

platform::Routine AdvGraphics::PreloadSeq() {
    for (const std::string& path : preloadResources) {
        auto req = platform::Resources::LoadAsync<platform::Template>(path);
        if (!req->isDone()) co_await platform::WaitDone{req};
        // Only warming the resource cache; the asset itself is dropped.
        (void)req->asset();
    }
}

AdvGraphics::SpritePair* AdvGraphics::GetCHAnimSprites(int layerNo) {
    if (!StageLayers::ValidLayer(layerNo)) return nullptr;
    return &chAnimSprites[layerNo];
}

std::shared_ptr<platform::Sprite> AdvGraphics::FixedSprite(std::shared_ptr<platform::Sprite>& slot, const char* path) {
    if (!slot) slot = Common::ManagedResources::Load<platform::Sprite>(path);
    return slot;
}

std::shared_ptr<platform::Sprite> AdvGraphics::GetBlankBGSprite() { return FixedSprite(spBlankBG, "Bg/bg000"); }
std::shared_ptr<platform::Sprite> AdvGraphics::GetBlackBGSprite() { return FixedSprite(spBlackBG, "Bg/bg999"); }
std::shared_ptr<platform::Sprite> AdvGraphics::GetWhiteBGSprite() { return FixedSprite(spWhiteBG, "Bg/bg998"); }
std::shared_ptr<platform::Sprite> AdvGraphics::GetBlankCHSprite() { return FixedSprite(spBlankCH, "Ch/ch000"); }

void AdvGraphics::SetCHOffsetXBase(float offsetX1, float offsetX2, float offsetX3) {
    chImageOffsetX1 = offsetX1;
    chImageOffsetX2 = offsetX2;
    chImageOffsetX3 = offsetX3;
}

} // namespace Adv
