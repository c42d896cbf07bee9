#include "adv/stage/effects/StagePictures.h"

#include "adv/engine/AdvGame.h"
#include "adv/stage/AdvGraphics.h"
#include "adv/stage/bg/BgLayer.h"
#include "adv/stage/chara/CharaSlots.h"
#include "adv/stage/effects/CameraEffects.h"
#include "adv/stage/effects/FadeLayer.h"
#include "adv/stage/keys/StageHintBar.h"
#include "common/sound/SoundSystemManager.h"
#include "platform/render/Material.h"
#include "platform/render/Sprite.h"
#include "platform/render/Texture.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/Image.h"

namespace Adv {

StagePictures::StagePictures(AdvGraphics& s)
    : stage(s), bg(std::make_unique<BgLayer>(*this)), chara(std::make_unique<CharaSlots>(*this)),
      fade(std::make_unique<FadeLayer>(*this)), camera(std::make_unique<CameraEffects>(*this, s, *chara)) {
    PreparePictures();
}

StagePictures::~StagePictures() = default;

void StagePictures::PreparePictures() {
    auto own = [](platform::Image* p) {
        if (p && !(p->material() && p->material()->isWipe())) p->SetMaterial(platform::Material::Wipe());
    };
    for (int layer : {BgLayer::MAIN_LAYER, BgLayer::SECOND_LAYER, FadeLayer::LAYER}) {
        own(stage.GetBGImage(layer));
        own(stage.GetBGOImage(layer));
    }
    for (int layer : {BgLayer::MAIN_LAYER, BgLayer::SECOND_LAYER})
        if (platform::Image* old = stage.GetBGOImage(layer)) old->gameObject()->SetAsFirstSibling();
    for (int layer = 1; layer <= CharaSlots::SLOTS; ++layer) {
        own(stage.GetCHImage(layer));
        own(stage.GetEXPImage(layer));
    }
}

bool StagePictures::IsBGBusy() { return bg->IsBGBusy(); }
bool StagePictures::IsCHBusy(int pos) { return chara->IsCHBusy(pos); }
bool StagePictures::IsFadeBusy() { return fade->IsFadeBusy(); }
void StagePictures::BGExec() { camera->Exec(); }
void StagePictures::AnimExec(int pos) { chara->AnimExec(pos); }
void StagePictures::FadeExec() { fade->FadeExec(); }
void StagePictures::DrawBG(int num, int type) { bg->DrawBG(num, type); }
void StagePictures::EraseBG(int type) { bg->EraseBG(type); }
void StagePictures::DrawCH(int num, int pos, int type) { chara->DrawCH(num, pos, type); }
void StagePictures::EraseCH(int pos, int type) { chara->EraseCH(pos, type); }
void StagePictures::DrawCHSub(int num, int, int) { chara->DrawCHSub(num); }
void StagePictures::EraseCHSub(int, int) { chara->EraseCHSub(); }
void StagePictures::SetEXP(int pos, int num) { chara->SetEXP(pos, num); }
float StagePictures::GetCHOffsetX(int pos) { return chara->GetCHOffsetX(pos); }
float StagePictures::GetCHOffsetY(int pos) { return chara->GetCHOffsetY(pos); }
void StagePictures::SetCHOffsetX(int pos, float offsetX) { chara->SetCHOffsetX(pos, offsetX); }
void StagePictures::SetCHOffsetY(int pos, float offsetY) { chara->SetCHOffsetY(pos, offsetY); }
void StagePictures::Anim(int mode, int num, int pos) { chara->Anim(mode, num, pos); }
void StagePictures::DrawFade(int num, int type, int time, float r, float g, float b, float a) {
    fade->DrawFade(num, type, time, r, g, b, a);
}
void StagePictures::EraseFade(int type, int time) { fade->EraseFade(type, time); }
void StagePictures::Flash(int time, int count, int r, int g, int b) {
    fade->Flash(time, count, r, g, b);
}
void StagePictures::StartAction(MoveAction a, int target, int type, int x, int y, int z, int tm) {
    camera->StartAction(std::move(a), target, type, x, y, z, tm);
}
void StagePictures::SetAction(int target, int type, float x, float y, float z) {
    camera->SetAction(target, type, x, y, z);
}

void StagePictures::ShowTPSGauge(int c, int m, int c2, int m2) {
    if (gauges) gauges->ShowTPSGauge(c, m, c2, m2);
}
void StagePictures::ChangeTPSGauge(int c, int m, int c2, int m2) {
    if (gauges) gauges->ChangeTPSGauge(c, m, c2, m2);
}
void StagePictures::EndTPSGauge() {
    if (gauges) gauges->EndTPSGauge();
}
void StagePictures::ShowTurnGauge(int c, int m) {
    if (gauges) gauges->ShowTurnGauge(c, m);
}
void StagePictures::ChangeTurnGauge(int c, int m) {
    if (gauges) gauges->ChangeTurnGauge(c, m);
}
void StagePictures::EndTurnGauge() {
    if (gauges) gauges->EndTurnGauge();
}
void StagePictures::SuspendForItemMode() {
    if (gauges) gauges->SuspendForItemMode();
}
void StagePictures::ResumeAfterItemMode() {
    if (gauges) gauges->ResumeAfterItemMode();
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
    if (s) return s;
    if (!transparent)
        transparent = platform::Sprite::Whole(platform::Texture::FromPixels(1, 1, std::vector<uint8_t>(4, 0)));
    return transparent;
}

platform::Component* StagePictures::RoutineOwner() { return &stage; }
platform::SceneObject* StagePictures::CameraRoot() { return stage.sceneCameraRoot.Get(); }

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
void StagePictures::SetupGuide() { stage.SetupGuide(); }
void StagePictures::PlayBGM(int music) { Common::SoundSystemManager::instance().PlayBGM(music); }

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
