// The frame's tween step over many running tweens, and a burst of new ones.
#include "platform/scene/SceneManager.h"
#include "platform/tween/Tween.h"

#include <benchmark/benchmark.h>

#include <vector>

using namespace platform;

namespace {

void BM_StepOf1000RunningTweens(benchmark::State& state) {
    SceneManager::Instance().Reset();
    float sink = 0;
    TweenOptions move;
    move.time = 1e6f; // never ends during the run
    move.ease = EaseType::EaseInOutSine;
    TweenOptions value = move;
    value.onUpdate = [&sink](float v) { sink += v; };
    for (int i = 0; i < 500; ++i) {
        SceneObject* o = SceneObject::Create("o");
        Tween::MoveTo(o, {100, 50, 0}, move);
        Tween::ValueTo(o, 0, 1, value);
    }
    // Whole frames (500 objects without components cost next to nothing
    // besides the tweens): a tween steps from the frame after its creation.
    SceneManager::Instance().Frame(1.0f / 60);
    for (auto _ : state) SceneManager::Instance().Frame(1.0f / 60);
    benchmark::DoNotOptimize(sink);
    state.counters["tweens"] = static_cast<double>(Tween::Count());
    SceneManager::Instance().Reset();
}
BENCHMARK(BM_StepOf1000RunningTweens)->Unit(benchmark::kMicrosecond);

// 200 plates each get a new move that replaces the running one, in one frame.
void BM_Replace200MovesInOneFrame(benchmark::State& state) {
    SceneManager::Instance().Reset();
    std::vector<SceneObject*> plates;
    for (int i = 0; i < 200; ++i) plates.push_back(SceneObject::Create("plate"));
    TweenOptions o;
    o.time = 0.5f;
    o.ease = EaseType::EaseOutSine;
    for (SceneObject* p : plates) Tween::MoveAxisTo(p, TweenAxis::X, 600, o);
    SceneManager::Instance().Frame(1.0f / 60);
    float x = 0;
    for (auto _ : state) {
        x = x == 0 ? -600 : 0;
        for (SceneObject* p : plates) Tween::MoveAxisTo(p, TweenAxis::X, x, o);
        SceneManager::Instance().Frame(1.0f / 60);
    }
    state.counters["tweens"] = static_cast<double>(Tween::Count());
    SceneManager::Instance().Reset();
}
BENCHMARK(BM_Replace200MovesInOneFrame)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
