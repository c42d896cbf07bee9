#pragma once
// The fade layer (background layer 0) that covers the stage in black or
// white, at once, by a fade or by a wipe, and the tinted flash built on it.
// Both fade pictures always get the same picture, colour and wipe.
//
// A time of 0 or below ends the fade on its first step.
#include "adv/engine/stage_api/StageFade.h"
#include "adv/stage/effects/PictureHost.h"
#include "platform/scene/Routine.h"

#include <memory>

namespace platform {
class Image;
}

namespace Adv {

class FadeLayer : public StageFade {
public:
    enum FlashStatus : int { FLASH_STATUS_IDLE = 0, FLASH_STATUS_FLASH = 1, FLASH_STATUS_FLASH2 = 2 };
    static constexpr int LAYER = 0;

    explicit FadeLayer(PictureHost& host);
    ~FadeLayer() override;
    FadeLayer(const FadeLayer&) = delete;
    FadeLayer& operator=(const FadeLayer&) = delete;

    void DrawFade(int num, int type, int time, float r, float g, float b, float a) override;
    void EraseFade(int type, int time) override;
    void Flash(int time, int count, int r, int g, int b) override;
    void FadeExec() override;
    bool IsFadeBusy() const override { return fadeStepValue > 0 || flashStatus != FLASH_STATUS_IDLE; }

    float fadeStepValue = 0;
    int flashStatus = FLASH_STATUS_IDLE;
    int flashCount = 0;
    float flashRate = 0, flashStep = 0;
    float flashRed = 1, flashGreen = 1, flashBlue = 1;

private:
    platform::Image* Upper() const;
    platform::Image* Lower() const;
    void EndRoutine();
    static float StepOf(int time);
    void ShowBoth(const std::shared_ptr<platform::Sprite>& sprite);

    platform::Routine DrawFadeSeq(std::shared_ptr<unsigned> serial, unsigned mine, int num, int type, float step);
    platform::Routine EraseFadeSeq(std::shared_ptr<unsigned> serial, unsigned mine, int type, float step);

    PictureHost& host;
    std::shared_ptr<unsigned> serial = std::make_shared<unsigned>(1);
    unsigned routineId = 0;
};

} // namespace Adv
