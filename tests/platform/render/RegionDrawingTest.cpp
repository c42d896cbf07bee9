// Drawing only what changed must give the very pixels drawing whole frames
// gives: each kind of drawing call drawn in pieces against drawn whole, the
// change list between two recorded frames, and a screen stepped frame by
// frame with region drawing on and off.
#include "support/HeadlessGraphics.h"

#include "platform/backend/LinearScale.h"
#include "platform/backend/SdlGraphics.h"
#include "platform/render/Camera.h"
#include "platform/render/DamageRegions.h"
#include "platform/render/Material.h"
#include "platform/render/RenderTexture.h"
#include "platform/render/SceneRenderer.h"
#include "platform/render/Sprite.h"
#include "platform/render/TextRunCache.h"
#include "platform/render/Texture.h"
#include "platform/scene/SceneManager.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RawImage.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

using namespace platform;
using testsupport::HeadlessGraphics;

// A picture with soft, uneven alpha and colour everywhere, so that any
// sampling difference shows.
std::vector<uint8_t> Noise(int w, int h, unsigned seed) {
    std::vector<uint8_t> px(static_cast<size_t>(w) * h * 4);
    unsigned s = seed;
    for (size_t i = 0; i < px.size(); ++i) {
        s = s * 1103515245u + 12345u;
        px[i] = static_cast<uint8_t>(s >> 16);
    }
    return px;
}

class RegionDrawingTest : public ::testing::Test {
protected:
    void SetUp() override { HeadlessGraphics::Setup(320, 200); }
    void TearDown() override {
        SceneRenderer::Instance().SetRegionDrawing(true);
        HeadlessGraphics::Teardown();
    }
};

TEST_F(RegionDrawingTest, CallsMarkedExactDrawTheSamePixelsInPiecesAsWhole) {
    SdlGraphics* g = SdlGraphics::Instance();
    auto tex = g->CreateTexture(60, 40, Noise(60, 40, 7).data());
    auto back = g->CreateTexture(320, 200, Noise(320, 200, 3).data());
    const GpuVertex tri[3] = {{30, 20, {1, 0.5f, 0.2f, 0.7f}, 0, 0},
                              {200, 60, {0.2f, 1, 1, 0.4f}, 1, 0},
                              {90, 170, {1, 1, 1, 1}, 0.5f, 1}};
    struct Case {
        const char* what;
        std::function<void()> draw;
    };
    const std::vector<Case> cases = {
        {"copy", [&] { g->DrawRect(tex.get(), {0, 0, 60, 40}, {37.4f, 51.8f, 60, 40}, 0, {1, 1, 1, 1}); }},
        {"tinted copy", [&] { g->DrawRect(tex.get(), {0, 0, 60, 40}, {40, 50, 60, 40}, 0, {1, 0.5f, 0.2f, 0.6f}); }},
        {"scaled copy", [&] { g->DrawRect(tex.get(), {0, 0, 60, 40}, {20, 30, 173.3f, 111.7f}, 0, {1, 1, 1, 1}); }},
        {"shrunk part", [&] { g->DrawRect(tex.get(), {7, 5, 41, 29}, {-8.6f, 120.2f, 27.5f, 17.9f}, 0, {1, 1, 1, 1}); }},
        {"scaled tinted copy",
         [&] { g->DrawRect(tex.get(), {0, 0, 60, 40}, {15, 9, 290, 181}, 0, {0.4f, 1, 0.7f, 0.8f}); }},
        {"stretched blit", [&] { g->Blit(tex.get(), true); }},
        {"rotated copy", [&] { g->DrawRect(tex.get(), {0, 0, 60, 40}, {100, 60, 60, 40}, 33, {1, 1, 1, 1}); }},
        {"mirrored copy",
         [&] { g->DrawRect(tex.get(), {0, 0, 60, 40}, {100, 60, 60, 40}, 0, {1, 1, 1, 1}, true, false); }},
        {"ramp", [&] {
             g->DrawRectAlpha(tex.get(), {0, 0, 60, 40}, {70, 41, 60, 40}, {1, 1, 1, 1},
                              [](int y, int x0, int n, float* a) {
                                  for (int i = 0; i < n; ++i) a[i] = static_cast<float>((x0 + i) * y % 61) / 60;
                              },
                              1);
         }},
        {"fill", [&] { g->FillRect({10.5f, 20.2f, 250.7f, 90.1f}, {0.3f, 0.6f, 0.9f, 0.5f}); }},
        {"triangles", [&] { g->DrawTriangles(tex.get(), tri, 3, nullptr, 0); }},
        {"clear", [&] { g->Clear({0.2f, 0.4f, 0.6f, 1}); }},
    };
    // Pieces that cut every call somewhere.
    const std::vector<PixelRect> pieces = {{0, 0, 77, 200}, {77, 0, 100, 93}, {77, 93, 100, 107}, {177, 0, 143, 200}};
    for (const Case& c : cases) {
        std::vector<DrawCommand> list;
        g->Record(&list);
        g->SetClip(nullptr);
        c.draw();
        g->Record(nullptr);
        ASSERT_EQ(list.size(), 1u) << c.what;
        const std::string what = c.what;
        if (what == "scaled copy" || what == "shrunk part" || what == "scaled tinted copy" || what == "stretched blit") {
            EXPECT_TRUE(list[0].clipExact) << c.what << ": upright scaled copies draw the same in parts";
        }
        if (!list[0].clipExact) continue;
        int w = 0, h = 0;
        g->SetTarget(nullptr);
        g->Blit(back.get(), false);
        g->Execute(list[0]);
        const std::vector<uint8_t> whole = HeadlessGraphics::ReadOutput(w, h);
        g->Blit(back.get(), false);
        for (const PixelRect& p : pieces) g->Execute(list[0], &p);
        g->SetClip(nullptr);
        EXPECT_EQ(HeadlessGraphics::ReadOutput(w, h), whole) << c.what;
    }
}

TEST_F(RegionDrawingTest, ATextCacheMakingRoomWhileAFrameIsRecordedLeavesNoFreedTextureDrawn) {
    // More runs on screen than the cache holds. The cache keeps the runs of
    // the frame being drawn, so the recorded frame must read none that a
    // cache making room has freed (address sanitizer checks the reads).
    TextRunCache::Instance().Clear();
    TextRunCache::Instance().SetCapacity(2);
    SceneObject* ui = SceneObject::Create("Ui");
    ui->AddComponent<Canvas>()->SetReferenceResolution({320, 200});
    for (int i = 0; i < 6; ++i) {
        SceneObject* o = SceneObject::Create("Line", ui);
        o->AddComponent<RectTransform>()->SetSizeDelta({300, 30});
        o->GetComponent<RectTransform>()->SetAnchoredPosition({0, 80.0f - 30.0f * static_cast<float>(i)});
        auto* t = o->AddComponent<Text>();
        t->SetFontSize(20);
        t->SetText("行" + std::to_string(i));
    }
    SceneManager::Instance().Frame(1 / 60.0f);
    EXPECT_TRUE(SceneRenderer::Instance().Render());
    EXPECT_GE(TextRunCache::Instance().size(), 6u) << "a run of the frame being drawn was dropped";
    TextRunCache::Instance().SetCapacity(2048);
    TextRunCache::Instance().Clear();
}

TEST_F(RegionDrawingTest, ATriangleListIsRecordedQuadByQuad) {
    // Eight small quads spread over the screen in one list, as a skeleton
    // draws its attachments: when one moves, only around it is drawn.
    SdlGraphics* g = SdlGraphics::Instance();
    auto tex = g->CreateTexture(16, 16, Noise(16, 16, 4).data());
    auto record = [&](float shift, int badQuad) {
        std::vector<GpuVertex> v;
        std::vector<int> idx;
        for (int q = 0; q < 8; ++q) {
            const float x = 10.0f + 38.0f * static_cast<float>(q) + (q == 3 ? shift : 0), y = 20.0f + 20.0f * (q % 4);
            const int base = static_cast<int>(v.size());
            // Turned a little, as petals are.
            v.push_back({x, y, {1, 1, 1, 1}, 0, 0});
            v.push_back({x + 12, y + 2, {1, 1, 1, 1}, 1, 0});
            v.push_back({x + 10, y + 14, {1, 1, 1, 1}, 1, 1});
            v.push_back({x - 2, y + 12, {1, 1, 1, 1}, 0, 1});
            for (int k : {0, 1, 2, 0, 2, 3}) idx.push_back(q == badQuad && k == 2 ? 999 : base + k);
        }
        std::vector<DrawCommand> list;
        g->Record(&list);
        g->DrawTriangles(tex.get(), v.data(), static_cast<int>(v.size()), idx.data(), static_cast<int>(idx.size()));
        g->Record(nullptr);
        return list;
    };
    const std::vector<DrawCommand> before = record(0, -1), after = record(5, -1);
    ASSERT_EQ(before.size(), 8u);
    std::vector<DamageRegions::Drawn> drawn;
    std::vector<uint64_t> keys;
    for (const DrawCommand& c : before) drawn.push_back({c.key(), c.bounds});
    for (const DrawCommand& c : after) keys.push_back(c.key());
    long long area = 0;
    for (const PixelRect& r : DamageRegions::Between(drawn, after, keys)) {
        area += static_cast<long long>(r.w) * r.h;
        for (size_t q : {0u, 2u, 4u, 7u})
            EXPECT_FALSE(DamageRegions::Overlap(r, after[q].bounds)) << "quad " << q << " drawn again";
    }
    EXPECT_GT(area, 0);
    EXPECT_LT(area, 2 * 20 * 20);
    // A quad with an index out of range is left out; the others are drawn.
    EXPECT_EQ(record(0, 5).size(), 7u);
}

TEST(DamageRegions, ChangedCallsAndChangedOrderBothCount) {
    auto call = [](int x) {
        DrawCommand c;
        c.bounds = {x, 0, 10, 10};
        return c;
    };
    const std::vector<DrawCommand> now = {call(0), call(100), call(200), call(300)};
    struct Case {
        const char* what;
        std::vector<uint64_t> before, after;
        std::vector<int> damagedX; // left edges of the damaged calls
    };
    const std::vector<Case> cases = {
        {"same", {1, 2, 3, 4}, {1, 2, 3, 4}, {}},
        {"one changed", {1, 2, 3, 4}, {1, 9, 3, 4}, {100}},
        {"two swapped", {1, 2, 3, 4}, {1, 3, 2, 4}, {100, 200}},
        {"one added", {1, 3, 4}, {1, 2, 3, 4}, {100}},
    };
    for (const Case& c : cases) {
        std::vector<DamageRegions::Drawn> before;
        for (size_t i = 0; i < c.before.size(); ++i) before.push_back({c.before[i], now[i].bounds});
        std::vector<PixelRect> got = DamageRegions::Between(before, now, c.after);
        int covered = 0;
        for (int x : c.damagedX)
            for (const PixelRect& r : got) covered += DamageRegions::Contains(r, {x, 0, 10, 10});
        EXPECT_EQ(covered, static_cast<int>(c.damagedX.size())) << c.what;
        if (c.damagedX.empty()) {
            EXPECT_TRUE(got.empty()) << c.what;
        }
        for (const PixelRect& r : got)
            EXPECT_FALSE(DamageRegions::Contains(r, {0, 0, 10, 10})) << c.what << ": an unchanged call redrawn";
    }
    std::vector<PixelRect> many;
    for (int i = 0; i < 30; ++i) many.push_back({i * 20, (i % 3) * 30, 5, 5});
    DamageRegions::Merge(many);
    EXPECT_LE(many.size(), static_cast<size_t>(DamageRegions::MAX_REGIONS));
}

// A wipe's ramp crossing the screen corner to corner changes a band of
// pixels in each band of rows: merged, the regions hold every one of them,
// do not overlap, and follow the ramp instead of covering the screen.
TEST(DamageRegions, ManyRectanglesAlongADiagonalMergeIntoAFewThatFollowIt) {
    std::vector<PixelRect> bands, merged;
    for (int y = 0; y < 1080; y += 16) {
        // This frame's ramp and the last one's, a little to the left.
        bands.push_back({y * 16 / 9, y, 300, 16});
        bands.push_back({y * 16 / 9 - 38, y, 300, 16});
    }
    merged = bands;
    DamageRegions::Merge(merged);
    ASSERT_LE(merged.size(), static_cast<size_t>(DamageRegions::MAX_REGIONS));
    long long area = 0;
    for (size_t i = 0; i < merged.size(); ++i) {
        area += static_cast<long long>(merged[i].w) * merged[i].h;
        for (size_t j = i + 1; j < merged.size(); ++j)
            EXPECT_FALSE(DamageRegions::Overlap(merged[i], merged[j])) << i << " and " << j;
    }
    for (const PixelRect& b : bands) {
        const bool held = std::any_of(merged.begin(), merged.end(), [&](const PixelRect& r) {
            return DamageRegions::Contains(r, b);
        });
        EXPECT_TRUE(held) << b.x << "," << b.y;
    }
    EXPECT_LT(area, 2220LL * 1080 / 2) << "more than half of what one rectangle round them all would cover";
}

// The stage's kind of layer: a canvas on layer 8 drawn by its own camera
// into a render texture of the given size.
SceneObject* StageIntoTexture(int width, int height, Camera*& camera, std::shared_ptr<RenderTexture>& texture) {
    SceneObject* camRoot = SceneObject::Create("CameraRoot");
    camera = SceneObject::Create("Camera", camRoot)->AddComponent<Camera>();
    camera->SetCullingMask(1u << 8);
    camera->SetBackgroundColor({0, 0, 0, 0});
    texture = std::make_shared<RenderTexture>(width, height);
    camera->SetTargetTexture(texture);
    SceneObject* stage = SceneObject::Create("Stage");
    stage->SetLayer(8);
    auto* stageCanvas = stage->AddComponent<Canvas>();
    stageCanvas->SetRenderMode(RenderMode::ScreenSpaceCamera);
    stageCanvas->SetWorldCamera(camera);
    return stage;
}

// A picture of the texture over the whole of a canvas.
RawImage* WholeScreenView(SceneObject* ui, const std::shared_ptr<RenderTexture>& texture) {
    SceneObject* view = SceneObject::Create("View", ui);
    auto* vrt = view->AddComponent<RectTransform>();
    vrt->SetAnchors({0, 0}, {1, 1});
    vrt->SetSizeDelta({0, 0});
    auto* image = view->AddComponent<RawImage>();
    image->SetTexture(texture);
    return image;
}

// A screen like the game's at a prompt: a background through a camera's
// render texture, a half-transparent window with text, and a marker that
// moves while nothing else does.
class RegionScreen {
public:
    RegionScreen() {
        SceneObject* stage = StageIntoTexture(320, 200, camera, texture);
        bg = Add(stage, "Bg", {1920, 1080}, {0, 0}, 96, 54, 11);
        Add(stage, "Figure", {500, 800}, {-300, -100}, 50, 80, 5);

        // Laid out at the screen's own size, so that it draws 1:1 as the
        // game's screens do headless.
        SceneObject* ui = SceneObject::Create("Ui");
        ui->AddComponent<Canvas>()->SetReferenceResolution({320, 200});
        WholeScreenView(ui, texture);
        SceneObject* window = SceneObject::Create("Window", ui);
        window->AddComponent<RectTransform>()->SetSizeDelta({300, 60});
        window->GetComponent<RectTransform>()->SetAnchoredPosition({0, -60});
        window->AddComponent<CanvasGroup>()->SetAlpha(0.8f);
        window->AddComponent<Image>()->SetColor({0.1f, 0.1f, 0.3f, 0.7f});
        SceneObject* line = SceneObject::Create("Line", window);
        line->AddComponent<RectTransform>()->SetSizeDelta({280, 30});
        text = line->AddComponent<Text>();
        text->SetFontSize(20);
        text->SetText("あいうえお");
        marker = Add(window, "Marker", {9, 10}, {130, -20}, 9, 10, 2);
    }

    Image* Add(SceneObject* parent, const char* name, Vec2 size, Vec2 pos, int w, int h, unsigned seed) {
        SceneObject* o = SceneObject::Create(name, parent);
        auto* rt = o->AddComponent<RectTransform>();
        rt->SetSizeDelta(size);
        rt->SetAnchoredPosition(pos);
        Image* img = o->AddComponent<Image>();
        img->SetSprite(Sprite::Whole(Texture::FromPixels(w, h, Noise(w, h, seed))));
        return img;
    }

    // Frame n of the same story: the marker bobs every frame, the text
    // grows on some, the background fades once.
    void Step(int n) {
        marker->rectTransform()->SetAnchoredPosition({130, -20.0f + static_cast<float>(n % 6)});
        if (n % 7 == 3) text->SetText(text->text() + "か");
        if (n == 12) bg->SetColor({1, 1, 1, 0.5f});
        SceneManager::Instance().Frame(1 / 60.0f);
    }

    Camera* camera = nullptr;
    std::shared_ptr<RenderTexture> texture;
    Image* bg = nullptr;
    Image* marker = nullptr;
    Text* text = nullptr;
};

// At the layout's own size and in a smaller window, where every picture
// is drawn scaled.
class RegionDrawingSizes : public RegionDrawingTest, public ::testing::WithParamInterface<std::pair<int, int>> {};

// A screen stepped frame by frame on a fresh device, drawn by regions and
// then whole: each frame's output both ways and, drawn by regions, the
// area drawn; look(screen) is called after each frame drawn by regions.
struct BothWays {
    std::vector<std::vector<uint8_t>> byRegions, whole;
    std::vector<long long> drawnArea;
};

template <typename Screen>
BothWays DrawBothWays(int width, int height, int frames, const std::function<std::unique_ptr<Screen>()>& make,
                      const std::function<void(Screen&)>& look) {
    BothWays out;
    for (int pass = 0; pass < 2; ++pass) {
        HeadlessGraphics::Setup(width, height);
        const bool regions = pass == 0;
        SceneRenderer::Instance().SetRegionDrawing(regions);
        std::unique_ptr<Screen> screen = make();
        for (int n = 0; n < frames; ++n) {
            screen->Step(n);
            SceneRenderer::Instance().Render();
            int w = 0, h = 0;
            (regions ? out.byRegions : out.whole).push_back(HeadlessGraphics::ReadOutput(w, h));
            if (!regions) continue;
            long long area = static_cast<long long>(width) * height;
            if (const auto* drawn = SceneRenderer::Instance().DrawnRegions()) {
                area = 0;
                for (const PixelRect& r : *drawn) area += static_cast<long long>(r.w) * r.h;
            }
            out.drawnArea.push_back(area);
            look(*screen);
        }
    }
    return out;
}

TEST_P(RegionDrawingSizes, FramesDrawnByRegionsMatchFramesDrawnWhole) {
    constexpr int kFrames = 20;
    const auto [width, height] = GetParam();
    std::vector<uint64_t> textureContents;
    const BothWays shots = DrawBothWays<RegionScreen>(
        width, height, kFrames, [] { return std::make_unique<RegionScreen>(); },
        [&](RegionScreen& screen) { textureContents.push_back(screen.texture->gpu()->contentId()); });
    const std::vector<long long>& drawnArea = shots.drawnArea;
    for (int n = 0; n < kFrames; ++n) EXPECT_TRUE(shots.byRegions[n] == shots.whole[n]) << "frame " << n;
    // Where only the marker moved, little is drawn and the background's
    // texture is kept.
    for (int n : {1, 2, 5, 8}) {
        EXPECT_LT(drawnArea[static_cast<size_t>(n)], width * height / 20) << "frame " << n;
        EXPECT_EQ(textureContents[static_cast<size_t>(n)], textureContents[0]) << "frame " << n;
    }
    EXPECT_NE(textureContents[12], textureContents[11]) << "the faded background is drawn again";
}

INSTANTIATE_TEST_SUITE_P(Output, RegionDrawingSizes, ::testing::Values(std::pair{320, 200}, std::pair{213, 133}));

// The title screen's kind: petals falling and turning in a camera's render
// texture, which the screen shows tinted under a few still pictures. Only
// the petals move, so the texture is drawn again where they were and are,
// and the screen where that lands.
class PetalScreen {
public:
    explicit PetalScreen(int width, int height) {
        SceneObject* stage = StageIntoTexture(width, height, camera, texture);
        for (unsigned i = 0; i < 4; ++i) {
            SceneObject* o = SceneObject::Create("Petal", stage);
            o->AddComponent<RectTransform>()->SetSizeDelta({90, 70});
            auto* img = o->AddComponent<Image>();
            pictures.push_back(Texture::FromPixels(12, 10, Noise(12, 10, 20 + i)));
            img->SetSprite(Sprite::Whole(pictures.back()));
            petals.push_back(o);
        }
        SceneObject* ui = SceneObject::Create("Ui");
        ui->AddComponent<Canvas>()->SetReferenceResolution({320, 200});
        shown = WholeScreenView(ui, texture);
        shown->SetColor({0.9f, 0.8f, 1, 1});
        SceneObject* logo = SceneObject::Create("Logo", ui);
        logo->AddComponent<RectTransform>()->SetSizeDelta({120, 40});
        logo->GetComponent<RectTransform>()->SetAnchoredPosition({0, 60});
        logo->AddComponent<Image>()->SetSprite(Sprite::Whole(Texture::FromPixels(12, 4, Noise(12, 4, 9))));
    }

    // Frame n: every petal falls and turns (the first stays upright); on
    // some frames a petal's picture, the tint, the camera's background or
    // a petal's being shown change as well.
    void Step(int n) {
        for (size_t i = 0; i < petals.size(); ++i) {
            const float k = static_cast<float>(i);
            petals[i]->GetComponent<RectTransform>()->SetAnchoredPosition(
                {-600 + 400 * k + 13.0f * static_cast<float>(n), 300 - 150 * k - 11.0f * static_cast<float>(n)});
            if (i > 0) petals[i]->SetLocalRotation(static_cast<float>(n * 17 + static_cast<int>(i) * 50));
        }
        if (n == 9) pictures[1]->SetPixels(Noise(12, 10, 77));
        if (n == 13) shown->SetColor({0.7f, 1, 0.9f, 0.8f});
        if (n == 15) camera->SetBackgroundColor({0.2f, 0, 0.1f, 0.5f});
        if (n == 17) petals[2]->SetActive(false);
        SceneManager::Instance().Frame(1 / 60.0f);
    }

    Camera* camera = nullptr;
    std::shared_ptr<RenderTexture> texture;
    RawImage* shown = nullptr;
    std::vector<SceneObject*> petals;
    std::vector<std::shared_ptr<Texture>> pictures;
};

TEST_P(RegionDrawingSizes, ARenderTextureDrawnInPartsShowsWhatDrawingItWholeShows) {
    constexpr int kFrames = 20;
    const auto [width, height] = GetParam();
    std::vector<bool> inParts;
    // A texture larger than the screen, as the title's is in a small
    // window: it is shown scaled.
    const BothWays shots = DrawBothWays<PetalScreen>(
        width, height, kFrames, [] { return std::make_unique<PetalScreen>(480, 300); },
        [&](PetalScreen& screen) { inParts.push_back(screen.texture->gpu()->changedFrom() != 0); });
    const std::vector<long long>& drawnArea = shots.drawnArea;
    for (int n = 0; n < kFrames; ++n) {
        EXPECT_TRUE(shots.byRegions[n] == shots.whole[n]) << "frame " << n;
        if (n > 0) {
            EXPECT_FALSE(shots.byRegions[n] == shots.byRegions[n - 1]) << "frame " << n << " shows the last one's petals";
        }
    }
    for (int n : {2, 5, 9, 11, 16, 18}) {
        EXPECT_TRUE(inParts[static_cast<size_t>(n)]) << "frame " << n;
        EXPECT_LT(drawnArea[static_cast<size_t>(n)], width * height / 2) << "frame " << n;
    }
    EXPECT_FALSE(inParts[15]) << "a new background colour is drawn over the whole texture";
    EXPECT_EQ(drawnArea[13], static_cast<long long>(width) * height) << "a new tint shows everywhere";
}

// A background wiping in over another, straight onto the screen as the
// stage draws it: sideways (every row alike) or corner to corner, with a
// figure fading over both whose rows start and end clear, some wholly.
class WipeScreen {
public:
    explicit WipeScreen(bool diagonal) : diagonal_(diagonal) {
        SceneObject* ui = SceneObject::Create("Ui");
        ui->AddComponent<Canvas>()->SetReferenceResolution({320, 200});
        Add(ui, Opaque(320, 200, 1), {320, 200}, {0, 0});
        wipe = Material::Wipe();
        Add(ui, Opaque(320, 200, 2), {320, 200}, {0, 0})->SetMaterial(wipe);
        fade = Material::Wipe();
        Add(ui, Figure(100, 150), {100, 150}, {-60, -20})->SetMaterial(fade);
        Add(ui, Figure(60, 90), {60, 90}, {90, 30});
    }

    static std::shared_ptr<Texture> Opaque(int w, int h, unsigned seed) {
        std::vector<uint8_t> px = Noise(w, h, seed);
        for (size_t i = 3; i < px.size(); i += 4) px[i] = 255;
        return Texture::FromPixels(w, h, std::move(px));
    }

    // Clear but for an uneven span of each row; every fifth row clear.
    static std::shared_ptr<Texture> Figure(int w, int h) {
        std::vector<uint8_t> px = Noise(w, h, 7);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                const bool inside = y % 5 != 0 && x > (y * 7) % (w / 2) && x < w - (y * 3) % (w / 3);
                if (!inside) px[(static_cast<size_t>(y) * w + x) * 4 + 3] = 0;
            }
        return Texture::FromPixels(w, h, std::move(px));
    }

    Image* Add(SceneObject* parent, std::shared_ptr<Texture> picture, Vec2 size, Vec2 pos) {
        SceneObject* o = SceneObject::Create("Picture", parent);
        auto* rt = o->AddComponent<RectTransform>();
        rt->SetSizeDelta(size);
        rt->SetAnchoredPosition(pos);
        Image* img = o->AddComponent<Image>();
        img->SetSprite(Sprite::Whole(std::move(picture)));
        return img;
    }

    // Frame n: the wipe goes on by a twentieth; the figure fades in, then
    // holds.
    void Step(int n) {
        const float b = static_cast<float>(n) / 10, c = b - 1;
        wipe->SetFloat("_OffsetX", diagonal_ ? c : b);
        wipe->SetFloat("_MultipleX", diagonal_ ? 1 : -1);
        wipe->SetFloat("_OffsetY", diagonal_ ? c : 0);
        wipe->SetFloat("_MultipleY", diagonal_ ? 1 : 0);
        fade->SetFloat("_OffsetX", std::min(0.3f + 0.05f * static_cast<float>(n), 1.0f));
        SceneManager::Instance().Frame(1 / 60.0f);
    }

    std::shared_ptr<Material> wipe, fade;

private:
    bool diagonal_;
};

TEST_P(RegionDrawingSizes, AWipeDrawnByRegionsShowsWhatDrawingItWholeShows) {
    constexpr int kFrames = 20;
    const auto [width, height] = GetParam();
    for (bool diagonal : {false, true}) {
        SCOPED_TRACE(diagonal ? "corner to corner" : "sideways");
        const BothWays shots = DrawBothWays<WipeScreen>(
            width, height, kFrames, [diagonal] { return std::make_unique<WipeScreen>(diagonal); },
            [](WipeScreen&) {});
        long long drawn = 0;
        for (int n = 0; n < kFrames; ++n) {
            EXPECT_TRUE(shots.byRegions[n] == shots.whole[n]) << "frame " << n;
            if (n > 0) drawn += shots.drawnArea[static_cast<size_t>(n)];
        }
        // What the wipe has passed, or not reached yet, is not drawn again.
        if (!diagonal && width == 320) {
            EXPECT_LT(drawn, 320LL * 200 * (kFrames - 1) * 3 / 4);
        }
    }
}

// Scaling a part of the output gives the pixels scaling the whole gives
// there, and a changed source pixel changes no output pixel outside the
// part said to read it.
TEST(LinearScale, PartsMatchTheWholeAndReadingCoversEveryChange) {
    struct Case {
        int sw, sh, dw, dh;
    };
    const Case cases[] = {{96, 54, 64, 36}, {30, 20, 75, 50}, {17, 9, 16, 40}, {2, 2, 7, 5}, {50, 3, 49, 3}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.sw) + "x" + std::to_string(c.sh) + " to " + std::to_string(c.dw) + "x" +
                     std::to_string(c.dh));
        std::vector<uint8_t> bytes = Noise(c.sw, c.sh, 5);
        std::vector<uint32_t> src(bytes.size() / 4);
        std::memcpy(src.data(), bytes.data(), bytes.size());
        const LinearScale scale(c.sw, c.sh, c.dw, c.dh);
        std::vector<uint32_t> whole(static_cast<size_t>(c.dw) * c.dh), parts(whole.size(), 0xDEADBEEF);
        scale.Scale(src.data(), c.sw, whole.data(), c.dw, 0, 0, c.dw, c.dh);
        // In uneven strips, each drawn alone.
        for (int y = 0; y < c.dh; y += 3)
            for (int x = 0; x < c.dw; x += 5) scale.Scale(src.data(), c.sw, parts.data(), c.dw, x, y, x + 5, y + 3);
        EXPECT_TRUE(parts == whole);

        const int px = c.sw / 2, py = c.sh - 1;
        src[static_cast<size_t>(py) * c.sw + px] ^= 0x80808080u;
        std::vector<uint32_t> changed(whole.size());
        scale.Scale(src.data(), c.sw, changed.data(), c.dw, 0, 0, c.dw, c.dh);
        int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
        ASSERT_TRUE(scale.Reading(px, py, px + 1, py + 1, x0, y0, x1, y1));
        int differing = 0;
        for (int y = 0; y < c.dh; ++y)
            for (int x = 0; x < c.dw; ++x) {
                if (changed[static_cast<size_t>(y) * c.dw + x] == whole[static_cast<size_t>(y) * c.dw + x]) continue;
                ++differing;
                EXPECT_TRUE(x >= x0 && x < x1 && y >= y0 && y < y1) << "output " << x << "," << y;
            }
        EXPECT_GT(differing, 0);
    }
}

TEST_F(RegionDrawingTest, TheTreeIsWalkedForCanvasesAndCamerasOnlyAfterItChanged) {
    RegionScreen screen;
    screen.Step(0);
    SceneRenderer::Instance().Render();
    const uint64_t walks = Canvas::walks(), lookups = Camera::lookups();
    // Moving, typing and fading change no list.
    for (int n = 1; n < 14; ++n) {
        screen.Step(n);
        SceneRenderer::Instance().Render();
    }
    EXPECT_EQ(Canvas::walks(), walks);
    EXPECT_EQ(Camera::lookups(), lookups);
    // A canvas hidden is no longer drawn, and shown again it is.
    SceneObject* window = screen.marker->gameObject()->parent();
    SceneObject* ui = window->parent();
    int w = 0, h = 0;
    const std::vector<uint8_t> shown = HeadlessGraphics::ReadOutput(w, h);
    ui->SetActive(false);
    SceneRenderer::Instance().Render();
    EXPECT_FALSE(HeadlessGraphics::ReadOutput(w, h) == shown);
    EXPECT_EQ(Canvas::walks(), walks + 1);
    ui->SetActive(true);
    SceneRenderer::Instance().Render();
    EXPECT_TRUE(HeadlessGraphics::ReadOutput(w, h) == shown);
    // A camera switched off is no longer drawn with.
    screen.camera->SetEnabled(false);
    EXPECT_TRUE(Camera::AllInDrawOrder().empty());
    EXPECT_GT(Camera::lookups(), lookups);
}

TEST_F(RegionDrawingTest, ScaledCopiesGoWithTheirPictureOrWhenNotDrawnForAWhile) {
    SdlGraphics* g = SdlGraphics::Instance();
    ASSERT_EQ(g->scaledCopies(), 0u);
    auto kept = g->CreateTexture(30, 20, Noise(30, 20, 1).data());
    auto dropped = g->CreateTexture(30, 20, Noise(30, 20, 2).data());
    g->SetTarget(nullptr);
    auto drawKept = [&] {
        g->Clear({0, 0, 0, 1});
        g->DrawRect(kept.get(), {0, 0, 30, 20}, {0, 0, 75, 50}, 0, {1, 1, 1, 1});
        int w = 0, h = 0;
        return HeadlessGraphics::ReadOutput(w, h);
    };
    const std::vector<uint8_t> first = drawKept();
    g->DrawRect(dropped.get(), {0, 0, 30, 20}, {100, 0, 75, 50}, 0, {1, 1, 1, 1});
    g->DrawRect(dropped.get(), {0, 0, 30, 20}, {100, 60, 75, 50}, 0, {1, 1, 1, 1});
    EXPECT_EQ(g->scaledCopies(), 2u) << "one copy for each picture, kept while it is drawn at one size";
    dropped.reset();
    EXPECT_EQ(g->scaledCopies(), 1u);
    for (uint64_t f = 0; f < SdlGraphics::SCALED_COPY_FRAMES; ++f) g->EndFrame();
    EXPECT_EQ(g->scaledCopies(), 1u) << "dropped before its time";
    g->EndFrame();
    EXPECT_EQ(g->scaledCopies(), 0u) << "kept though not drawn";
    // Made again when it is next drawn, with the same pixels.
    EXPECT_TRUE(drawKept() == first);
    EXPECT_EQ(g->scaledCopies(), 1u);
}

TEST_F(RegionDrawingTest, TintedCopiesGoWhenNotDrawnForAWhileAndComeBackTheSame) {
    SdlGraphics* g = SdlGraphics::Instance();
    // The software device reads a picture's pixels where SDL keeps them:
    // tints and scaled copies are made from that one copy, and scaled as
    // SDL scales, so that a copy can be redone in parts.
    ASSERT_TRUE(g->readsInPlace());
    EXPECT_TRUE(g->rescalesInParts());
    auto picture = g->CreateTexture(30, 20, Noise(30, 20, 3).data());
    ASSERT_TRUE(picture->hasPixels());
    g->SetTarget(nullptr);
    auto draw = [&](Color c) {
        g->Clear({0, 0, 0, 1});
        g->DrawRect(picture.get(), {0, 0, 30, 20}, {0, 0, 75, 50}, 0, c);
        int w = 0, h = 0;
        return HeadlessGraphics::ReadOutput(w, h);
    };
    const Color faded{1, 0.8f, 0.6f, 0.5f};
    const std::vector<uint8_t> first = draw(faded);
    EXPECT_EQ(g->tintedCopies(), 1u);
    // The tinted copy, drawn scaled, holds a scaled copy of its own.
    EXPECT_EQ(g->scaledCopies(), 1u);
    for (uint64_t f = 0; f < SdlGraphics::SCALED_COPY_FRAMES; ++f) {
        draw({1, 1, 1, 1});
        g->EndFrame();
    }
    EXPECT_EQ(g->tintedCopies(), 1u) << "dropped before its time";
    draw({1, 1, 1, 1});
    g->EndFrame();
    EXPECT_EQ(g->tintedCopies(), 0u) << "kept though not drawn tinted";
    EXPECT_EQ(g->scaledCopies(), 1u) << "the plain picture's scaled copy, the tinted one's gone with it";
    EXPECT_TRUE(draw(faded) == first);
    EXPECT_EQ(g->tintedCopies(), 1u);
    picture.reset();
    EXPECT_EQ(g->tintedCopies(), 0u);
    EXPECT_EQ(g->scaledCopies(), 0u);
}

} // namespace
