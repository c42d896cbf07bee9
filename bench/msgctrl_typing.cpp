// The typewriter control's per-frame cost while a full page types out: 13
// lines of 40 characters from the character table, with colour and size
// codes, at the slowest and the quickest text speed. One iteration is one
// frame's Exec (the step and the rebuilt markup); the budget is 0.05 ms.
#include "adv/engine/AdvGame.h"
#include "adv/engine/services/EngineServices.h"
#include "adv/stage/MsgCtrl.h"
#include "platform/core/Log.h"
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
    platform::SceneManager::Instance().Reset();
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
    for (auto _ : state) {
        if (!ctrl->IsBusy()) {
            state.PauseTiming();
            start();
            state.ResumeTiming();
        }
        ctrl->Exec();
        benchmark::DoNotOptimize(ctrl->MainText().data());
    }
    platform::SceneManager::Instance().Reset();
}

} // namespace

BENCHMARK(TypePage)->Arg(0)->Arg(10)->Unit(benchmark::kMicrosecond);
BENCHMARK_MAIN();
