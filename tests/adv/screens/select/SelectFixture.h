#pragma once
// The stage from its real template with the selection screens' factory
// installed, driven the way the engine drives it (CreateSelect, items,
// StartSelect, SelectExec once per frame) with keys and taps fed into the
// platform input at the start of each frame.
#include "adv/engine/AdvGame.h"
#include "adv/stage/screens_api/SelectCtrl.h"
#include "adv/screens/guide/GuideBar.h"
#include "adv/screens/help/HelpCtrl.h"
#include "adv/screens/select/SelectScreenFactory.h"
#include "adv/stage/AdvGraphics.h"
#include "adv/stage/AdvGraphicsTemplateTypes.h"
#include "adv/stage/keys/StageHintBar.h"
#include "platform/core/Log.h"
#include "platform/input/Input.h"
#include "platform/render/SceneRenderer.h"
#include "platform/scene/SceneManager.h"
#include "platform/scene/SceneObject.h"
#include "platform/template/Template.h"
#include "support/HeadlessGraphics.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace Adv {

struct Report {
    std::string what; // "end" or "result"
    int k = 0, ptr = 0, param = 0, cur = 0;
    int frame = 0;
    bool operator==(const Report&) const = default;
};

class SelectTest : public ::testing::Test {
protected:
    void SetUp() override {
        platform::Log::SetSink([this](platform::LogLevel, std::string_view line) { log.emplace_back(line); });
        testsupport::HeadlessGraphics::Setup();
        platform::Input::Reset();
        AdvGraphicsTemplateTypes::RegisterAll();
        GuideBar::RegisterTemplateType();
        HelpCtrl::RegisterTemplateType();
        GuideBar::ConnectToStage();
        SelectScreenFactory::Install();
        auto t = platform::Template::Load(AdvGraphics::TEMPLATE_PATH);
        ASSERT_TRUE(t);
        root = t->Instantiate(nullptr);
        ASSERT_TRUE(root);
        stage = root->GetComponent<AdvGraphics>();
        game = root->GetComponent<AdvGame>();
        ASSERT_TRUE(stage && game);
        Frame();
    }
    void TearDown() override {
        StageHintBar::SetAccessor(nullptr);
        ScreenFactory::SetInstance(nullptr);
        platform::Input::Reset();
        testsupport::HeadlessGraphics::Teardown();
        platform::Log::SetSink(nullptr);
    }

    // One frame: this frame's input, the scene's frame, then the screens'
    // per-frame step as the engine takes it.
    void Frame() {
        ++frame;
        platform::SceneManager::Instance().Frame(1.0f / 60);
        if (runSelectExec) stage->Selection().SelectExec();
        platform::Input::BeginFrame();
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) Frame();
    }
    // A key pressed for one frame.
    void Key(platform::KeyCode key) {
        platform::Input::InjectKey(key, true);
        Frame();
        platform::Input::InjectKey(key, false);
        Frame();
    }
    // A tap at a layout position (y down from the top-left corner).
    void Tap(float x, float y) {
        platform::Input::InjectMousePosition({x, y});
        Frame();
        platform::Input::InjectMouseButton(0, true);
        Frame();
        platform::Input::InjectMouseButton(0, false);
        Frame();
    }
    void Hover(float x, float y) {
        platform::Input::InjectMousePosition({x, y});
        Frame();
    }

    struct Item {
        std::string name;
        int addr, no, key;
    };
    // Creates the screen at level n, waits until it exists, adds the items
    // and starts it; reports are recorded with the frame they came in.
    void Open(int k, int n, const std::vector<Item>& items, const std::string& caption = "") {
        bool ready = false;
        stage->Selection().CreateSelect(k, n, caption, [&ready] { ready = true; });
        for (int i = 0; i < 10 && !ready; ++i) Frame();
        ASSERT_TRUE(ready);
        for (const Item& it : items) stage->Selection().SetSelectItem(n, it.name, it.addr, it.no, it.key, 0, 0);
        stage->Selection().StartSelect(n, [this](int k2, int ptr, int param, int cur) {
            reports.push_back({"result", k2, ptr, param, cur, frame});
        });
    }
    SelectCtrl* Screen(int n) { return stage->selectCtrl[static_cast<size_t>(n)].Get(); }
    // Frames until the level's screen takes input (at most a second).
    void UntilEnabled(int n) {
        for (int i = 0; i < 90 && !(Screen(n) && Screen(n)->IsEnabled()); ++i) Frame();
        ASSERT_TRUE(Screen(n) && Screen(n)->IsEnabled());
    }
    void UntilResult(size_t count = 1) {
        for (int i = 0; i < 120 && results() < count; ++i) Frame();
        ASSERT_GE(results(), count);
    }
    size_t results() const {
        size_t n = 0;
        for (const Report& r : reports) n += r.what == "result";
        return n;
    }
    const Report& LastResult() const {
        for (auto it = reports.rbegin(); it != reports.rend(); ++it)
            if (it->what == "result") return *it;
        return reports.back();
    }
    // Draws the scene into <build>/screenshots/<name>.png.
    static void Shot(const std::string& name) {
        const std::filesystem::path dir = std::filesystem::path(ADV_BUILD_DIR) / "screenshots";
        std::filesystem::create_directories(dir);
        auto& r = platform::SceneRenderer::Instance();
        r.ForceRedraw();
        r.Render();
        EXPECT_TRUE(r.SaveScreenshot((dir / (name + ".png")).string())) << name;
    }
    bool Logged(const std::string& part) const {
        for (const auto& l : log)
            if (l.find(part) != std::string::npos) return true;
        return false;
    }

    platform::SceneObject* root = nullptr;
    AdvGraphics* stage = nullptr;
    AdvGame* game = nullptr;
    std::vector<Report> reports;
    std::vector<std::string> log;
    int frame = 0;
    bool runSelectExec = true;
};

} // namespace Adv
