// Update work of one frame over a populated scene.
#include "platform/scene/SceneManager.h"

#include <benchmark/benchmark.h>

using namespace platform;

namespace {

// One float addition per update, so the figure is mostly the scene's own cost of reaching the
// components.
class Spinner : public Component {
public:
    float angle = 0;

protected:
    void Update() override { angle += 0.5f; }
};

void BM_FrameOver2000Objects1000Components(benchmark::State& state) {
    SceneManager::Instance().Reset();
    // 200 roots of 10 objects each; every second object has a component.
    for (int r = 0; r < 200; ++r) {
        SceneObject* root = SceneObject::Create("root");
        SceneObject* parent = root;
        for (int i = 0; i < 10; ++i) {
            SceneObject* o = i == 0 ? root : SceneObject::Create("node", parent);
            // r * 10 is even, so i alone decides: 0, 2, 4, 6 and 8 give five components per root,
            // 1000 in all.
            if ((r * 10 + i) % 2 == 0) o->AddComponent<Spinner>();
            // Nodes 1 to 3 hang from the root, 4 to 6 from node 3, and 7 to 9 from node 6, making
            // four levels.
            if (i % 3 == 0) parent = o;
        }
    }
    // One untimed frame keeps first-frame work out of the figure.
    SceneManager::Instance().Frame(1.0f / 60);
    for (auto _ : state) SceneManager::Instance().Frame(1.0f / 60);
    // Read before Reset, while the scene is still populated.
    state.counters["components"] = static_cast<double>(SceneManager::Instance().componentCount());
    SceneManager::Instance().Reset();
}
BENCHMARK(BM_FrameOver2000Objects1000Components)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
