// Frame costs of the UI renderer, headless on the software renderer at
// 1920 x 1080:
//   FullScreenCopy     one copy of an opaque 1920 x 1080 picture onto the
//                      screen: the unit the drawing goals are counted in;
//   UnchangedFrame     a screen of 100 pictures and 20 labels, nothing
//                      changed since the last frame (the frame is skipped);
//   RedrawUnchanged    the same screen drawn again in full (as after the
//                      window's pixels were lost), every texture and text
//                      run already cached;
//   FullScreenWipe     one full-screen picture under the wipe material,
//                      redrawn every frame as a transition does: /0 a
//                      sideways wipe, /1 a diagonal one;
//   PromptOnlyFrame    a text page waiting for the player: background,
//                      message window, three lines and a name, where only
//                      the 36 x 40 prompt marker bobs;
//   TitleMenuFrame     the title menu: eight petals falling in a camera's
//                      1920 x 1080 render texture, shown tinted on the
//                      screen under a logo and five menu lines; /0 on a
//                      1920 x 1080 screen, /1 on a 1280 x 720 one, where the
//                      texture is drawn scaled.
#include "FullScreenCopy.h"
#include "platform/backend/SdlGraphics.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderTexture.h"
#include "platform/core/Paths.h"
#include "platform/render/Material.h"
#include "platform/render/SceneRenderer.h"
#include "platform/render/Sprite.h"
#include "platform/render/Texture.h"
#include "platform/scene/SceneManager.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RawImage.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

using namespace platform;

namespace {

void Setup() {
    Paths::SetAssetsDir(std::string(ADV_BUILD_DIR) + "/assets");
    if (!SdlGraphics::Instance()) SdlGraphics::CreateHeadless(1920, 1080);
    SceneManager::Instance().Reset();
    SceneRenderer::Install();
}

std::shared_ptr<Sprite> Picture(int w, int h, uint8_t shade) {
    std::vector<uint8_t> px(static_cast<size_t>(w) * h * 4);
    for (size_t i = 0; i < px.size(); i += 4) {
        px[i] = shade;
        px[i + 1] = static_cast<uint8_t>(255 - shade);
        px[i + 2] = static_cast<uint8_t>((i / 4) % 251);
        px[i + 3] = (i / 4) % 7 == 0 ? 128 : 255;
    }
    return Sprite::Whole(Texture::FromPixels(w, h, std::move(px)));
}

RectTransform* Place(SceneObject* o, Vec2 size, Vec2 pos) {
    auto* rt = o->AddComponent<RectTransform>();
    rt->SetSizeDelta(size);
    rt->SetAnchoredPosition(pos);
    return rt;
}

void BuildScreen() {
    SceneObject* canvas = SceneObject::Create("Canvas");
    canvas->AddComponent<Canvas>();
    std::vector<std::shared_ptr<Sprite>> sprites;
    for (int i = 0; i < 8; ++i) sprites.push_back(Picture(128, 128, static_cast<uint8_t>(i * 30)));
    for (int i = 0; i < 100; ++i) {
        SceneObject* o = SceneObject::Create("Pic" + std::to_string(i), canvas);
        auto* rt = o->AddComponent<RectTransform>();
        rt->SetSizeDelta({160, 120});
        rt->SetAnchoredPosition({-880.0f + (i % 10) * 190.0f, 460.0f - (i / 10) * 100.0f});
        o->AddComponent<Image>()->SetSprite(sprites[static_cast<size_t>(i) % sprites.size()]);
    }
    for (int i = 0; i < 20; ++i) {
        SceneObject* o = SceneObject::Create("Label" + std::to_string(i), canvas);
        auto* rt = o->AddComponent<RectTransform>();
        rt->SetSizeDelta({900, 50});
        rt->SetAnchoredPosition({(i % 2) ? 460.0f : -460.0f, 480.0f - (i / 2) * 100.0f});
        auto* t = o->AddComponent<Text>();
        t->SetFontSize(32);
        t->SetText("ラベル " + std::to_string(i) + " の<color=#FFD040>文字列</color>です");
    }
    SceneManager::Instance().Frame(1 / 60.0f);
    SceneRenderer::Instance().Render();
}

void BM_UnchangedFrame(benchmark::State& state) {
    Setup();
    BuildScreen();
    for (auto _ : state) benchmark::DoNotOptimize(SceneRenderer::Instance().Render());
    SceneManager::Instance().Reset();
}
BENCHMARK(BM_UnchangedFrame)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

void BM_RedrawUnchanged(benchmark::State& state) {
    Setup();
    BuildScreen();
    for (auto _ : state) {
        SceneRenderer::Instance().ForceRedraw();
        benchmark::DoNotOptimize(SceneRenderer::Instance().Render());
    }
    SceneManager::Instance().Reset();
}
BENCHMARK(BM_RedrawUnchanged)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

void BM_FullScreenWipe(benchmark::State& state) {
    Setup();
    SceneObject* canvas = SceneObject::Create("Canvas");
    canvas->AddComponent<Canvas>();
    SceneObject* o = SceneObject::Create("Bg", canvas);
    auto* rt = o->AddComponent<RectTransform>();
    rt->SetAnchors({0, 0}, {1, 1});
    rt->SetSizeDelta({0, 0});
    auto* raw = o->AddComponent<RawImage>();
    raw->SetTexture(Picture(1920, 1080, 90)->texture());
    auto m = Material::Wipe();
    raw->SetMaterial(m);
    SceneManager::Instance().Frame(1 / 60.0f);
    float t = 0;
    for (auto _ : state) {
        // A diagonal draw wipe (type 6), or a sideways one (type 2), moving
        // on each frame.
        t += 0.01f;
        if (t > 1) t -= 1;
        bool diagonal = state.range(0) == 1;
        float b = 2 * t, c = b - 1;
        m->SetFloat("_OffsetX", diagonal ? c : b);
        m->SetFloat("_MultipleX", diagonal ? 1 : -1);
        m->SetFloat("_OffsetY", diagonal ? c : 0);
        m->SetFloat("_MultipleY", diagonal ? 1 : 0);
        benchmark::DoNotOptimize(SceneRenderer::Instance().Render());
    }
    SceneManager::Instance().Reset();
}
BENCHMARK(BM_FullScreenWipe)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

// The same picture fully shown through the wipe material (one uniform
// polygon), for comparison with the ramp.
void BM_FullScreenWipeShown(benchmark::State& state) {
    Setup();
    SceneObject* canvas = SceneObject::Create("Canvas");
    canvas->AddComponent<Canvas>();
    SceneObject* o = SceneObject::Create("Bg", canvas);
    auto* rt = o->AddComponent<RectTransform>();
    rt->SetAnchors({0, 0}, {1, 1});
    rt->SetSizeDelta({0, 0});
    auto* raw = o->AddComponent<RawImage>();
    raw->SetTexture(Picture(1920, 1080, 90)->texture());
    raw->SetMaterial(Material::Wipe());
    SceneManager::Instance().Frame(1 / 60.0f);
    for (auto _ : state) {
        SceneManager::Instance().Invalidate();
        benchmark::DoNotOptimize(SceneRenderer::Instance().Render());
    }
    SceneManager::Instance().Reset();
}
BENCHMARK(BM_FullScreenWipeShown)->Unit(benchmark::kMillisecond)->Repetitions(3)->ReportAggregatesOnly(true);

void BM_PromptOnlyFrame(benchmark::State& state) {
    Setup();
    SceneObject* canvas = SceneObject::Create("Canvas");
    canvas->AddComponent<Canvas>();
    SceneObject* bg = SceneObject::Create("Bg", canvas);
    Place(bg, {1920, 1080}, {0, 0});
    bg->AddComponent<RawImage>()->SetTexture(benchunit::OpaquePicture(1920, 1080));
    SceneObject* window = SceneObject::Create("Window", canvas);
    Place(window, {1700, 300}, {0, -360});
    window->AddComponent<Image>()->SetColor({0.05f, 0.05f, 0.15f, 0.75f});
    for (int i = 0; i < 3; ++i) {
        SceneObject* line = SceneObject::Create("Line" + std::to_string(i), window);
        Place(line, {1500, 60}, {0, 80.0f - 70.0f * static_cast<float>(i)});
        auto* t = line->AddComponent<Text>();
        t->SetFontSize(44);
        t->SetText("雨の夜、古い洋館の書斎で一通の手紙が見つかった。" + std::to_string(i));
    }
    SceneObject* name = SceneObject::Create("Name", canvas);
    Place(name, {300, 60}, {-650, -170});
    name->AddComponent<Text>()->SetText("探偵");
    SceneObject* marker = SceneObject::Create("Marker", window);
    RectTransform* markerRect = Place(marker, {36, 40}, {800, -110});
    marker->AddComponent<Image>()->SetSprite(Picture(36, 40, 200));
    SceneManager::Instance().Frame(1 / 60.0f);
    SceneRenderer::Instance().Render();
    int n = 0;
    for (auto _ : state) {
        // The marker bobs a pixel a frame, as its tween moves it.
        markerRect->SetAnchoredPosition({800, -110.0f + static_cast<float>(++n % 8)});
        SceneManager::Instance().Frame(1 / 60.0f);
        benchmark::DoNotOptimize(SceneRenderer::Instance().Render());
    }
    SceneManager::Instance().Reset();
}
BENCHMARK(BM_PromptOnlyFrame)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

void BM_TitleMenuFrame(benchmark::State& state) {
    const bool small = state.range(0) != 0;
    if (small) SdlGraphics::CreateHeadless(1280, 720);
    Setup();
    SceneObject* camRoot = SceneObject::Create("CameraRoot");
    auto* camera = SceneObject::Create("Camera", camRoot)->AddComponent<Camera>();
    camera->SetCullingMask(1u << 8);
    camera->SetBackgroundColor({0, 0, 0, 0});
    auto texture = std::make_shared<RenderTexture>(1920, 1080);
    camera->SetTargetTexture(texture);
    SceneObject* stage = SceneObject::Create("Stage");
    stage->SetLayer(8);
    auto* stageCanvas = stage->AddComponent<Canvas>();
    stageCanvas->SetRenderMode(RenderMode::ScreenSpaceCamera);
    stageCanvas->SetWorldCamera(camera);
    auto petal = Picture(48, 40, 230);
    std::vector<SceneObject*> petals;
    for (int i = 0; i < 8; ++i) {
        SceneObject* o = SceneObject::Create("Petal" + std::to_string(i), stage);
        Place(o, {48, 40}, {-800.0f + 220.0f * static_cast<float>(i), 400.0f - 90.0f * static_cast<float>(i)});
        o->AddComponent<Image>()->SetSprite(petal);
        petals.push_back(o);
    }
    SceneObject* canvas = SceneObject::Create("Canvas");
    canvas->AddComponent<Canvas>();
    SceneObject* bg = SceneObject::Create("Bg", canvas);
    auto* bgRect = bg->AddComponent<RectTransform>();
    bgRect->SetAnchors({0, 0}, {1, 1});
    bgRect->SetSizeDelta({0, 0});
    auto* view = bg->AddComponent<RawImage>();
    view->SetTexture(texture);
    view->SetColor({0.85f, 0.8f, 0.9f, 1});
    SceneObject* logo = SceneObject::Create("Logo", canvas);
    Place(logo, {800, 240}, {0, 250});
    logo->AddComponent<Image>()->SetSprite(Picture(400, 120, 90));
    for (int i = 0; i < 5; ++i) {
        SceneObject* line = SceneObject::Create("Item" + std::to_string(i), canvas);
        Place(line, {600, 60}, {0, -80.0f - 80.0f * static_cast<float>(i)});
        auto* t = line->AddComponent<Text>();
        t->SetFontSize(40);
        t->SetText("メニュー項目 " + std::to_string(i));
    }
    SceneManager::Instance().Frame(1 / 60.0f);
    SceneRenderer::Instance().Render();
    int n = 0;
    for (auto _ : state) {
        // Each petal falls and turns a little every frame.
        ++n;
        for (size_t i = 0; i < petals.size(); ++i) {
            const float k = static_cast<float>(i);
            petals[i]->GetComponent<RectTransform>()->SetAnchoredPosition(
                {-800.0f + 220.0f * k + static_cast<float>(n % 40), 400.0f - 90.0f * k - static_cast<float>(n % 90) * 2});
            petals[i]->SetLocalRotation(static_cast<float>((n * 3 + static_cast<int>(i) * 40) % 360));
        }
        SceneManager::Instance().Frame(1 / 60.0f);
        benchmark::DoNotOptimize(SceneRenderer::Instance().Render());
    }
    SceneManager::Instance().Reset();
    if (small) SdlGraphics::CreateHeadless(1920, 1080);
}
BENCHMARK(BM_TitleMenuFrame)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

} // namespace

BENCHMARK_MAIN();
