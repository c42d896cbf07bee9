#pragma once
// A texture that cameras draw into and raw images show (1920 x 1080 unless
// made otherwise). The device target is made on first use.
#include "platform/render/DamageRegions.h"
#include "platform/render/Texture.h"

#include <cstdint>
#include <vector>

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
        drawnCalls_.clear();
        drawnSetup_ = drawnContents_ = 0;
    }
    // The same, with the calls it drew, a key of everything else that
    // decided its pixels (clear colour, size) and the device texture's
    // contents after them, so that the next drawing can redo only what
    // changed.
    void MarkDrawn(uint64_t key, std::vector<DamageRegions::Drawn> calls, uint64_t setup, uint64_t contents) {
        MarkDrawn(key);
        drawnCalls_ = std::move(calls);
        drawnSetup_ = setup;
        drawnContents_ = contents;
    }
    const std::vector<DamageRegions::Drawn>& drawnCalls() const { return drawnCalls_; }
    uint64_t drawnSetup() const { return drawnSetup_; }
    uint64_t drawnContents() const { return drawnContents_; }

private:
    bool fresh_ = true;
    uint64_t drawnKey_ = 0;
    std::vector<DamageRegions::Drawn> drawnCalls_;
    uint64_t drawnSetup_ = 0, drawnContents_ = 0;
};

} // namespace platform
