#pragma once
// A fixture for the front-end screens and windows: the headless drawing
// device with the built assets, every game type registered, a fresh
// preference folder, the five sound channels handed to the sound player,
// and a record of the sound effects that were started (number and frame),
// taken from the resolver's loads. Input is fed into the platform input at
// the start of each frame.
#include "platform/input/KeyCode.h"
#include "support/PrefsTestEnv.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace platform {
class AudioSource;
}

namespace testsupport {

class ScreenSoundTest : public ::testing::Test {
public:
    struct Sound {
        int no;
        int frame;
        bool operator==(const Sound&) const = default;
    };

protected:
    void SetUp() override;
    void TearDown() override;

    // One frame at 1/60 s, then the next frame's input begins.
    void Frame();
    void Frames(int n);
    // A key pressed for one frame and released in the next.
    void Key(platform::KeyCode key);
    void Press(platform::KeyCode key, bool down);
    void MouseTo(float x, float y);
    // A click at a layout position (y down from the top-left corner).
    void Tap(float x, float y);
    // Frames (at most limit) until done() holds; false when it never did.
    template <class F>
    bool Until(F done, int limit = 240) {
        for (int i = 0; i < limit; ++i) {
            if (done()) return true;
            Frame();
        }
        return done();
    }

    // Sound effects started since the last call, and forget them.
    std::vector<int> TakeSounds();
    bool Logged(const std::string& part) const;
    // Saves the current picture as <build>/screenshots/<name>.png.
    void Shot(const std::string& name);

    std::unique_ptr<PrefsTestEnv> prefs;
    std::vector<Sound> sounds;
    int frame = 0;
    platform::AudioSource* bgm = nullptr;
};

} // namespace testsupport
