#pragma once
// A text log window under a canvas with an engine whose log ring the test
// fills page by page, and the pad's masks set by hand before each step.
#include "adv/engine/AdvGame.h"
#include "adv/engine/services/EngineServices.h"
#include "adv/stage/MsgCtrl.h"
#include "adv/stage/textlog/NewTextLogCtrl.h"
#include "common/input/Pad.h"
#include "platform/scene/SceneManager.h"
#include "platform/ui/Canvas.h"
#include "support/HeadlessGraphics.h"
#include "support/PrefsTestEnv.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace Adv {

inline std::vector<uint8_t> Line(const std::string& s) {
    std::vector<uint8_t> b(s.begin(), s.end());
    b.push_back(0);
    return b;
}

template <class Window>
class TextLogFixture : public ::testing::Test {
protected:
    void SetUp() override {
        testsupport::HeadlessGraphics::Setup();
        prefs = std::make_unique<testsupport::PrefsTestEnv>();
        NewTextLogCtrl::RegisterTemplateType();
        game.SetServices(&services);
        canvas = platform::SceneObject::Create("Canvas");
        canvas->AddComponent<platform::Canvas>();
        log = Window::Create(canvas, &game);
        ASSERT_TRUE(log);
    }
    void TearDown() override {
        prefs.reset();
        testsupport::HeadlessGraphics::Teardown();
    }
    // One page as the engine closes it at the end of a page wait.
    void Page(const std::string& speaker, const std::vector<std::string>& lines) {
        for (size_t i = 0; i < lines.size(); ++i) game.textLog.AddLine(static_cast<int>(i), Line(lines[i]));
        game.textLog.SetSpeaker(speaker);
        game.textLog.ClosePage(static_cast<int>(lines.size()));
        game.textLog.ClearTextLog();
    }
    static void Frames(int n) {
        for (int i = 0; i < n; ++i) platform::SceneManager::Instance().Frame(1.0f / 60);
    }
    void Open() {
        log->StartTextLog([this] { events.push_back("closed"); }, [this] { events.push_back("closing"); });
    }
    int FramesUntilEnabled() {
        int n = 0;
        while (!log->IsEnabled() && n < 200) {
            Frames(1);
            ++n;
        }
        return n;
    }
    MsgCtrl* LineCtrl(int c) { return log->msgLines[static_cast<size_t>(c)].Get(); }
    float LineY(int c) { return LineCtrl(c)->offsetY; }
    platform::Text* Plate(int slot) { return log->namePlates[static_cast<size_t>(slot)].Get(); }
    Common::PadStatus& Pad() { return Common::Pad::Instance()->GetPadStatus(); }
    // One input step with the given buttons held and triggered.
    void Step(uint32_t hold, uint32_t trigger = 0) {
        Frames(1);
        Pad().hold = hold;
        Pad().trigger = trigger;
        Pad().y = 0;
        log->Exec();
    }

    std::unique_ptr<testsupport::PrefsTestEnv> prefs;
    LocalEngineServices services;
    AdvGame game;
    platform::SceneObject* canvas = nullptr;
    Window* log = nullptr;
    std::vector<std::string> events;
};

} // namespace Adv
