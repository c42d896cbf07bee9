#include "platform/render/RenderTexture.h"

#include "platform/backend/SdlGraphics.h"

#include <algorithm>

namespace platform {

RenderTexture::RenderTexture(int width, int height) {
    // Bounded so that a bad value cannot ask the device for a huge target.
    width_ = std::clamp(width, 1, 8192);
    height_ = std::clamp(height, 1, 8192);
}

GpuTexture* RenderTexture::gpu() {
    SdlGraphics* g = SdlGraphics::Instance();
    if (!g) return nullptr;
    if (!gpu_ || !gpu_->valid()) {
        gpu_ = g->CreateTarget(width_, height_, linear_);
        fresh_ = true;
    }
    return gpu_.get();
}

} // namespace platform
