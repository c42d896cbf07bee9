/*
 * Plays one skeletal cut-in at a time on the UI canvas and tells the caller when it has ended. A
 * start stores the end callback and the keep flag, loads the template in a coroutine, replaces the
 * previous cut-in and plays the animation with its sound. Completion, or a failure to load or
 * play, leads to OnComplete, which runs the callback and then removes the cut-in unless it is to
 * be kept. The cut-in is found by its object name under the canvas, so no pointer to it is held
 * here.
 */
#include "adv/stage/cutin/StageCutIn.h"

#include "adv/stage/AdvGraphics.h"
#include "adv/stage/cutin/StageSound.h"
#include "common/resources/ManagedResources.h"
#include "platform/core/Log.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/Time.h"
#include "platform/skeleton/AnimationHandle.h"
#include "platform/skeleton/SkeletonPlayer.h"
#include "platform/template/Template.h"
#include "platform/ui/Canvas.h"

namespace Adv {

using platform::SceneObject;

StageCutIn::StageCutIn(AdvGraphics& s) : stage(s) {}

// The completion handler set in Play captures this object and may outlive it; it tests this flag
// before calling back.
StageCutIn::~StageCutIn() { *alive = false; }

SceneObject* StageCutIn::Current() const {
    SceneObject* ui = stage.uiCanvas ? stage.uiCanvas->gameObject() : nullptr;
    return ui ? ui->FindChild(OBJECT_NAME) : nullptr;
}

// The player may sit on the cut-in's root or on a child, depending on the template; the root is
// tried first.
platform::SkeletonPlayer* StageCutIn::CurrentSkeleton() const {
    SceneObject* o = Current();
    if (!o) return nullptr;
    if (auto* p = o->GetComponent<platform::SkeletonPlayer>()) return p;
    return o->GetComponentInChildren<platform::SkeletonPlayer>(true);
}

// The callback and flag are single members, so a later start or OffSpineEffect replaces those of
// an earlier one.
void StageCutIn::StartSpineEffect(Action callback, const std::string& path, const std::string& animation, bool loop,
                                  int seNo, bool keep, float timeScale, float seDelay, bool behind) {
    effectEndAction = std::move(callback);
    keepSpineEffect = keep;
    stage.StartRoutine(LoadSeq(path, animation, loop, seNo, timeScale, seDelay, behind));
}

// Strings are taken by value: the coroutine resumes after the caller has returned, when references
// to its arguments could be dangling.
platform::Routine StageCutIn::LoadSeq(std::string path, std::string animation, bool loop, int seNo, float timeScale,
                                      float seDelay, bool behind) {
    auto request = Common::ManagedResources::LoadAsync<platform::Template>(path);
    co_await platform::WaitDone{request};
    std::shared_ptr<platform::Template> t = request->assetAs<platform::Template>();
    SceneObject* ui = stage.uiCanvas ? stage.uiCanvas->gameObject() : nullptr;
    if (!t || !ui) {
        ADV_LOG(Warn) << "cut-in: template '" << path << "' cannot be loaded";
        // A failed load still counts as completion, so whoever waits for the callback is not left
        // waiting.
        CompleteWithoutAnimation("no template");
        co_return;
    }
    // The new instance does not carry the cut-in name yet, so the search
    // finds the old one.
    SceneObject* cutIn = t->Instantiate(ui);
    if (SceneObject* old = Current()) SceneObject::Destroy(old);
    cutIn->SetLocalPosition({0, 0, 0});
    cutIn->SetLocalScale({1, 1, 1});
    if (behind)
        cutIn->SetAsFirstSibling();
    else
        cutIn->SetAsLastSibling();
    cutIn->SetName(OBJECT_NAME);
    Play(cutIn, animation, loop, seNo, timeScale, seDelay);
}

// Shared by the opening and the closing animation. The sound is started before the animation is
// checked, so it is heard even when the animation is missing and the cut-in completes at once.
void StageCutIn::Play(SceneObject* cutIn, const std::string& animation, bool loop, int seNo, float timeScale,
                      float seDelay) {
    platform::SkeletonPlayer* player = cutIn->GetComponent<platform::SkeletonPlayer>();
    if (!player) player = cutIn->GetComponentInChildren<platform::SkeletonPlayer>(true);
    std::shared_ptr<platform::AnimationHandle> entry = player ? player->SetAnimation(animation, loop) : nullptr;
    if (player) player->SetTimeScale(timeScale);
    PlaySound(seNo, timeScale, seDelay);
    if (!entry) {
        ADV_LOG(Warn) << "cut-in '" << cutIn->name() << "': no animation '" << animation << "' to play";
        CompleteWithoutAnimation("no animation");
        return;
    }
    std::weak_ptr<bool> token = alive;
    entry->SetCompleteHandler([this, token](platform::AnimationHandle&) {
        if (auto t = token.lock(); t && *t) OnComplete();
    });
}

void StageCutIn::OnComplete() {
    ADV_LOG(Debug) << "cut-in: animation complete";
    // A copy: the callback may start the next cut-in, which replaces it.
    Action cb = effectEndAction;
    // The keep flag is read after the callback. If the callback starts another cut-in, that one's
    // flag decides whether the finished one is removed here or stays until the new instance
    // replaces it.
    if (cb) cb();
    if (!keepSpineEffect) ClearSpineEffect();
}

void StageCutIn::CompleteWithoutAnimation(const char* why) {
    ADV_LOG(Debug) << "cut-in: " << why << ", completed at once";
    OnComplete();
}

// Number 0 means no sound. Without a delay the sound starts within this call, otherwise from a
// routine of its own.
void StageCutIn::PlaySound(int seNo, float timeScale, float seDelay) {
    if (seNo == 0) return;
    if (seDelay == 0)
        StageSound::PlaySE(seNo);
    else
        stage.StartRoutine(WaitAndSE(seNo, timeScale, seDelay));
}

platform::Routine StageCutIn::WaitAndSE(int seNo, float timeScale, float seDelay) {
    co_await platform::WaitSeconds{seDelay * timeScale};
    StageSound::PlaySE(seNo);
}

// Plays a closing animation once on the present cut-in. The keep flag is dropped so that even a
// cut-in started with keep is removed at the end. With no cut-in on screen the callback runs
// immediately and no sound is played.
void StageCutIn::OffSpineEffect(Action callback, const std::string& animation, int seNo, float timeScale,
                                float seDelay) {
    effectEndAction = std::move(callback);
    keepSpineEffect = false;
    SceneObject* cutIn = Current();
    if (!cutIn) {
        Action cb = effectEndAction;
        if (cb) cb();
        return;
    }
    Play(cutIn, animation, false, seNo, timeScale, seDelay);
}

// Only the alpha is faded; nothing here pauses the animation, so it can still complete and run its
// callback while invisible.
void StageCutIn::SuspendSpineEffect() {
    if (platform::SkeletonPlayer* p = CurrentSkeleton())
        stage.StartRoutine(FadeSeq(platform::WeakPtr<platform::SkeletonPlayer>(p), true));
}

void StageCutIn::ResumeSpineEffect() {
    if (platform::SkeletonPlayer* p = CurrentSkeleton())
        stage.StartRoutine(FadeSeq(platform::WeakPtr<platform::SkeletonPlayer>(p), false));
}

// The player is fetched again every frame because its cut-in may be destroyed during the fade,
// which then simply ends.
platform::Routine StageCutIn::FadeSeq(platform::WeakPtr<platform::SkeletonPlayer> player, bool fadeOut) {
    for (;;) {
        platform::SkeletonPlayer* p = player.Get();
        if (!p) co_return;
        platform::Color c = p->GetColor();
        // A step may overshoot, for instance from 0.1 to -0.05; the next pass notices it and sets
        // the limit exactly.
        if (fadeOut ? c.a <= 0 : c.a >= 1) {
            c.a = fadeOut ? 0.0f : 1.0f;
            p->SetColor(c);
            break;
        }
        const float step = ALPHA_PER_SECOND * platform::Time::deltaTime();
        c.a += fadeOut ? -step : step;
        p->SetColor(c);
        co_await platform::NextFrame{};
    }
    co_await platform::NextFrame{};
}

void StageCutIn::ClearSpineEffect() {
    if (SceneObject* o = Current()) SceneObject::Destroy(o);
}

} // namespace Adv
