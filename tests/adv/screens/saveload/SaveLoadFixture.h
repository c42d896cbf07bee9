#pragma once
// The save and load screen from its real template over a fresh encrypted
// preference store in a temporary data folder, stepped frame by frame with
// keys and the mouse fed into the platform input.
#include "adv/engine/AdvGame.h"
#include "adv/engine/save/Base64.h"
#include "adv/engine/save/SaveRecord.h"
#include "adv/screens/saveload/SaveLoadCtrl.h"
#include "common/prefs/PlayerPrefsWrapper.h"
#include "frontend/GameSetup.h"
#include "platform/input/Input.h"
#include "platform/render/SceneRenderer.h"
#include "platform/scene/SceneManager.h"
#include "platform/scene/SceneObject.h"
#include "support/HeadlessGraphics.h"
#include "support/PrefsTestEnv.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace Adv {

class SaveLoadTest : public ::testing::Test {
protected:
    void SetUp() override {
        env = std::make_unique<testsupport::PrefsTestEnv>();
        testsupport::HeadlessGraphics::Setup();
        platform::Input::Reset();
        GameSetup::RegisterGameTypes();
        AdvGame::TmpSaveDataString.clear();
        shots = std::filesystem::path(ADV_BUILD_DIR) / "screenshots";
        std::filesystem::create_directories(shots);
    }
    void TearDown() override {
        AdvGame::TmpSaveDataString.clear();
        platform::Input::Reset();
        testsupport::HeadlessGraphics::Teardown();
        env.reset();
    }

    static std::string Record(int title, int chapter, const std::string& place, const std::string& date) {
        SaveRecord r;
        r.title = title;
        r.chapter = chapter;
        r.place = place;
        r.date = date;
        return Base64::Encode(r.Write());
    }
    static std::string Key(int slot) {
        char k[16];
        std::snprintf(k, sizeof k, "save%02d", slot);
        return k;
    }
    static void Store(int slot, const std::string& text) {
        Common::PlayerPrefsWrapper::SetString(Key(slot), text);
        Common::PlayerPrefsWrapper::Save();
    }
    static std::string Stored(int slot) { return Common::PlayerPrefsWrapper::GetString(Key(slot), ""); }

    void Frame() {
        ++frame;
        platform::SceneManager::Instance().Frame(1.0f / 60);
        platform::Input::BeginFrame();
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) Frame();
    }
    void Press(platform::KeyCode key) {
        platform::Input::InjectKey(key, true);
        Frame();
        platform::Input::InjectKey(key, false);
        Frame();
    }

    // Builds the screen and opens it; waits until the list takes input.
    void Open(int mode, int slot) {
        if (!screen) screen = SaveLoadCtrl::Create(nullptr);
        ASSERT_TRUE(screen);
        screen->StartMenu([this](int m, int s) { results.push_back({m, s, frame}); }, mode, slot);
        UntilListInput();
    }
    void UntilListInput() {
        for (int i = 0; i < 120 && !screen->IsEnabled(); ++i) Frame();
        ASSERT_TRUE(screen->IsEnabled());
    }
    void UntilPanelInput() {
        for (int i = 0; i < 120 && !screen->IsSubEnabled(); ++i) Frame();
        ASSERT_TRUE(screen->IsSubEnabled());
    }
    void Shot(const std::string& name) {
        auto& r = platform::SceneRenderer::Instance();
        r.ForceRedraw();
        r.Render();
        EXPECT_TRUE(r.SaveScreenshot((shots / ("saveload_" + name + ".png")).string())) << name;
    }

    struct Result {
        int mode, slot, frame;
    };
    std::unique_ptr<testsupport::PrefsTestEnv> env;
    SaveLoadCtrl* screen = nullptr;
    std::vector<Result> results;
    std::filesystem::path shots;
    int frame = 0;
};

} // namespace Adv
