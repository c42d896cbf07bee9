/*
 * Runs front-end screens one frame at a time and notes which sound effects they load. SetUp puts a
 * recording backend under the resource loader, and that backend writes into the fixture's sounds,
 * stamped with its frame counter. The input helpers inject a state and, apart from Press, step
 * frames so that the screen can react. TakeSounds then drains the record for the test to compare.
 */
#include "support/ScreenSoundTest.h"

#include "common/input/Pad.h"
#include "common/prefs/PlayerPrefsWrapper.h"
#include "common/resources/ManagedResources.h"
#include "common/resources/PlatformResourceBackend.h"
#include "common/sound/SoundSystemManager.h"
#include "frontend/GameSetup.h"
#include "platform/audio/AudioSource.h"
#include "platform/input/Input.h"
#include "platform/render/SceneRenderer.h"
#include "platform/scene/SceneManager.h"
#include "platform/scene/SceneObject.h"
#include "support/HeadlessGraphics.h"

#include <cstdlib>
#include <filesystem>

namespace testsupport {
namespace {

// The game's own resolver that also notes every sound effect asked for.
class RecordingBackend : public Common::PlatformResourceBackend {
public:
    // Both pointers lead to members of the fixture and are not owned, so the fixture has to
    // outlive each load made through this backend.
    RecordingBackend(std::vector<ScreenSoundTest::Sound>* sounds, const int* frame) : sounds_(sounds), frame_(frame) {}
    std::shared_ptr<platform::Asset> LoadBuiltIn(const std::string& path, std::type_index kind) override {
        static const std::string prefix = "Sound/SE/SE";
        // The path must begin with the prefix, and atoi reads the digits after it:
        // "Sound/SE/SE012" is noted as 12. The note is made before the load, so it does not depend
        // on the load's result.
        if (path.rfind(prefix, 0) == 0) sounds_->push_back({std::atoi(path.c_str() + prefix.size()), *frame_});
        return PlatformResourceBackend::LoadBuiltIn(path, kind);
    }

private:
    std::vector<ScreenSoundTest::Sound>* sounds_;
    const int* frame_;
};

} // namespace

void ScreenSoundTest::SetUp() {
    prefs = std::make_unique<PrefsTestEnv>();
    HeadlessGraphics::Setup();
    platform::Input::Reset();
    GameSetup::RegisterGameTypes();
    Common::ManagedResources::ResetForTests();
    Common::ManagedResources::SetBackend(std::make_unique<RecordingBackend>(&sounds, &frame));
    Common::SoundSystemManager::instance().ResetForTests();
    auto* root = platform::SceneObject::Create("Sound");
    root->DontDestroyOnLoad();
    platform::AudioSource* channels[5];
    for (auto*& c : channels) c = platform::SceneObject::Create("channel", root)->AddComponent<platform::AudioSource>();
    bgm = channels[0];
    Common::SoundSystemManager::instance().SetSoundObject(channels[0], channels[1], channels[2], channels[3],
                                                           channels[4]);
    // The game makes the pad in its first scene, long before any screen reads it.
    Common::Pad::Instance();
    // Lets the new objects run once, and the clear below drops what that frame loaded. The counter
    // is not reset, so it stands at 1 when the test body begins and the first frame stepped there
    // is 2.
    Frame();
    sounds.clear();
}

// prefs is released last, so it still exists while the sound player, resources, input and graphics
// are reset.
void ScreenSoundTest::TearDown() {
    Common::SoundSystemManager::instance().ResetForTests();
    Common::ManagedResources::ResetForTests();
    platform::Input::Reset();
    HeadlessGraphics::Teardown();
    prefs.reset();
}

// The counter goes up first, so a sound loaded during the scene update carries this frame's
// number. Input moves on only after the update, which lets the update see what was injected before
// the call.
void ScreenSoundTest::Frame() {
    ++frame;
    platform::SceneManager::Instance().Frame(1.0f / 60);
    platform::Input::BeginFrame();
}

void ScreenSoundTest::Frames(int n) {
    for (int i = 0; i < n; ++i) Frame();
}

// Steps no frame itself: the caller runs Frame to let the screen see the change, and must inject
// the release too.
void ScreenSoundTest::Press(platform::KeyCode key, bool down) { platform::Input::InjectKey(key, down); }

void ScreenSoundTest::Key(platform::KeyCode key) {
    platform::Input::InjectKey(key, true);
    Frame();
    platform::Input::InjectKey(key, false);
    Frame();
}

void ScreenSoundTest::MouseTo(float x, float y) {
    platform::Input::InjectMousePosition({x, y});
    Frame();
}

// The pointer gets a frame of its own before the button goes down, so the screen can first notice
// what lies under it. A tap takes three frames in all.
void ScreenSoundTest::Tap(float x, float y) {
    platform::Input::InjectMousePosition({x, y});
    Frame();
    platform::Input::InjectMouseButton(0, true);
    Frame();
    platform::Input::InjectMouseButton(0, false);
    Frame();
}

// Returns the numbers in load order with duplicates kept. The frame stamps are lost here, so a
// test about timing reads sounds before calling this.
std::vector<int> ScreenSoundTest::TakeSounds() {
    std::vector<int> out;
    for (const Sound& s : sounds) out.push_back(s.no);
    sounds.clear();
    return out;
}

bool ScreenSoundTest::Logged(const std::string& part) const { return prefs->AllLog().find(part) != std::string::npos; }

void ScreenSoundTest::Shot(const std::string& name) {
    namespace fs = std::filesystem;
    const fs::path dir = fs::path(ADV_BUILD_DIR) / "screenshots";
    fs::create_directories(dir);
    auto& r = platform::SceneRenderer::Instance();
    r.ForceRedraw();
    r.Render();
    // A failed save marks the test as failed but lets it continue, with the picture's name in the
    // message.
    EXPECT_TRUE(r.SaveScreenshot((dir / (name + ".png")).string())) << name;
}

} // namespace testsupport
