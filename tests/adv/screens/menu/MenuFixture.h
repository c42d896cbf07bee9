#pragma once
// The stage from its real template with its system menu, opened the way
// the engine opens it (SysMenu, then the menu's Exec once per frame while
// the engine is in its menu phase), over a fresh encrypted preference store.
// The engine's end codes are collected as the adventure scene receives them.
#include "adv/engine/AdvGame.h"
#include "adv/engine/save/Base64.h"
#include "adv/engine/save/SaveRecord.h"
#include "adv/screens/menu/MenuScreen.h"
#include "adv/stage/AdvGraphics.h"
#include "common/global/GlobalData.h"
#include "common/prefs/PlayerPrefsWrapper.h"
#include "frontend/GameSetup.h"
#include "platform/core/Paths.h"
#include "platform/input/Input.h"
#include "platform/render/SceneRenderer.h"
#include "platform/scene/SceneManager.h"
#include "platform/scene/SceneObject.h"
#include "platform/template/Template.h"
#include "support/HeadlessGraphics.h"
#include "support/PrefsTestEnv.h"
#include "support/ScreenTest.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

namespace Adv {

class MenuTest : public testsupport::ScreenTest {
protected:
    void SetUp() override {
        env = std::make_unique<testsupport::PrefsTestEnv>();
        oldStreaming = platform::Paths::StreamingAssetsDir();
        testsupport::HeadlessGraphics::Setup();
        platform::Input::Reset();
        GameSetup::RegisterGameTypes();
        Common::GlobalData::Instance().Reset();
        AdvGame::TmpSaveDataString.clear();
        auto t = platform::Template::Load(AdvGraphics::TEMPLATE_PATH);
        ASSERT_TRUE(t);
        root = t->Instantiate(nullptr);
        stage = root->GetComponent<AdvGraphics>();
        game = root->GetComponent<AdvGame>();
        ASSERT_TRUE(stage && game);
        menu = dynamic_cast<MenuScreen*>(stage->menuCtrl.Get());
        ASSERT_TRUE(menu) << "the stage carries the system menu";
        game->SetEndCallback([this](int code) { endCodes.push_back(code); });
        Frame();
    }
    void TearDown() override {
        platform::Input::Reset();
        testsupport::HeadlessGraphics::Teardown();
        platform::Paths::SetStreamingAssetsDir(oldStreaming);
        Common::GlobalData::Instance().Reset();
        AdvGame::TmpSaveDataString.clear();
        env.reset();
    }

    // The menu's step while the engine waits in its menu phase.
    void AfterFrame() override {
        if (game->gamePhase == AdvGame::PHASE_SYSMENU) stage->MenuExec();
    }
    // Opens the menu as the engine does for a chapter of the title. The
    // engine runs no chapter here (title 0 keeps it idle); the title only
    // picks the menu's mode.
    void Open(int title = 1) {
        game->TitleNo = title;
        game->SysMenu();
        game->TitleNo = 0;
        UntilMenuInput();
    }
    void UntilMenuInput() {
        for (int i = 0; i < 120 && !menu->IsEnabled(); ++i) Frame();
        ASSERT_TRUE(menu->IsEnabled());
    }
    static void Store(int slot, int title, int chapter, const std::string& place) {
        SaveRecord r;
        r.title = title;
        r.chapter = chapter;
        r.place = place;
        r.date = "2026/12/27 12:00";
        char key[16];
        std::snprintf(key, sizeof key, "save%02d", slot);
        Common::PlayerPrefsWrapper::SetString(key, Base64::Encode(r.Write()));
        Common::PlayerPrefsWrapper::Save();
    }
    static void Shot(const std::string& name) { EXPECT_TRUE(ScreenTest::Shot("menu_" + name)) << name; }

    std::unique_ptr<testsupport::PrefsTestEnv> env;
    std::string oldStreaming;
    platform::SceneObject* root = nullptr;
    AdvGraphics* stage = nullptr;
    AdvGame* game = nullptr;
    MenuScreen* menu = nullptr;
    std::vector<int> endCodes;
};

} // namespace Adv
