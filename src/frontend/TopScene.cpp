#include "frontend/TopScene.h"

#include "common/global/GlobalData.h"
#include "common/screen/FadeScriptOverlay.h"
#include "common/screen/Frame.h"
#include "common/screen/FrameUD.h"
#include "common/sound/SoundSystemManager.h"
#include "platform/core/Log.h"
#include "platform/scene/SceneManager.h"
#include "platform/scene/SceneObject.h"

void TopScene::Build() { platform::SceneObject::Create("TopScene")->AddComponent<TopScene>(); }

void TopScene::Start() {
    Common::FadeScriptOverlay* panel = Common::FadeScriptOverlay::Show();
    if (panel) {
        panel->fadein = true;
        panel->fadeTime = EXIT_FADE_SECONDS;
        panel->startFade = true;
    }
    fade = panel;
    Common::Frame::Create();
    Common::FrameUD::Create();
}

void TopScene::Update() {
    Common::SoundSystemManager::instance().Update();
    Common::FadeScriptOverlay* panel = fade.Get();
    if (leaving_ || (panel && panel->alpha.a > 0)) return;
    leaving_ = true;
    Common::GlobalData& g = Common::GlobalData::Instance();
    g.SetCurrentTitleNo(1);
    g.SetCurrentChapterNo(1);
    g.SetCurrentDataNo(0);
    g.SetToNextChapter(false);
    ADV_LOG(Info) << "title screen stand-in: new game at title 1, chapter 1";
    if (panel) {
        panel->SetRaycastTarget(true);
        panel->fadein = false;
        panel->fadeTime = EXIT_FADE_SECONDS;
        panel->startFade = true;
    }
    Invoke([] { platform::SceneManager::Instance().LoadSceneAsync("Adv"); }, EXIT_FADE_SECONDS);
}
