#pragma once
// The bonus area on a stepped headless frame loop with the game's real
// registrations, templates, pictures and sounds: a fresh preference folder,
// the sound player on five audio sources of its own (so the effects and
// music a screen plays can be read back), keys and pointer fed into the
// platform input at the start of each frame, and screenshots into
// <build>/screenshots/pass_*.png.
#include "common/input/Pad.h"
#include "common/prefs/PlayerPrefsWrapper.h"
#include "common/resources/ManagedResources.h"
#include "common/sound/SoundSystemManager.h"
#include "frontend/GameSetup.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Log.h"
#include "platform/input/Input.h"
#include "platform/render/SceneRenderer.h"
#include "platform/scene/SceneManager.h"
#include "platform/scene/SceneObject.h"
#include "platform/template/Template.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RectTransform.h"
#include "support/HeadlessGraphics.h"
#include "support/PrefsTestEnv.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace passtest {

class PassTest : public ::testing::Test {
protected:
    void SetUp() override {
        testsupport::HeadlessGraphics::Setup();
        prefs = std::make_unique<testsupport::PrefsTestEnv>();
        platform::Input::Reset();
        GameSetup::RegisterGameTypes();
        GameSetup::RegisterGameScenes();
        // The input object lives from start-up on, as in the game.
        Common::Pad::Instance();
        Common::SoundSystemManager::instance().ResetForTests();
        platform::SceneObject* audio = platform::SceneObject::Create("TestAudio");
        audio->DontDestroyOnLoad();
        for (auto*& s : sources) s = platform::SceneObject::Create("Source", audio)->AddComponent<platform::AudioSource>();
        Common::SoundSystemManager::instance().SetSoundObject(sources[0], sources[1], sources[2], sources[3],
                                                              sources[4]);
    }
    void TearDown() override {
        Common::SoundSystemManager::instance().ResetForTests();
        platform::Input::Reset();
        testsupport::HeadlessGraphics::Teardown();
        prefs.reset();
    }

    void Frame() {
        ++frame;
        platform::SceneManager::Instance().Frame(1.0f / 60);
        platform::Input::BeginFrame();
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) Frame();
    }
    // Keys down together for one frame, then up.
    void Keys(std::initializer_list<platform::KeyCode> keys) {
        for (platform::KeyCode k : keys) platform::Input::InjectKey(k, true);
        Frame();
        for (platform::KeyCode k : keys) platform::Input::InjectKey(k, false);
        Frame();
    }
    void Key(platform::KeyCode k) { Keys({k}); }
    // Layout position, y down from the top-left corner.
    void Hover(float x, float y) {
        platform::Input::InjectMousePosition({x, y});
        Frame();
    }
    void Tap(float x, float y) {
        Hover(x, y);
        platform::Input::InjectMouseButton(0, true);
        Frame();
        platform::Input::InjectMouseButton(0, false);
        Frame();
    }
    // The centre of an object on the screen, as the pointer addresses it.
    static platform::Vec2 ScreenCentre(platform::SceneObject* o) {
        platform::RectTransform* rt = platform::RectTransform::Of(o);
        rt->Refresh();
        const platform::Rect r = rt->rect();
        const platform::Vec2 c = rt->ToCanvasMatrix().Apply({r.x + r.w / 2, r.y + r.h / 2});
        return {PointerX(c.x), PointerY(c.y)};
    }
    void TapObject(platform::SceneObject* o) {
        const platform::Vec2 p = ScreenCentre(o);
        Tap(p.x, p.y);
    }
    void HoverObject(platform::SceneObject* o) {
        const platform::Vec2 p = ScreenCentre(o);
        Hover(p.x, p.y);
    }
    // Centre-origin layout position (y up) to the pointer's.
    static float PointerX(float x) { return 960 + x; }
    static float PointerY(float y) { return 540 - y; }

    template <class Pred>
    bool Until(Pred p, int limit = 240) {
        for (int i = 0; i < limit && !p(); ++i) Frame();
        return p();
    }

    // The system effect last played, read once: 0 when none played since
    // the last read.
    int TakeSE() {
        platform::AudioSource* s = sources[2];
        if (!s->isPlaying()) return 0;
        int no = 0;
        for (int n = 1; n <= 3; ++n)
            if (s->clip() && s->clip() == Common::ManagedResources::Load<platform::AudioClip>(SeName(n))) no = n;
        s->Stop();
        return no;
    }
    static std::string SeName(int n) { return "Sound/SE/SE0" + std::to_string(n); }
    platform::AudioSource* Music() const { return sources[0]; }

    // A screen-space canvas to build screens under, as the scene has one.
    platform::SceneObject* MakeCanvas() {
        platform::SceneObject* c = platform::SceneObject::Create("Canvas");
        c->AddComponent<platform::RectTransform>();
        c->AddComponent<platform::Canvas>();
        return c;
    }

    void Shot(const std::string& name) {
        namespace fs = std::filesystem;
        const fs::path dir = fs::path(ADV_BUILD_DIR) / "screenshots";
        fs::create_directories(dir);
        auto& r = platform::SceneRenderer::Instance();
        r.ForceRedraw();
        r.Render();
        EXPECT_TRUE(r.SaveScreenshot((dir / ("pass_" + name + ".png")).string())) << name;
    }

    static float Alpha(platform::Component* c) {
        auto* g = c ? c->gameObject()->GetComponent<platform::CanvasGroup>() : nullptr;
        return g ? g->alpha() : -1.0f;
    }

    std::unique_ptr<testsupport::PrefsTestEnv> prefs;
    platform::AudioSource* sources[5] = {};
    int frame = 0;
};

} // namespace passtest
