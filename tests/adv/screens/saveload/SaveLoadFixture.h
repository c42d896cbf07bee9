/*
 * Each test starts from a new preference environment, headless graphics and cleared input. It
 * stores slot texts, calls Open to create or restart the screen, then steps frames and feeds keys.
 * The callback given to StartMenu appends every reported mode and slot to results with the current
 * frame number, so tests can check what was reported and how often. The waits give up after 120
 * frames, so a screen that never takes input fails an assertion instead of hanging the run.
 */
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
#include "support/ScreenTest.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace Adv {

class SaveLoadTest : public testsupport::ScreenTest {
protected:
    void SetUp() override {
        env = std::make_unique<testsupport::PrefsTestEnv>();
        testsupport::HeadlessGraphics::Setup();
        platform::Input::Reset();
        GameSetup::RegisterGameTypes();
        // The save point is static and would otherwise carry over from one test into the next.
        AdvGame::TmpSaveDataString.clear();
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
    // Pads to two digits: slot 3 gives "save03" and slot 30 gives "save30".
    static std::string Key(int slot) {
        char k[16];
        std::snprintf(k, sizeof k, "save%02d", slot);
        return k;
    }
    // Takes the text as it is, so tests can also plant damaged records.
    static void Store(int slot, const std::string& text) {
        Common::PlayerPrefsWrapper::SetString(Key(slot), text);
        Common::PlayerPrefsWrapper::Save();
    }
    // A slot that was never written reads as an empty string.
    static std::string Stored(int slot) { return Common::PlayerPrefsWrapper::GetString(Key(slot), ""); }


    // Builds the screen and opens it; waits until the list takes input.
    void Open(int mode, int slot) {
        // A second Open in the same test restarts the existing screen, and results keeps what was
        // reported before.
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
    static void Shot(const std::string& name) { EXPECT_TRUE(ScreenTest::Shot("saveload_" + name)) << name; }

    struct Result {
        int mode, slot, frame;
    };
    std::unique_ptr<testsupport::PrefsTestEnv> env;
    SaveLoadCtrl* screen = nullptr;
    std::vector<Result> results;
};

} // namespace Adv
