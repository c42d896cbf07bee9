#pragma once
// The unit the drawing goals are counted in: one copy of an opaque 1920 x
// 1080 picture onto a 1920 x 1080 headless screen through the software
// device. Each benchmark program with a drawing goal registers it, so that
// its figures and the unit come from the same run.
#include "platform/backend/SdlGraphics.h"
#include "platform/render/Texture.h"
#include "platform/scene/SceneManager.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>
#include <vector>

namespace benchunit {

// Colour varying across and down, every pixel opaque.
inline std::shared_ptr<platform::Texture> OpaquePicture(int w, int h) {
    std::vector<uint8_t> px(static_cast<size_t>(w) * h * 4);
    for (size_t i = 0; i < px.size(); i += 4) {
        px[i] = static_cast<uint8_t>(i / 4 % 1920 / 8);
        px[i + 1] = static_cast<uint8_t>(i / 4 / 1920 / 5);
        px[i + 2] = static_cast<uint8_t>((i / 4) % 251);
        px[i + 3] = 255;
    }
    return platform::Texture::FromPixels(w, h, std::move(px));
}

inline void BM_FullScreenCopy(benchmark::State& state) {
    using namespace platform;
    SdlGraphics::CreateHeadless(1920, 1080);
    auto picture = OpaquePicture(1920, 1080);
    SdlGraphics* g = SdlGraphics::Instance();
    GpuTexture* t = picture->gpu();
    g->SetTarget(nullptr);
    // The copy is owed until something must see it; settling it writes it.
    for (auto _ : state) {
        g->DrawRect(t, {0, 0, 1920, 1080}, {0, 0, 1920, 1080}, 0, {1, 1, 1, 1});
        g->Settle();
    }
    SceneManager::Instance().Reset();
}

BENCHMARK(BM_FullScreenCopy)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

} // namespace benchunit
