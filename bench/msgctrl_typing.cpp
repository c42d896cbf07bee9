// The typewriter control's per-frame cost while a full page types out: 13
// lines of 40 characters from the character table, with colour and size
// codes, at the slowest and the quickest text speed, laid out in the game's
// own font as on the stage. One iteration is one frame's Exec (the step,
// the rebuilt markup and its layout); the budget is 0.05 ms. The counters
// give the characters shown per frame and the frames a page takes.
#include "adv/engine/AdvGame.h"
#include "adv/engine/services/EngineServices.h"
#include "adv/stage/MsgCtrl.h"
#include "platform/backend/SdlGraphics.h"
#include "platform/core/Log.h"
#include "platform/core/Paths.h"
#include "platform/render/SceneRenderer.h"
#include "platform/scene/SceneManager.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>
#include <vector>

namespace {

std::vector<std::vector<uint8_t>> Page() {
    std::vector<std::vector<uint8_t>> lines;
    for (int l = 0; l < 13; ++l) {
        std::vector<uint8_t> b;
        for (int c = 0; c < 40; ++c) {
            if (c == 5) b.insert(b.end(), {'%', 'C', static_cast<uint8_t>('1' + l % 9)});
            if (c == 12) b.insert(b.end(), {'%', 'C', '0'});
            if (c == 20 && l % 3 == 0) b.insert(b.end(), {'%', '+'});
            b.push_back(0xC0);
            b.push_back(static_cast<uint8_t>((l * 40 + c) % 64));
        }
        b.push_back(0);
        lines.push_back(std::move(b));
    }
    return lines;
}

void TypePage(benchmark::State& state) {
    platform::Log::SetLevel(platform::LogLevel::Warn);
    // The font and the text layout as the running game has them.
    platform::Paths::SetAssetsDir(std::string(ADV_BUILD_DIR) + "/assets");
    if (!platform::SdlGraphics::Instance()) platform::SdlGraphics::CreateHeadless(1920, 1080);
    platform::SceneManager::Instance().Reset();
    platform::SceneRenderer::Install();
    Adv::LocalEngineServices services;
    services.prefs["text_speed"] = static_cast<int>(state.range(0));
    Adv::AdvGame game;
    game.SetServices(&services);
    for (int i = 0; i < 64; ++i) game.mojiTable.push_back(static_cast<char16_t>(u'あ' + i));
    auto* root = platform::SceneObject::Create("Window");
    Adv::MsgCtrl* ctrl = Adv::MsgCtrl::Create(root, 280, -25, 44, &game);
    const auto page = Page();
    auto start = [&] {
        ctrl->Clear();
        for (const auto& line : page) ctrl->Regist(line);
    };
    start();
    long long frames = 0, pages = 0;
    size_t shown = 0;
    for (auto _ : state) {
        if (!ctrl->IsBusy()) {
            state.PauseTiming();
            start();
            ++pages;
            state.ResumeTiming();
        }
        ctrl->Exec();
        ++frames;
        shown += ctrl->MainText().size();
        benchmark::DoNotOptimize(ctrl->MainText().data());
    }
    state.counters["frames/page"] = pages > 0 ? static_cast<double>(frames) / static_cast<double>(pages) : 0.0;
    state.counters["text bytes/frame"] = frames > 0 ? static_cast<double>(shown) / static_cast<double>(frames) : 0.0;
    platform::SceneManager::Instance().Reset();
}

} // namespace

BENCHMARK(TypePage)->Arg(0)->Arg(10)->Unit(benchmark::kMicrosecond);
BENCHMARK_MAIN();
