// One frame of the stage at 1920 x 1080 drawn headless by the software
// renderer: a background wipe running (main picture, both pictures of the
// pair drawn) and three characters with an expression over it.
// Budget: 12 ms a frame drawn; 0.1 ms for the frame's logic alone. The
// unit of the drawing goals (FullScreenCopy) is measured in the same run.
#include <benchmark/benchmark.h>

#include "FullScreenCopy.h"

#include "adv/engine/tables/InfoList.h"
#include "adv/stage/bg/BgLayer.h"
#include "adv/stage/chara/CharaSlots.h"
#include "adv/stage/effects/PictureHost.h"
#include "common/resources/ManagedResources.h"
#include "platform/backend/SdlGraphics.h"
#include "platform/core/Paths.h"
#include "platform/render/Material.h"
#include "platform/render/SceneRenderer.h"
#include "platform/render/Sprite.h"
#include "platform/render/Texture.h"
#include "platform/scene/Component.h"
#include "platform/scene/SceneManager.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <unistd.h>

namespace {

using namespace platform;

class Owner : public Component {
public:
    const char* TypeName() const override { return "BenchOwner"; }
};

class Host : public Adv::PictureHost {
public:
    std::map<std::pair<int, int>, Image*> bg, ch;
    Owner* owner = nullptr;
    std::shared_ptr<Sprite> blank = Sprite::Whole(Texture::FromPixels(1, 1, std::vector<uint8_t>(4, 0)));
    Image* Picture(Layer l, int n, int w) override {
        auto& m = l == Layer::BG ? bg : ch;
        auto it = m.find({n, w});
        return it == m.end() ? nullptr : it->second;
    }
    std::shared_ptr<Sprite> FixedSprite(Fixed) override { return blank; }
    Component* RoutineOwner() override { return owner; }
    SceneObject* CameraRoot() override { return nullptr; }
    int TransitionSpeed() override { return 40; }
    int ScrollSpeed() override { return 40; }
    float TimeScale() override { return 1; }
    bool SkipPlay() override { return false; }
    void HideGuide() override {}
    void SetupGuide() override {}
    void PlayBGM(int) override {}
    Vec2 SlotPosition(int pos) override { return {-500.0f + 500.0f * static_cast<float>(pos), -90}; }
    Image* CurItem() override { return nullptr; }
    float CurItemPosY() override { return 0; }
    std::shared_ptr<Sprite> BlankCHSubSprite() override { return blank; }
};

struct Stage {
    Host host;
    std::unique_ptr<Adv::BgLayer> bg;
    std::unique_ptr<Adv::CharaSlots> ch;
    std::filesystem::path tables;
    int next = 2;
    // Held so each new wipe finds its picture decoded: the frame's work is
    // measured, not the decoding of a 1920 x 1080 picture on its load frame.
    std::vector<std::shared_ptr<Sprite>> held;

    Stage() {
        Paths::SetAssetsDir(std::string(ADV_BUILD_DIR) + "/assets");
        tables = std::filesystem::temp_directory_path() / ("bench_stage_pictures_" + std::to_string(::getpid()));
        std::filesystem::create_directories(tables / "Adv/Tbl");
        std::ofstream(tables / "Adv/Tbl/bg_info_tarv.json")
            << R"({"data":[{},{"File1":"Bg/test_bg01"},{"File1":"Bg/test_bg02"},{"File1":"Bg/test_bg03"}]})";
        std::ofstream(tables / "Adv/Tbl/ch_info_tarv.json") << R"({"data":[{},{"File1":"Ch/test_ch01"},
            {"File1":"Ch/test_ch02"},{"File1":"Ch/test_ch03"},{"File1":"Ch/test_ex01"}]})";
        Paths::SetStreamingAssetsDir(tables.string());
        Adv::BgInfoList::SetTitle(1);
        Adv::ChInfoList::SetTitle(1);
        SdlGraphics::CreateHeadless(1920, 1080);
        SceneManager::Instance().Reset();
        SceneRenderer::Install();
        // Drawn pictures stay on the device; decoded ones not drawn within a
        // frame are let go, so each is put on the device at once.
        for (const char* p : {"Bg/test_bg01", "Bg/test_bg02", "Bg/test_bg03"}) {
            held.push_back(Common::ManagedResources::Load<Sprite>(p));
            if (held.back() && held.back()->texture()) held.back()->texture()->gpu();
        }
        SceneObject* root = SceneObject::Create("Stage");
        root->AddComponent<Canvas>();
        root->AddComponent<RectTransform>()->SetSizeDelta({1920, 1080});
        host.owner = root->AddComponent<Owner>();
        auto pair = [&](std::map<std::pair<int, int>, Image*>& m, int layer, Vec2 size) {
            for (int which : {1, 0}) {
                SceneObject* o = SceneObject::Create("P", root);
                o->AddComponent<RectTransform>()->SetSizeDelta(size);
                Image* img = o->AddComponent<Image>();
                img->SetMaterial(Material::Wipe());
                m[{layer, which}] = img;
            }
        };
        pair(host.bg, 4, {1920, 1080});
        pair(host.bg, 3, {1920, 1080});
        for (int layer : {1, 2, 3}) pair(host.ch, layer, {600, 900});
        bg = std::make_unique<Adv::BgLayer>(host);
        ch = std::make_unique<Adv::CharaSlots>(host);
        bg->DrawBG(1, 0);
        for (int pos = 0; pos < 3; ++pos) {
            ch->DrawCH(pos + 1, pos, 0);
            ch->SetEXP(pos, 4);
        }
        Wipe();
        // Past the picture load, into the wipe itself.
        while (bg->bgStepValue >= 1) SceneManager::Instance().Frame(1.0f / 60);
    }
    ~Stage() {
        bg.reset();
        ch.reset();
        SceneManager::Instance().Reset();
        std::error_code ec;
        std::filesystem::remove_all(tables, ec);
    }
    void Wipe() {
        bg->DrawBG(next, 6);
        next = next % 3 + 1;
    }
    void Frame() {
        if (!bg->IsBGBusy()) Wipe();
        SceneManager::Instance().Frame(1.0f / 60);
    }
};

void BM_StageFrameWipeAndThreeCharactersDrawn(benchmark::State& bench) {
    Stage stage;
    for (auto _ : bench) {
        stage.Frame();
        SceneRenderer::Instance().Render();
    }
}

void BM_StageFrameWipeAndThreeCharactersLogicOnly(benchmark::State& bench) {
    Stage stage;
    for (auto _ : bench) stage.Frame();
}

// The same scene with nothing running: the scene's own frame, without the
// stage's work.
void BM_StageFrameIdleLogicOnly(benchmark::State& bench) {
    Stage stage;
    while (stage.bg->IsBGBusy()) SceneManager::Instance().Frame(1.0f / 60);
    for (auto _ : bench) SceneManager::Instance().Frame(1.0f / 60);
}

BENCHMARK(BM_StageFrameWipeAndThreeCharactersDrawn)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_StageFrameWipeAndThreeCharactersLogicOnly)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_StageFrameIdleLogicOnly)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

} // namespace

BENCHMARK_MAIN();
