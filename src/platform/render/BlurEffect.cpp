/*
 * Blurs a camera's scratch picture by drawing it down through a chain of halved targets and back
 * up again. Scratch must run before Blur with the same size, since it makes the texture that Blur
 * reads and overwrites. The smaller levels are kept between calls.
 */
#include "platform/render/BlurEffect.h"

#include "platform/backend/SdlGraphics.h"
#include "platform/scene/SceneManager.h"

#include <algorithm>

namespace platform {

// Textures and the drawn key are left out, so a copy starts fresh and makes its own targets.
BlurEffect::BlurEffect(const BlurEffect& other)
    : Cloneable<BlurEffect>(other), iterations_(other.iterations_), shader_(other.shader_) {}

BlurEffect::~BlurEffect() = default;

void BlurEffect::SetIterations(int n) {
    n = std::clamp(n, 0, kMaxIterations);
    if (iterations_ == n) return;
    iterations_ = n;
    SceneManager::Instance().Invalidate();
}

void BlurEffect::OnEnable() { SceneManager::Instance().Invalidate(); }
void BlurEffect::OnDisable() { SceneManager::Instance().Invalidate(); }

GpuTexture* BlurEffect::Scratch(int width, int height) {
    SdlGraphics* g = SdlGraphics::Instance();
    if (!g) return nullptr;
    if (!scratch_ || !scratch_->valid() || scratch_->width() != width || scratch_->height() != height) {
        scratch_ = g->CreateTarget(width, height, true);
        levels_.clear();
        fresh_ = true;
    }
    return scratch_.get();
}

GpuTexture* BlurEffect::Blur(int width, int height) {
    SdlGraphics* g = SdlGraphics::Instance();
    if (!g || !scratch_) return scratch_.get();
    int n = std::clamp(iterations_, 0, kMaxIterations);
    // Each level halves the size; a level below a few pixels adds nothing.
    std::vector<GpuTexture*> chain{scratch_.get()};
    int w = width, h = height;
    // 100 x 40 with n = 6 gives 50 x 20, 25 x 10 and 12 x 5, then stops because 5 is under 8.
    for (int i = 0; i < n && w >= 8 && h >= 8; ++i) {
        w /= 2;
        h /= 2;
        if (levels_.size() <= static_cast<size_t>(i)) levels_.push_back(nullptr);
        auto& lvl = levels_[static_cast<size_t>(i)];
        if (!lvl || !lvl->valid() || lvl->width() != w || lvl->height() != h) lvl = g->CreateTarget(w, h, true);
        if (!lvl) break;
        chain.push_back(lvl.get());
    }
    for (size_t i = 1; i < chain.size(); ++i) {
        g->SetTarget(chain[i]);
        g->Blit(chain[i - 1], false);
    }
    // Each step up overwrites the next larger level, so the result ends in chain[0], the scratch
    // target itself.
    for (size_t i = chain.size() - 1; i > 0; --i) {
        g->SetTarget(chain[i - 1]);
        g->Blit(chain[i], false);
    }
    return scratch_.get();
}

} // namespace platform
