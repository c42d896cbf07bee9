#pragma once
// A texture that cameras draw into and raw images show (1920 x 1080 unless
// made otherwise). The device target is made on first use.
#include "platform/render/Texture.h"

#include <cstdint>

namespace platform {

class RenderTexture : public Texture {
public:
    RenderTexture(int width = 1920, int height = 1080);
    int width() const override { return width_; }
    int height() const override { return height_; }
    GpuTexture* gpu() override;
    // Whether the device target was just made (its contents undefined).
    bool fresh() const { return fresh_; }
    // The key of what its camera drew into it last (see CameraPass).
    uint64_t drawnKey() const { return drawnKey_; }
    void MarkDrawn(uint64_t key) {
        drawnKey_ = key;
        fresh_ = false;
    }

private:
    bool fresh_ = true;
    uint64_t drawnKey_ = 0;
};

} // namespace platform
