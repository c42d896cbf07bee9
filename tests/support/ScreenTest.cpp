/*
 * Steps the scene for screen tests, with a hook between the scene update and the next input frame.
 * Press, Frames and Until all advance through Frame, so a fixture's AfterFrame runs in each of
 * them.
 */
#include "support/ScreenTest.h"

#include "platform/input/Input.h"
#include "platform/render/SceneRenderer.h"
#include "platform/scene/SceneManager.h"

#include <filesystem>

namespace testsupport {

void ScreenTest::Frame() {
    ++frame;
    platform::SceneManager::Instance().Frame(1.0f / 60);
    // Runs before BeginFrame, so the hook still works with the input of the frame just updated.
    AfterFrame();
    platform::Input::BeginFrame();
}

void ScreenTest::Frames(int n) {
    for (int i = 0; i < n; ++i) Frame();
}

void ScreenTest::Press(platform::KeyCode key) {
    platform::Input::InjectKey(key, true);
    Frame();
    platform::Input::InjectKey(key, false);
    Frame();
}

// Tests done() before each frame, so a condition that already holds costs none. It is asked once
// more for the result and must give the same answer twice in a row.
bool ScreenTest::Until(const std::function<bool()>& done, int frames) {
    for (int i = 0; i < frames && !done(); ++i) Frame();
    return done();
}

bool ScreenTest::Shot(const std::string& name) {
    const std::filesystem::path dir = std::filesystem::path(ADV_BUILD_DIR) / "screenshots";
    std::filesystem::create_directories(dir);
    auto& r = platform::SceneRenderer::Instance();
    r.ForceRedraw();
    r.Render();
    return r.SaveScreenshot((dir / (name + ".png")).string());
}

} // namespace testsupport
