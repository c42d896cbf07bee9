#pragma once
// Blur of a camera's output: the camera draws into a scratch target, which
// is shrunk by half once per iteration (linear filtering averages each
// 2 x 2 block) and stretched back up; the result replaces or covers what is
// in the camera's target. Iterations 0 to 6; 0 leaves the picture as it is.
#include "platform/scene/Component.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace platform {

class GpuTexture;

class BlurEffect : public Cloneable<BlurEffect> {
public:
    static constexpr int kMaxIterations = 6;

    BlurEffect() = default;
    BlurEffect(const BlurEffect& other);
    ~BlurEffect() override;
    const char* TypeName() const override { return "BlurEffect"; }

    int iterations() const { return iterations_; }
    void SetIterations(int n);
    // The shader name callers give; kept for them, the blur is the same.
    const std::string& shaderName() const { return shader_; }
    void SetShaderName(std::string s) { shader_ = std::move(s); }

    // The target the camera draws into (made or resized as needed).
    GpuTexture* Scratch(int width, int height);
    // Blurs the scratch target; returns the texture holding the result.
    GpuTexture* Blur(int width, int height);
    // The last result (null before the first).
    GpuTexture* Result() const { return scratch_.get(); }
    // What its camera drew last time, kept so that an unchanged picture is
    // not blurred again; fresh once the scratch target was made anew.
    uint64_t drawnKey() const { return drawnKey_; }
    bool fresh() const { return fresh_; }
    void MarkDrawn(uint64_t key) {
        drawnKey_ = key;
        fresh_ = false;
    }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    int iterations_ = 0;
    std::string shader_;
    std::unique_ptr<GpuTexture> scratch_;
    uint64_t drawnKey_ = 0;
    bool fresh_ = true;
    std::vector<std::unique_ptr<GpuTexture>> levels_;
};

} // namespace platform
