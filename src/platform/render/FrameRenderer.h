#pragma once
// What the frame loop needs of rendering: draw the frame (skipping it when
// nothing visible changed) and save the last drawn frame as a PNG. The
// render module installs the one implementation at start-up.
#include "platform/backend/SdlGraphics.h"

#include <string>
#include <vector>

namespace platform {

class FrameRenderer {
public:
    virtual ~FrameRenderer() = default;
    // Draws the shown scene into the back buffer; returns false when the
    // frame was skipped because nothing changed since the last one.
    virtual bool Render() = 0;
    // Writes the current frame (always 1920 x 1080 headless) to a PNG file.
    virtual bool SaveScreenshot(const std::string& pngPath) = 0;
    // The parts of the output the last drawn frame changed; null: all of it.
    virtual const std::vector<PixelRect>* DrawnRegions() const { return nullptr; }
    // The next frame is drawn whole, whether or not anything changed (the
    // window's pixels were lost).
    virtual void ForceRedraw() = 0;

    static void Install(FrameRenderer* renderer) { installed_ = renderer; }
    static FrameRenderer* Installed() { return installed_; }

private:
    static inline FrameRenderer* installed_ = nullptr;
};

} // namespace platform
