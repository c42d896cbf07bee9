#pragma once
// A texture that cameras draw into and raw images show (1920 x 1080 unless
// made otherwise). The device target is made on first use.
#include "platform/render/Texture.h"

namespace platform {

class RenderTexture : public Texture {
public:
    RenderTexture(int width = 1920, int height = 1080);
    int width() const override { return width_; }
    int height() const override { return height_; }
    GpuTexture* gpu() override;
    // Whether the device target was just made (its contents undefined).
    bool fresh() const { return fresh_; }
    void MarkDrawn() { fresh_ = false; }

private:
    bool fresh_ = true;
};

} // namespace platform
