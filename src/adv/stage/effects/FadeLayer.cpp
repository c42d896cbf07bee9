/*
 * Covers and uncovers the stage by lowering fadeStepValue from 1 to 0 in a routine, one step a
 * frame, while both fade pictures follow it. Each new draw or erase stops the routine before it
 * and raises a shared serial, so an outdated routine leaves the pictures alone. A flash chains
 * these same calls: FadeExec has to be called repeatedly, and it starts the next erase or draw
 * when the current one has finished. Type 0 skips the routine and changes the pictures at once.
 */
#include "adv/stage/effects/FadeLayer.h"

#include "adv/stage/effects/StageWipe.h"
#include "common/resources/ManagedResources.h"
#include "platform/render/Sprite.h"
#include "platform/scene/Component.h"
#include "platform/ui/Image.h"

namespace Adv {

using platform::Image;
using platform::Sprite;

FadeLayer::FadeLayer(PictureHost& h) : host(h) {}
// A routine holds its own share of the serial, so it can still read it after this layer is gone; 0
// matches no routine's number and makes it leave before it touches a member.
FadeLayer::~FadeLayer() { *serial = 0; }

Image* FadeLayer::Upper() const { return host.Picture(PictureHost::Layer::BG, LAYER, 0); }
Image* FadeLayer::Lower() const { return host.Picture(PictureHost::Layer::BG, LAYER, 1); }

float FadeLayer::StepOf(int time) {
    // A length of 0 or below would otherwise never end (a negative step
    // climbs) or give an infinite step; both end on the first step.
    return time > 0 ? 1.0f / static_cast<float>(time) : 2.0f;
}

void FadeLayer::EndRoutine() {
    // Raised even when no id is held, so a routine resumed later finds a different number and
    // leaves.
    ++*serial;
    if (routineId == 0) return;
    if (platform::Component* owner = host.RoutineOwner()) owner->StopRoutine(routineId);
    routineId = 0;
}

void FadeLayer::ShowBoth(const std::shared_ptr<Sprite>& sprite) {
    for (Image* p : {Upper(), Lower()})
        if (p) {
            p->SetSprite(sprite);
            StageWipe::Reset(p, false, false);
        }
}

void FadeLayer::DrawFade(int num, int type, int time, float r, float g, float b, float a) {
    fadeStepValue = 0;
    EndRoutine();
    for (Image* p : {Upper(), Lower()})
        if (p) p->SetColor({r, g, b, a});
    if (type != 0) {
        fadeStepValue = 1;
        if (platform::Component* owner = host.RoutineOwner())
            routineId = owner->StartRoutine(DrawFadeSeq(serial, *serial, num, type, StepOf(time)));
        return;
    }
    ShowBoth(host.FixedSprite(num != 0 ? PictureHost::Fixed::WhiteBG : PictureHost::Fixed::BlackBG));
}

platform::Routine FadeLayer::DrawFadeSeq(std::shared_ptr<unsigned> s, unsigned mine, int num, int type, float step) {
    auto ended = [&s, mine] { return *s != mine; };
    auto req = Common::ManagedResources::LoadAsync<Sprite>(num != 0 ? "Bg/bg998" : "Bg/bg999");
    while (!req->isDone()) {
        co_await platform::NextFrame{};
        if (ended()) co_return;
    }
    // Needed for a request that is done at the first look, which skips the loop and its check.
    if (ended()) co_return;
    auto sprite = req->assetAs<Sprite>();
    if (!sprite) sprite = host.FixedSprite(num != 0 ? PictureHost::Fixed::WhiteBG : PictureHost::Fixed::BlackBG);
    ShowBoth(sprite);
    const bool wipe = StageWipe::IsDirectional(type);
    for (Image* p : {Upper(), Lower()}) {
        if (wipe)
            StageWipe::DrawInit(p, type);
        else if (p)
            p->SetAlpha(0);
    }
    co_await platform::NextFrame{};
    for (;;) {
        if (ended()) co_return;
        // With a time of 4 the value runs 0.75, 0.5, 0.25, 0, so the alpha of a plain fade rises
        // 0.25, 0.5, 0.75, 1.
        fadeStepValue -= step;
        const float v = fadeStepValue;
        for (Image* p : {Upper(), Lower()}) {
            if (wipe)
                StageWipe::Draw(p, type, 1 - v, 1);
            else if (p)
                p->SetAlpha(1 - v);
        }
        if (v <= 0) break;
        co_await platform::NextFrame{};
    }
    for (Image* p : {Upper(), Lower()}) StageWipe::Reset(p, false, false);
    co_await platform::NextFrame{};
    // A fade started during that last frame has stored its own id, which must not be wiped here.
    if (!ended()) routineId = 0;
}

void FadeLayer::EraseFade(int type, int time) {
    fadeStepValue = 0;
    EndRoutine();
    if (type != 0) {
        fadeStepValue = 1;
        if (platform::Component* owner = host.RoutineOwner())
            routineId = owner->StartRoutine(EraseFadeSeq(serial, *serial, type, StepOf(time)));
        return;
    }
    ShowBoth(host.FixedSprite(PictureHost::Fixed::BlankBG));
}

platform::Routine FadeLayer::EraseFadeSeq(std::shared_ptr<unsigned> s, unsigned mine, int type, float step) {
    auto ended = [&s, mine] { return *s != mine; };
    const bool wipe = StageWipe::IsDirectional(type);
    if (wipe)
        for (Image* p : {Upper(), Lower()}) StageWipe::EraseInit(p, type);
    co_await platform::NextFrame{};
    for (;;) {
        if (ended()) co_return;
        fadeStepValue -= step;
        const float v = fadeStepValue;
        for (Image* p : {Upper(), Lower()}) {
            if (wipe)
                StageWipe::Erase(p, type, 1 - v, 1);
            else if (p)
                p->SetAlpha(v);
        }
        if (v <= 0) break;
        co_await platform::NextFrame{};
    }
    ShowBoth(host.FixedSprite(PictureHost::Fixed::BlankBG));
    // The fade leaves alpha 0 and perhaps a tint behind; white at full alpha lets the next picture
    // show in its own colours.
    for (Image* p : {Upper(), Lower()})
        if (p) p->SetColor({1, 1, 1, 1});
    co_await platform::NextFrame{};
    if (!ended()) routineId = 0;
}

void FadeLayer::Flash(int time, int count, int r, int g, int b) {
    // A time of 3 gives 0.25, so flashRate takes four calls to reach 1, one more than the three
    // steps of the first draw.
    flashStep = 1.0f / static_cast<float>(time + 1);
    // A time of -1 would divide by zero and a smaller one would never
    // reach 1; such a flash rises in one frame.
    if (time + 1 <= 0) flashStep = 1.0f;
    flashCount = count;
    flashRate = 0;
    flashStatus = FLASH_STATUS_FLASH;
    flashRed = static_cast<float>(r) / 255.0f;
    flashGreen = static_cast<float>(g) / 255.0f;
    flashBlue = static_cast<float>(b) / 255.0f;
    DrawFade(2, 1, time, flashRed, flashGreen, flashBlue, 1);
}

void FadeLayer::FadeExec() {
    // The length of each later half of the cycle, truncated as the step's
    // reciprocal comes out in single precision.
    auto n = [this] { return static_cast<int>(1.0f / flashStep); };
    switch (flashStatus) {
    case FLASH_STATUS_FLASH:
        flashRate += flashStep;
        // Both conditions are needed: the draw may still be waiting for its picture when flashRate
        // has already reached 1.
        if (flashRate >= 1 && fadeStepValue <= 0) {
            flashRate = 1;
            flashStatus = FLASH_STATUS_FLASH2;
            EraseFade(1, n());
        }
        break;
    case FLASH_STATUS_FLASH2:
        flashRate -= flashStep;
        if (flashRate <= 0 && fadeStepValue <= 0) {
            flashRate = 0;
            // Counted down after the fall, so a count of 0 or less still flashes once; a count of
            // 2 rises and falls twice before the instant erase ends the flash.
            flashCount -= 1;
            if (flashCount > 0) {
                flashStatus = FLASH_STATUS_FLASH;
                DrawFade(2, 1, n(), flashRed, flashGreen, flashBlue, 1);
            } else {
                EraseFade(0, 0);
                flashStatus = FLASH_STATUS_IDLE;
            }
        }
        break;
    default: break;
    }
}

} // namespace Adv
