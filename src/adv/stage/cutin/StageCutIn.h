#pragma once
// The stage's cut-in: one skeletal animation at a time laid over the stage
// as a direct child of the interface canvas, under one fixed object name by
// which every operation finds it. A start loads its template in the
// background (downloaded content may replace it), replaces the cut-in on
// screen, plays the animation and, at its end, calls the completion
// callback and removes the cut-in unless it is to be kept; an off plays a
// closing animation on the kept cut-in and removes it at its end.
//
// The completion callback and the keep flag belong to the stage, not to a
// cut-in: each start and each off replaces them, so a completion that comes
// while a newer start is still loading calls the newer callback.
//
// A template that cannot be loaded, holds no skeleton, or lacks the
// animation counts as played at once: the callback runs, so an engine that
// waits for the cut-in always goes on.
#include "adv/engine/stage_api/StageCutIns.h"
#include "platform/scene/Object.h"
#include "platform/scene/Routine.h"

#include <memory>
#include <string>

namespace platform {
class SceneObject;
class SkeletonPlayer;
} // namespace platform

namespace Adv {

class AdvGraphics;

class StageCutIn : public StageCutIns {
public:
    static constexpr const char* OBJECT_NAME = "SpineEffect";
    static constexpr float ALPHA_PER_SECOND = 6.0f;

    explicit StageCutIn(AdvGraphics& stage);
    ~StageCutIn() override;
    StageCutIn(const StageCutIn&) = delete;
    StageCutIn& operator=(const StageCutIn&) = delete;

    void StartSpineEffect(Action callback, const std::string& path, const std::string& animation, bool loop,
                          int seNo, bool keep, float timeScale, float seDelay, bool behind) override;
    void OffSpineEffect(Action callback, const std::string& animation, int seNo, float timeScale,
                        float seDelay) override;
    void SuspendSpineEffect();
    void ResumeSpineEffect();
    void ClearSpineEffect();

    // The cut-in on screen, found by name among the interface canvas's
    // children; null when there is none.
    platform::SceneObject* Current() const;
    platform::SkeletonPlayer* CurrentSkeleton() const;

    Action effectEndAction;
    bool keepSpineEffect = false;

private:
    platform::Routine LoadSeq(std::string path, std::string animation, bool loop, int seNo, float timeScale,
                              float seDelay, bool behind);
    void Play(platform::SceneObject* cutIn, const std::string& animation, bool loop, int seNo, float timeScale,
              float seDelay);
    void PlaySound(int seNo, float timeScale, float seDelay);
    platform::Routine WaitAndSE(int seNo, float timeScale, float seDelay);
    platform::Routine FadeSeq(platform::WeakPtr<platform::SkeletonPlayer> player, bool fadeOut);
    void OnComplete();
    // What a completion does when there is nothing to play.
    void CompleteWithoutAnimation(const char* why);

    AdvGraphics& stage;
    std::shared_ptr<bool> alive = std::make_shared<bool>(true);
};

} // namespace Adv
