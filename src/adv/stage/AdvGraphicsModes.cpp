// The stage modes: item mode, the older notebook window, the system menu,
// the text log, the hide-interface mode, parking of the open screens, the
// order of notebook screens, and the scene blur.
#include "adv/engine/AdvGame.h"
#include "adv/stage/screens_api/MemoCtrl.h"
#include "adv/stage/screens_api/MenuCtrl.h"
#include "adv/stage/screens_api/SelectCtrl.h"
#include "adv/engine/screens_api/SelectKind.h"
#include "adv/stage/AdvGraphics.h"
#include "adv/stage/AdvGraphicsTextLog.h"
#include "adv/stage/MsgCtrl.h"
#include "adv/stage/cutin/StageCutIn.h"
#include "adv/stage/gauge/StageGaugeSet.h"
#include "adv/stage/message/MessageWindow.h"
#include "platform/core/Log.h"
#include "platform/render/BlurEffect.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderTexture.h"
#include "platform/scene/Time.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"

namespace Adv {

namespace {

// Alpha per second, so a full fade takes 1/6 s. At 60 frames per second each step is 0.1, which
// makes about ten frames.
constexpr float kItemFadePerSecond = 6.0f;
constexpr float kLogBlurSeconds = 0.13f;
constexpr float kTabakoBlurSeconds = 0.45f;
constexpr const char* kBlurShader = "Hidden/BlurEffectConeTap";

} // namespace

// --- Item mode ---

platform::CanvasGroup* AdvGraphics::NormalModeGroup() const {
    platform::SceneObject* root = normalModeRoot.Get();
    return root ? root->GetComponent<platform::CanvasGroup>() : nullptr;
}

void AdvGraphics::StartItem() {
    isModeItem = true;
    if (gaugeSet) gaugeSet->SuspendForItemMode();
    if (cutIn) cutIn->SuspendSpineEffect();
    // Raising itemSerial is what stops a fade still running: its own number no longer matches, and
    // it returns at its next check.
    StartRoutine(ItemFadeSeq(true, ++itemSerial));
}

void AdvGraphics::EndItem() {
    isModeItem = false;
    if (gaugeSet) gaugeSet->ResumeAfterItemMode();
    if (cutIn) cutIn->ResumeSpineEffect();
    StartRoutine(ItemFadeSeq(false, ++itemSerial));
}

// Steps the alpha of the normal-mode group once a frame until it reaches the end value. A fade
// that starts from a half-faded group carries on from the current alpha, so reversing one causes
// no jump.
platform::Routine AdvGraphics::ItemFadeSeq(bool fadeOut, unsigned serial) {
    for (;;) {
        // One fade at a time: a later StartItem or EndItem takes over, so an
        // old fade can neither fight the new one nor finish after it.
        if (serial != itemSerial) co_return;
        platform::CanvasGroup* group = NormalModeGroup();
        if (!group) co_return;
        // A step can overshoot, for example from 0.05 to -0.05, so the end is tested with <= and
        // alpha is then set to exactly 0. Raycasts are switched only at the end of a fade, so the
        // group keeps its input state while the fade runs.
        if (fadeOut && group->alpha() <= 0) {
            group->SetAlpha(0);
            group->SetBlocksRaycasts(false);
            co_return;
        }
        if (!fadeOut && group->alpha() >= 1) {
            group->SetAlpha(1);
            group->SetBlocksRaycasts(true);
            // The end of a fade-in also removes the blur effect from the camera that the log and
            // tabako blurs use.
            MakeBlur(0, 1, 1, false);
            co_return;
        }
        co_await platform::NextFrame{};
        // StartItem or EndItem may have run during the wait, so the serial is tested again before
        // alpha is touched. The group is also fetched anew, since it may be gone by now.
        if (serial != itemSerial) co_return;
        if ((group = NormalModeGroup())) {
            float step = kItemFadePerSecond * platform::Time::deltaTime();
            group->SetAlpha(group->alpha() + (fadeOut ? -step : step));
        }
    }
}

// --- Older notebook window ---

void AdvGraphics::StartMemo(Action action) {
    MemoCtrl* memo = memoCtrl.Get();
    if (!memo) {
        ADV_LOG(Warn) << "stage: the notebook window was asked for, but the stage has none";
        return;
    }
    StartItem();
    // From here on text and prompts go to the notebook's own control. The callback below points
    // them back to the main window.
    SetCurrentMessage(memo->MessageCtrl(), memo->Prompt(), nullptr);
    platform::WeakPtr<AdvGraphics> self(this);
    // Item mode and the message target are restored before action runs, so the engine continues
    // with the normal stage. The weak pointer guards against a stage destroyed while the notebook
    // was open; action is then not called.
    memo->StartMemo([self, action] {
        if (!self) return;
        self->EndItem();
        self->UseMainMessage();
        if (action) action();
    });
}

void AdvGraphics::EndMemo(Action action) {
    MemoCtrl* memo = memoCtrl.Get();
    if (!memo) {
        ADV_LOG(Warn) << "stage: the notebook window was asked to close, but the stage has none";
        return;
    }
    // Text returns to the main window at once, while item mode lasts until the notebook reports
    // that it has closed.
    UseMainMessage();
    platform::WeakPtr<AdvGraphics> self(this);
    memo->EndMemo([self, action] {
        if (!self) return;
        self->EndItem();
        if (action) action();
    });
}

void AdvGraphics::MemoExec() {
    if (MemoCtrl* memo = memoCtrl.Get()) memo->Exec();
}

void AdvGraphics::UseMainMessage() { SetCurrentMessage(messageCtrl.Get(), prompt.Get(), nullptr); }

void AdvGraphics::SetCurrentMessage(MsgCtrl* ctrl, platform::Image* promptImage, platform::SceneObject* item) {
    // The stage keeps its own copy beside the window's, and both must change together:
    // IsMessageForward compares curMessageCtrl with messageCtrl to decide whether the down key
    // turns pages.
    curMessageCtrl = ctrl;
    curPrompt = promptImage;
    curItem = item;
    if (MessageWindow* w = window.Get()) w->SetCurrent(ctrl, promptImage, item);
}

// --- System menu ---

void AdvGraphics::StartSysMenu(IntAction callback, int md) {
    MenuCtrl* menu = menuCtrl.Get();
    if (!menu) {
        // Without a menu the engine would wait for ever; report "closed".
        ADV_LOG(Warn) << "stage: the system menu was asked for, but the stage has none";
        if (callback) callback(MenuCtrl::RESULT_CLOSE);
        return;
    }
    // Open screens are parked before the menu starts, so they do not take input under it. The
    // guide mode must be saved before it is cleared on the lines below.
    PushCtrl();
    menu->gameObject()->SetAsLastSibling();
    modeBeforeMenu = GuideMode();
    SetGuideMode("");
    platform::WeakPtr<AdvGraphics> self(this);
    menu->StartMenu(
        [self, callback](int v) {
            // A negative result goes to the callback without restoring anything, so the guide mode
            // stays empty and the screens stay parked. Zero or more puts both back first. The
            // callback runs even if the stage is gone.
            if (self && v >= 0) {
                self->SetGuideMode(self->modeBeforeMenu);
                self->PopCtrl();
            }
            if (callback) callback(v);
        },
        Engine(), md);
}

void AdvGraphics::MenuExec() {
    if (MenuCtrl* menu = menuCtrl.Get()) menu->Exec();
}

// --- Text log ---

void AdvGraphics::StartTextLog(Action action) {
    if (!textLogPart) {
        Unwired("text log");
        // Nothing to wait for: hand the engine its phase back at once.
        if (action) action();
        return;
    }
    PushCtrl();
    // The order matters: the log becomes the last sibling, then the guide goes after it and so is
    // drawn on top.
    if (platform::SceneObject* w = textLogPart->Object()) w->SetAsLastSibling();
    if (platform::Image* g = guide.Get()) g->gameObject()->SetAsLastSibling();
    modeBeforeTextLog = GuideMode();
    SetGuideMode("TextLog");

    // Remembered so that closing undoes only what opening did. If item mode was already on, the
    // log leaves it on.
    const bool itemWasOn = isModeItem;
    if (!itemWasOn) StartItem();

    platform::BlurEffect* blur = GetBlur(0, 1, 1);
    // An effect with 0 iterations counts as not blurred, which is the state EndTabako leaves
    // behind. A blur already showing is kept, and the log neither fades it in nor removes it.
    const bool alreadyBlurred = blur && blur->iterations() != 0;
    if (!alreadyBlurred) {
        MakeBlur(0, 1, 1, true);
        OnUpdateSceneBlur(0);
        TweenBlur(0, maxBlurIterations, kLogBlurSeconds, nullptr);
    }

    platform::WeakPtr<AdvGraphics> self(this);
    // The first callback starts the way back, with the item fade and the blur tween. The second
    // finishes it: guide mode, parked screens, action, and last the removal of the blur effect.
    textLogPart->Open(
        [self, itemWasOn, alreadyBlurred] {
            if (!self) return;
            if (!itemWasOn) self->EndItem();
            if (!alreadyBlurred) self->TweenBlur(self->maxBlurIterations, 0, kLogBlurSeconds, nullptr);
        },
        [self, action, alreadyBlurred] {
            if (!self) return;
            self->SetGuideMode(self->modeBeforeTextLog);
            self->PopCtrl();
            if (action) action();
            if (!alreadyBlurred) self->MakeBlur(0, 1, 1, false);
        });
}

void AdvGraphics::TextLogExec() {
    if (textLogPart) textLogPart->Exec();
}

// --- Hide-interface mode ---

void AdvGraphics::StartNoUI(Action action) {
    noUIEndCallback = std::move(action);
    firstNoUI = true;
    SetNoUIOn();
}

void AdvGraphics::SetNoUIOn() {
    // Emptied here and not in SetNoUIOff, so the list always describes the latest hiding.
    activeUICanvasChildrenList.clear();
    platform::Canvas* canvas = uiCanvas.Get();
    if (!canvas) return;
    // Collect first, then hide: what is hidden is exactly what was showing.
    std::vector<platform::SceneObject*> shown;
    std::vector<platform::SceneObject*> stack{canvas->gameObject()};
    while (!stack.empty()) {
        platform::SceneObject* o = stack.back();
        stack.pop_back();
        for (size_t i = o->childCount(); i-- > 0;) {
            platform::SceneObject* c = o->GetChild(i);
            // An inactive object is skipped with its whole subtree, so something hidden before the
            // mode began is not shown when it ends.
            if (!c->activeInHierarchy()) continue;
            // BasePanel itself is left out of the list, but its active children are still visited
            // and hidden.
            if (c->name() != "BasePanel") shown.push_back(c);
            stack.push_back(c);
        }
    }
    for (platform::SceneObject* o : shown) {
        activeUICanvasChildrenList.emplace_back(o);
        o->SetActive(false);
    }
}

void AdvGraphics::SetNoUIOff() {
    // Entries are weak, so an object destroyed while hidden is skipped.
    for (auto& o : activeUICanvasChildrenList)
        if (platform::SceneObject* obj = o.Get()) obj->SetActive(true);
}

void AdvGraphics::NoUIExec() {
    // The input that started the mode does not end it in the same frame.
    if (!firstNoUI && IsNoUIKey()) {
        SetNoUIOff();
        if (noUIEndCallback) {
            // Called through a copy, because the callback may start the mode again and replace
            // noUIEndCallback while it is still running.
            Action cb = noUIEndCallback;
            cb();
        }
    }
    firstNoUI = false;
}

// --- Parking and ordering of screens ---

void AdvGraphics::PushCtrl() {
    // Slot 0 stands for the notebook and slot level + 1 for a selection screen, so level 2 uses
    // slot 3. Only screens enabled at this moment are marked, and PopCtrl enables just those.
    // There is one set of marks, so a second push before the pop forgets the first.
    ctrlStack = {};
    if (MemoCtrl* memo = memoCtrl.Get(); memo && memo->IsEnabled()) {
        memo->SetIsEnabled(false);
        ctrlStack[0] = true;
    }
    for (int level = 0; level < SELECT_LEVELS; ++level) {
        SelectCtrl* s = selectCtrl[level].Get();
        if (s && s->IsEnabled()) {
            s->SetIsEnabled(false);
            ctrlStack[level + 1] = true;
        }
    }
}

void AdvGraphics::PopCtrl() {
    if (MemoCtrl* memo = memoCtrl.Get(); memo && ctrlStack[0]) memo->SetIsEnabled(true);
    for (int level = 0; level < SELECT_LEVELS; ++level)
        if (SelectCtrl* s = selectCtrl[level].Get(); s && ctrlStack[level + 1]) s->SetIsEnabled(true);
}

void AdvGraphics::MemoForeground() {
    // Finds the lowest level holding a screen that is not of kind MEMO. With none there is nothing
    // to reorder.
    int lowest = -1;
    for (int level = 0; level < SELECT_LEVELS; ++level)
        if (SelectCtrl* s = selectCtrl[level].Get(); s && s->Kind() != SelectKind::MEMO) {
            lowest = level;
            break;
        }
    if (lowest < 0) return;
    // Read once, before siblings move. For example, with level 0 of another kind at index 2, MEMO
    // at 5 and level 2 of another kind at 6, s0 is 2: level 0 goes to 0, then level 2 goes to 0,
    // and MEMO ends at 6, in front of both.
    const int s0 = selectCtrl[lowest]->gameObject()->GetSiblingIndex();
    for (int level = 0; level < SELECT_LEVELS; ++level) {
        SelectCtrl* s = selectCtrl[level].Get();
        if (!s) continue;
        const int k = s->Kind();
        // The investigation page counts with the other notebook pages: as
        // the lowest screen over the tab screen it would otherwise go to the
        // back, behind the notebook frame.
        if (k == SelectKind::MEMO || k == SelectKind::INVENTORY || k == SelectKind::USEITEM ||
            k == SelectKind::PERSON || k == SelectKind::RESEARCH || k == SelectKind::DIAGRAM)
            continue;
        if (s->gameObject()->GetSiblingIndex() >= s0) s->gameObject()->SetAsFirstSibling();
    }
}

// --- Blur ---

platform::Camera* AdvGraphics::BlurCamera(int type1, int no) {
    return type1 == 1 ? GetCHCamera(no) : GetBGCamera(no);
}

// Switches the blur of one layer on or off. With type0 other than 1 the effect sits on the layer's
// own camera. With type0 1 the spare camera draws the layer into a texture, which is shown as a
// post image. There is one spare camera and one texture, so only one layer at a time can use that
// way.
void AdvGraphics::MakeBlur(int type0, int type1, int no, bool on) {
    platform::Camera* layerCamera = BlurCamera(type1, no);
    if (!layerCamera) return;
    platform::Camera* spare = renderCamera.Get();
    const bool viaTexture = type0 == 1;
    if (viaTexture && !spare) return;
    if (viaTexture && on) {
        // The copy must come before the mask is cleared, because the spare camera then holds the
        // only record of the layer's mask, and switching off reads it back from there. Switch off
        // before switching on again, or the copy would take the cleared mask.
        spare->CopyFrom(*layerCamera);
        layerCamera->SetCullingMask(0);
    }
    platform::Camera* drawing = viaTexture ? spare : layerCamera;
    auto* effect = drawing->GetComponent<platform::BlurEffect>();
    if (on) {
        // An effect already on the camera is reused, so switching on twice does not stack two
        // blurs.
        if (!effect) effect = drawing->gameObject()->AddComponent<platform::BlurEffect>();
        effect->SetShaderName(kBlurShader);
    } else if (effect) {
        platform::SceneObject::Destroy(effect);
    }
    if (!viaTexture) return;
    if (!on) {
        layerCamera->SetCullingMask(spare->cullingMask());
        spare->gameObject()->SetActive(false);
        if (type1 == 1)
            RemoveCHPostImage(no);
        else
            RemoveBGPostImage(no);
        return;
    }
    // Made on first use and kept, so later blurs draw into the same texture.
    if (!renderTexture) renderTexture = std::make_shared<platform::RenderTexture>(defaultTextureWidth, defaultTextureHeight);
    if (type1 == 1)
        GetCHPostImage(no, renderTexture);
    else
        GetBGPostImage(no, renderTexture);
    spare->gameObject()->SetActive(true);
    spare->SetTargetTexture(renderTexture);
    spare->SetClearFlags(platform::CameraClearFlags::SolidColor);
    // Cleared with zero alpha, so places where the layer draws nothing stay see-through in the
    // post image.
    spare->SetBackgroundColor({0, 0, 0, 0});
}

platform::BlurEffect* AdvGraphics::GetBlur(int type0, int type1, int no) {
    platform::Camera* camera = type0 == 1 ? renderCamera.Get() : BlurCamera(type1, no);
    return camera ? camera->GetComponent<platform::BlurEffect>() : nullptr;
}

void AdvGraphics::OnUpdateSceneBlur(float v) {
    // The cast drops the fraction, so a tweened 2.9 gives 2 iterations and the blur changes in
    // whole steps. Without an effect the value is ignored, which is why MakeBlur has to come
    // before a tween.
    if (platform::BlurEffect* effect = GetBlur(0, 1, 1)) effect->SetIterations(static_cast<int>(v));
}

void AdvGraphics::TweenBlur(float from, float to, float seconds, Action done) {
    platform::TweenOptions o;
    o.time = seconds;
    o.ease = platform::EaseType::Linear;
    // The tween runs on after this function returns, so the update reaches the stage through a
    // weak pointer.
    o.callbackOwner = this;
    platform::WeakPtr<AdvGraphics> self(this);
    o.onUpdate = [self](float v) {
        if (self) self->OnUpdateSceneBlur(v);
    };
    o.onComplete = std::move(done);
    platform::Tween::ValueTo(gameObject(), from, to, o);
}

void AdvGraphics::StartTabako(Action, int) {
    MakeBlur(0, 1, 1, true);
    // Set to 0 at once so that no frame shows the effect's initial strength before the tween
    // begins.
    OnUpdateSceneBlur(0);
    TweenBlur(0, maxBlurIterations, kTabakoBlurSeconds, nullptr);
}

// Only the strength goes back to 0; the effect itself stays on the camera until a MakeBlur call
// removes it.
void AdvGraphics::EndTabako(Action) { TweenBlur(maxBlurIterations, 0, kTabakoBlurSeconds, nullptr); }

} // namespace Adv
