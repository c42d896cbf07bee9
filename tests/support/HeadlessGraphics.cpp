/*
 * Prepares the global drawing device and scene for a test, then answers questions about pixels
 * from a stored copy of the output. Setup comes first, the test draws, and Snapshot refreshes the
 * copy that Pixel, PixelBytes and CountBright read. ReadOutput returns its own buffer and leaves
 * that copy alone.
 */
#include "support/HeadlessGraphics.h"

#include "platform/backend/SdlGraphics.h"
#include "platform/core/Paths.h"
#include "platform/render/SceneRenderer.h"
#include "platform/scene/SceneManager.h"

#include <algorithm>

namespace testsupport {

std::vector<uint8_t> HeadlessGraphics::pixels_;
int HeadlessGraphics::width_ = 0;
int HeadlessGraphics::height_ = 0;

void HeadlessGraphics::Setup(int width, int height) {
    platform::Paths::SetAssetsDir(std::string(ADV_BUILD_DIR) + "/assets");
    platform::SdlGraphics* g = platform::SdlGraphics::Instance();
    // A device of the right size is reused from one test to the next.
    if (!g || g->outputWidth() != width || g->outputHeight() != height)
        platform::SdlGraphics::CreateHeadless(width, height);
    platform::SceneManager::Instance().Reset();
    platform::SceneRenderer::Install();
}

void HeadlessGraphics::Teardown() { platform::SceneManager::Instance().Reset(); }

std::vector<uint8_t> HeadlessGraphics::ReadOutput(int& width, int& height) {
    std::vector<uint8_t> px;
    // Without a device the result is empty and 0 by 0, so after Snapshot every pixel lookup is out
    // of range and gives zeros.
    width = height = 0;
    if (auto* g = platform::SdlGraphics::Instance()) {
        g->SetTarget(nullptr);
        g->ReadPixels(px, width, height);
    }
    return px;
}

void HeadlessGraphics::Snapshot() { pixels_ = ReadOutput(width_, height_); }

void HeadlessGraphics::PixelBytes(int x, int y, uint8_t out[4]) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) {
        out[0] = out[1] = out[2] = out[3] = 0;
        return;
    }
    // Four bytes per pixel, row by row: at width 1920, pixel (10, 2) starts at (3840 + 10) * 4 =
    // 15400.
    const uint8_t* p = pixels_.data() + (static_cast<size_t>(y) * width_ + x) * 4;
    std::copy(p, p + 4, out);
}

platform::Color HeadlessGraphics::Pixel(int x, int y) {
    uint8_t b[4];
    PixelBytes(x, y, b);
    return {b[0] / 255.0f, b[1] / 255.0f, b[2] / 255.0f, b[3] / 255.0f};
}

int HeadlessGraphics::CountBright(int x0, int y0, int x1, int y1, int level) {
    int n = 0;
    // The right and bottom edges are excluded, and parts outside the picture are cut off: x from
    // -5 to 10 visits columns 0 to 9.
    for (int y = std::max(0, y0); y < std::min(height_, y1); ++y)
        for (int x = std::max(0, x0); x < std::min(width_, x1); ++x) {
            uint8_t b[4];
            PixelBytes(x, y, b);
            if (b[0] >= level && b[1] >= level && b[2] >= level) ++n;
        }
    return n;
}

} // namespace testsupport
