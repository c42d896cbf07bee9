#pragma once
// Dialog tests: the built assets and their real templates on a headless
// device, stepped frame by frame at 1/60 s with keys fed into the platform
// input at the start of a frame.
#include "common/dialog/DialogTemplateTypes.h"
#include "common/input/Pad.h"
#include "common/screen/ScreenTemplateTypes.h"
#include "platform/core/Log.h"
#include "platform/input/Input.h"
#include "platform/render/RenderAssets.h"
#include "platform/render/SceneRenderer.h"
#include "platform/scene/SceneManager.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/UiTemplateTypes.h"
#include "support/HeadlessGraphics.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace dialogtest {

class DialogTest : public ::testing::Test {
protected:
    void SetUp() override {
        platform::Log::SetSink([this](platform::LogLevel, std::string_view line) { log.emplace_back(line); });
        testsupport::HeadlessGraphics::Setup();
        platform::Input::Reset();
        platform::RenderAssets::RegisterLoaders();
        platform::UiTemplateTypes::RegisterAll();
        Common::ScreenTemplateTypes::RegisterAll();
        Common::DialogTemplateTypes::RegisterAll();
        // The pad first, so that it reads each frame's keys before the
        // dialogs update.
        Common::Pad::Instance();
    }
    void TearDown() override {
        platform::Input::Reset();
        testsupport::HeadlessGraphics::Teardown();
        platform::Log::SetSink(nullptr);
    }

    void Frame(const std::function<void()>& input = {}) {
        platform::Input::BeginFrame();
        if (input) input();
        platform::SceneManager::Instance().Frame(1.0f / 60);
        ++frame;
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) Frame();
    }
    // The back button held for one frame, then released.
    void Back() {
        Frame([] { platform::Input::InjectKey(platform::KeyCode::Escape, true); });
        Frame([] { platform::Input::InjectKey(platform::KeyCode::Escape, false); });
    }
    // Frames until pred holds (at most n); whether it did.
    bool Until(const std::function<bool()>& pred, int n = 120) {
        for (int i = 0; i < n && !pred(); ++i) Frame();
        return pred();
    }
    bool Logged(const std::string& part) const {
        for (const std::string& l : log)
            if (l.find(part) != std::string::npos) return true;
        return false;
    }
    // A live root object of that name, kept or in the shown scene.
    static platform::SceneObject* FindRoot(const std::string& name) {
        platform::SceneObject* found = nullptr;
        platform::SceneManager::Instance().ForEachRoot([&](platform::SceneObject* o) {
            if (!found && o->name() == name && !o->destroying()) found = o;
        });
        return found;
    }

    // Draws the frame now and keeps it as <build>/screenshots/dialogs_<name>.png
    // and for HeadlessGraphics::Pixel.
    void Shot(const std::string& name) {
        const std::filesystem::path dir = std::filesystem::path(ADV_BUILD_DIR) / "screenshots";
        std::filesystem::create_directories(dir);
        auto& r = platform::SceneRenderer::Instance();
        r.ForceRedraw();
        r.Render();
        EXPECT_TRUE(r.SaveScreenshot((dir / ("dialogs_" + name + ".png")).string())) << name;
        testsupport::HeadlessGraphics::Snapshot();
    }

    std::vector<std::string> log;
    int frame = 0;
};

} // namespace dialogtest
