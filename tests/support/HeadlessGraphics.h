#pragma once
// A software drawing device of the given size for UI and render tests, the
// built assets as the program's, a fresh scene and the frame renderer
// installed; and reading back what was drawn.
#include "platform/core/Math.h"

#include <cstdint>
#include <vector>

namespace testsupport {

class HeadlessGraphics {
public:
    // Makes (or remakes, when the size differs) the device and resets the
    // scene manager.
    static void Setup(int width = 1920, int height = 1080);
    static void Teardown();

    // The output as straight RGBA, read now.
    static std::vector<uint8_t> ReadOutput(int& width, int& height);
    // One pixel of the last ReadOutput / Snapshot.
    static void Snapshot();
    static platform::Color Pixel(int x, int y);
    // 0..255 per channel.
    static void PixelBytes(int x, int y, uint8_t out[4]);
    // Pixels in a rectangle whose red, green and blue all reach the level.
    static int CountBright(int x0, int y0, int x1, int y1, int level = 128);

private:
    static std::vector<uint8_t> pixels_;
    static int width_, height_;
};

} // namespace testsupport
