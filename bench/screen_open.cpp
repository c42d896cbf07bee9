// Opening a screen as the game does, on the game's own templates and types,
// headless: the screen's own Create (its template loaded from the cache,
// instantiated and set up through the screen kit), then the frames of its
// opening (30 frames of logic, its fade included), then the screen is
// destroyed. One run per screen: the system menu's confirmation, the help,
// the save screen, the title menu, the bonus menu, the password keyboard
// and the password list.
#include "adv/screens/confirm/GoTopCtrl.h"
#include "adv/screens/help/HelpCtrl.h"
#include "adv/screens/saveload/SaveLoadCtrl.h"
#include "frontend/GameSetup.h"
#include "frontend/pass/PassMenuCtrl.h"
#include "frontend/password/KBCtrl.h"
#include "frontend/password/PassListCtrl.h"
#include "frontend/title/TopMenuCtrl.h"
#include "platform/backend/SdlGraphics.h"
#include "platform/core/Log.h"
#include "platform/core/Paths.h"
#include "platform/render/SceneRenderer.h"
#include "platform/resources/Resources.h"
#include "platform/scene/SceneManager.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/Canvas.h"

#include <benchmark/benchmark.h>

#include <string>

namespace {

constexpr int kOpeningFrames = 30;

struct ScreenCase {
    const char* name;
    platform::Component* (*create)(platform::SceneObject* parent);
};

const ScreenCase kScreens[] = {
    {"GoTopCtrl", [](platform::SceneObject* p) -> platform::Component* { return Adv::GoTopCtrl::Create(p); }},
    {"HelpCtrl", [](platform::SceneObject* p) -> platform::Component* { return HelpCtrl::Create(p); }},
    {"SaveLoadCtrl", [](platform::SceneObject* p) -> platform::Component* { return Adv::SaveLoadCtrl::Create(p); }},
    {"TopMenuCtrl", [](platform::SceneObject* p) -> platform::Component* { return TopMenuCtrl::Create(p); }},
    {"PassMenuCtrl", [](platform::SceneObject* p) -> platform::Component* { return PassMenuCtrl::Create(p); }},
    {"KBCtrl", [](platform::SceneObject* p) -> platform::Component* { return Password::KBCtrl::Create(p); }},
    {"PassListCtrl",
     [](platform::SceneObject* p) -> platform::Component* { return Password::PassListCtrl::Create(p); }},
};

void BM_OpenScreen(benchmark::State& state) {
    platform::Log::SetLevel(platform::LogLevel::Error);
    platform::Paths::SetAssetsDir(std::string(ADV_BUILD_DIR) + "/assets");
    if (!platform::SdlGraphics::Instance()) platform::SdlGraphics::CreateHeadless(1920, 1080);
    platform::SceneManager& scenes = platform::SceneManager::Instance();
    scenes.Reset();
    platform::Resources::ClearCache();
    platform::SceneRenderer::Install();
    GameSetup::RegisterGameTypes();
    const ScreenCase& screen = kScreens[state.range(0)];
    state.SetLabel(screen.name);
    platform::SceneObject* canvas = platform::SceneObject::Create("Canvas");
    canvas->AddComponent<platform::Canvas>();
    for (auto _ : state) {
        platform::Component* c = screen.create(canvas);
        if (!c) {
            state.SkipWithError("the screen was not made");
            break;
        }
        for (int f = 0; f < kOpeningFrames; ++f) scenes.Frame(1.0f / 60.0f);
        state.PauseTiming();
        platform::SceneObject::DestroyImmediate(c->gameObject());
        scenes.Frame(1.0f / 60.0f);
        state.ResumeTiming();
    }
    scenes.Reset();
}
BENCHMARK(BM_OpenScreen)->DenseRange(0, 6)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
