#include "frontend/GameSetup.h"

#include "adv/screens/config/ConfigWindow.h"
#include "adv/screens/confirm/GoTopCtrl.h"
#include "adv/screens/guide/GuideBar.h"
#include "adv/screens/help/HelpCtrl.h"
#include "adv/screens/item/ItemScreen.h"
#include "adv/screens/item/UseItemScreen.h"
#include "adv/screens/look/LookCtrl.h"
#include "adv/screens/map/MapCtrl.h"
#include "adv/screens/memo1/MemoPaneScreen.h"
#include "adv/screens/memo/MemoScreens.h"
#include "adv/screens/menu/MenuScreen.h"
#include "adv/screens/chart/TitleSelectCtrl2.h"
#include "adv/screens/saveload/SaveLoadCtrl.h"
#include "adv/screens/select/SelectScreenFactory.h"
#include "adv/screens/touch/TouchCtrl.h"
#include "adv/stage/AdvGraphicsTemplateTypes.h"
#include "adv/stage/RenderTextureSpine.h"
#include "common/dialog/DialogTemplateTypes.h"
#include "common/screen/ScreenTemplateTypes.h"
#include "frontend/AdvScene.h"
#include "frontend/InitScene.h"
#include "frontend/password/KBCtrl.h"
#include "frontend/password/PassListCtrl.h"
#include "frontend/password/PasswordListItem.h"
#include "frontend/TopScene.h"
#include "frontend/opening/Opening2Scene.h"
#include "frontend/pass/PassScene.h"
#include "frontend/pass/PassTemplateTypes.h"
#include "frontend/terms/TermsWindow.h"
#include "frontend/title/TopMenuCtrl.h"
#include "platform/audio/AudioClip.h"
#include "platform/render/RenderAssets.h"
#include "platform/scene/SceneManager.h"
#include "platform/skeleton/SkeletonTypes.h"
#include "platform/ui/UiTemplateTypes.h"

void GameSetup::RegisterGameTypes() {
    // Resource loaders: pictures, fonts, sounds, skeletons.
    platform::RenderAssets::RegisterLoaders();
    platform::AudioClip::RegisterLoader();
    // Template types, engine layer first.
    platform::UiTemplateTypes::RegisterAll();
    platform::SkeletonTypes::Register();
    Common::ScreenTemplateTypes::RegisterAll();
    Common::DialogTemplateTypes::RegisterAll();
    Adv::AdvGraphicsTemplateTypes::RegisterAll();
    Adv::RenderTextureSpine::RegisterTemplateType();
    GuideBar::RegisterTemplateType();
    HelpCtrl::RegisterTemplateType();
    ConfigWindow::RegisterTemplateTypes();
    Adv::GoTopCtrl::RegisterTemplateType();
    TopMenuCtrl::RegisterTemplateType();
    TopScene::RegisterTemplateType();
    TermsWindow::RegisterTemplateType();
    GuideBar::ConnectToStage();
    // The selection screens, and the factory through which the stage makes them.
    Adv::SelectScreenFactory::Install();
    // The touch pointer, the map and the single-pane notebook window.
    Adv::TouchCtrl::RegisterTemplateType();
    Adv::MapCtrl::RegisterTemplateType();
    Adv::MemoPaneScreen::RegisterTemplateType();
    // The password keyboard and list.
    Password::KBCtrl::RegisterTemplateType();
    Password::PassListCtrl::RegisterTemplateType();
    Password::PasswordListItem::RegisterTemplateType();
    // The save and load screen.
    Adv::SaveLoadCtrl::RegisterTemplateType();
    // The section chart and its start confirmation.
    Adv::TitleSelectCtrl2::RegisterTemplateType();
    // The in-game system menu the stage template carries.
    Adv::MenuScreen::RegisterTemplateType();
    // The notebook's frame and pages.
    Adv::MemoScreens::RegisterTemplateTypes();
    // The bonus area's scene and screens.
    PassTemplateTypes::RegisterAll();
    // The inventory page, its use panel and the examine markers.
    Adv::ItemScreen::RegisterTemplateType();
    Adv::UseItemScreen::RegisterTemplateType();
    Adv::LookCtrl::RegisterTemplateType();
}

void GameSetup::RegisterGameScenes() {
    platform::SceneManager& scenes = platform::SceneManager::Instance();
    scenes.Register(InitScene::SCENE_NAME, [](platform::Scene&) { InitScene::Build(); });
    scenes.Register(TopScene::SCENE_NAME, [](platform::Scene&) { TopScene::Build(); });
    scenes.Register(Opening2Scene::SCENE_NAME, [](platform::Scene&) { Opening2Scene::Build(); });
    scenes.Register(AdvScene::SCENE_NAME, [](platform::Scene&) { AdvScene::Build(); });
    scenes.Register(PassScene::SCENE_NAME, [](platform::Scene&) { PassScene::Build(); });
}

const char* GameSetup::FirstScene() { return InitScene::SCENE_NAME; }
