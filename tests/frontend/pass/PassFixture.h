#pragma once
// The bonus area on the front-end screens' fixture (the game's types,
// templates, pictures and sounds, a fresh preference folder, the sound
// effects played read back) with its scenes registered, keys pressed
// together, the pointer aimed at objects, and screenshots named pass_*.
#include "common/prefs/PlayerPrefsWrapper.h"
#include "common/sound/SoundSystemManager.h"
#include "frontend/GameSetup.h"
#include "platform/audio/AudioSource.h"
#include "platform/input/Input.h"
#include "platform/scene/SceneManager.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RectTransform.h"
#include "support/ScreenSoundTest.h"

#include <initializer_list>
#include <string>
#include <vector>

namespace passtest {

class PassTest : public testsupport::ScreenSoundTest {
protected:
    void SetUp() override {
        ScreenSoundTest::SetUp();
        GameSetup::RegisterGameScenes();
    }

    // Keys down together for one frame, then up.
    void Keys(std::initializer_list<platform::KeyCode> keys) {
        for (platform::KeyCode k : keys) Press(k, true);
        Frame();
        for (platform::KeyCode k : keys) Press(k, false);
        Frame();
    }
    void Hover(float x, float y) { MouseTo(x, y); }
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

    // The sound effect started last since the last call, 0 for none.
    int TakeSE() {
        const std::vector<int> all = TakeSounds();
        return all.empty() ? 0 : all.back();
    }
    platform::AudioSource* Music() const { return bgm; }

    // A screen-space canvas to build screens under, as the scene has one.
    platform::SceneObject* MakeCanvas() {
        platform::SceneObject* c = platform::SceneObject::Create("Canvas");
        c->AddComponent<platform::RectTransform>();
        c->AddComponent<platform::Canvas>();
        return c;
    }

    void Shot(const std::string& name) { ScreenSoundTest::Shot("pass_" + name); }

    static float Alpha(platform::Component* c) {
        auto* g = c ? c->gameObject()->GetComponent<platform::CanvasGroup>() : nullptr;
        return g ? g->alpha() : -1.0f;
    }
};

} // namespace passtest
