/*
 * Builds the background, character, fade and camera parts and answers what they ask of their host,
 * by forwarding to the stage, its engine, its message window or the sound manager. The parts
 * receive this object as their host while it is still being built, and the pictures are prepared
 * once all four exist. Answers are looked up at each call, so a change in the stage or engine
 * shows at the next question; the transparent substitute picture is kept.
 */
#include "adv/stage/effects/StagePictures.h"

#include "adv/engine/AdvGame.h"
#include "adv/stage/AdvGraphics.h"
#include "adv/stage/bg/BgLayer.h"
#include "adv/stage/chara/CharaSlots.h"
#include "adv/stage/effects/CameraEffects.h"
#include "adv/stage/effects/FadeLayer.h"
#include "adv/stage/keys/StageHintBar.h"
#include "adv/stage/message/MessageWindow.h"
#include "common/sound/SoundSystemManager.h"
#include "platform/render/Material.h"
#include "platform/render/Sprite.h"
#include "platform/render/Texture.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/Image.h"

namespace Adv {

// The camera part holds a reference to the character part, so chara must be built before it and
// outlive it; the order in which the class declares its members ensures both.
StagePictures::StagePictures(AdvGraphics& s)
    : stage(s), bg(std::make_unique<BgLayer>(*this)), chara(std::make_unique<CharaSlots>(*this)),
      fade(std::make_unique<FadeLayer>(*this)), camera(std::make_unique<CameraEffects>(*this, s, *chara)) {
    PreparePictures();
}

StagePictures::~StagePictures() = default;

void StagePictures::PreparePictures() {
    auto own = [](platform::Image* p) {
        // A picture that already has a wipe material keeps it, and a missing picture is passed
        // over.
        if (p && !(p->material() && p->material()->isWipe())) p->SetMaterial(platform::Material::Wipe());
    };
    for (int layer : {BgLayer::MAIN_LAYER, BgLayer::SECOND_LAYER, FadeLayer::LAYER}) {
        own(stage.GetBGImage(layer));
        own(stage.GetBGOImage(layer));
    }
    // The fade layer is left out: its two pictures are drawn alike, so their order makes no
    // visible difference.
    for (int layer : {BgLayer::MAIN_LAYER, BgLayer::SECOND_LAYER})
        if (platform::Image* old = stage.GetBGOImage(layer)) old->gameObject()->SetAsFirstSibling();
    // Character layers count from 1 here and in Picture, while SlotPosition counts from 0.
    for (int layer = 1; layer <= CharaSlots::SLOTS; ++layer) {
        own(stage.GetCHImage(layer));
        own(stage.GetEXPImage(layer));
    }
}

platform::Image* StagePictures::Picture(Layer layer, int layerNo, int which) {
    if (layer == Layer::BG) return which == 0 ? stage.GetBGImage(layerNo) : stage.GetBGOImage(layerNo);
    return which == 0 ? stage.GetCHImage(layerNo) : stage.GetEXPImage(layerNo);
}

std::shared_ptr<platform::Sprite> StagePictures::FixedSprite(Fixed which) {
    std::shared_ptr<platform::Sprite> s;
    switch (which) {
    case Fixed::BlankBG: s = stage.GetBlankBGSprite(); break;
    case Fixed::BlackBG: s = stage.GetBlackBGSprite(); break;
    case Fixed::WhiteBG: s = stage.GetWhiteBGSprite(); break;
    case Fixed::BlankCH: s = stage.GetBlankCHSprite(); break;
    }
    // One transparent pixel stands in for whichever picture is missing; it is made at first need
    // and then shared.
    if (s) return s;
    if (!transparent)
        transparent = platform::Sprite::Whole(platform::Texture::FromPixels(1, 1, std::vector<uint8_t>(4, 0)));
    return transparent;
}

platform::Component* StagePictures::RoutineOwner() { return &stage; }
platform::SceneObject* StagePictures::CameraRoot() { return stage.sceneCameraRoot.Get(); }

// Without an engine both speeds fall back to 40, the time scale to 1 and skipping to off, so
// callers need no check of their own.
int StagePictures::TransitionSpeed() {
    AdvGame* e = stage.Engine();
    return e ? e->TransitionSpeed() : 40;
}
int StagePictures::ScrollSpeed() {
    AdvGame* e = stage.Engine();
    return e ? e->ScrollSpeed() : 40;
}
float StagePictures::TimeScale() {
    AdvGame* e = stage.Engine();
    return e ? e->TimeScale() : 1.0f;
}
bool StagePictures::SkipPlay() {
    AdvGame* e = stage.Engine();
    return e && e->skipPlay();
}

void StagePictures::HideGuide() {
    if (platform::Image* g = stage.guide.Get()) g->gameObject()->SetActive(false);
    if (StageHintBar* bar = StageHintBar::Get()) bar->SetVisible(false);
}
void StagePictures::SetupGuide() {
    if (MessageWindow* w = stage.Window()) w->SetupGuide();
}
void StagePictures::PlayBGM(int music) { Common::SoundSystemManager::instance().PlayBGM(music); }

// Only x takes an offset, and a pos other than 1 or 2 gives the first slot.
platform::Vec2 StagePictures::SlotPosition(int pos) {
    switch (pos) {
    case 1: return {stage.chImagePosX2 + stage.chImageOffsetX2, stage.chImagePosY2};
    case 2: return {stage.chImagePosX3 + stage.chImageOffsetX3, stage.chImagePosY3};
    default: return {stage.chImagePosX1 + stage.chImageOffsetX1, stage.chImagePosY1};
    }
}

platform::Image* StagePictures::CurItem() {
    platform::SceneObject* o = stage.curItem.Get();
    return o ? o->GetComponent<platform::Image>() : nullptr;
}
float StagePictures::CurItemPosY() { return stage.curItemPosY; }
std::shared_ptr<platform::Sprite> StagePictures::BlankCHSubSprite() { return stage.GetBlankCHSubSprite(); }

} // namespace Adv
