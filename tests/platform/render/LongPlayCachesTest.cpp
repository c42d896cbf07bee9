#include "platform/backend/SdlGraphics.h"
#include "platform/backend/SdlImage.h"
#include "platform/render/Font.h"
#include "platform/render/SceneRenderer.h"
#include "platform/render/TextRunCache.h"
#include "platform/render/Texture.h"
#include "platform/scene/SceneManager.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "support/HeadlessGraphics.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

using namespace platform;
using testsupport::HeadlessGraphics;

namespace {

// Two scenes take turns, each with pictures of its own (made from pixels,
// and read from files: one shown, one on a screen kept hidden) and a label
// that types pages the way the message window does (one more character
// every frame) in a size of its own, as a long play changes scenes, pages
// and screens. What the caches hold is counted after every scene; none may
// keep growing, and a scene's pictures go when it ends.
class LongPlayCachesTest : public ::testing::Test {
protected:
    void SetUp() override {
        HeadlessGraphics::Setup();
        TextRunCache::Instance().Clear();
        TextRunCache::Instance().SetByteBudget(BUDGET);
        dir_ = std::filesystem::temp_directory_path() / ("adv_longplay_" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir_);
        PixelImage img;
        img.width = img.height = 200;
        img.rgba.assign(200 * 200 * 4, 180);
        ASSERT_TRUE(SdlImage::SavePng((dir_ / "picture.png").string(), img));
    }
    void TearDown() override {
        TextRunCache::Instance().SetByteBudget(TextRunCache::DEFAULT_BYTE_BUDGET);
        TextRunCache::Instance().Clear();
        HeadlessGraphics::Teardown();
        std::filesystem::remove_all(dir_);
    }

    static constexpr size_t BUDGET = 1u << 20;

    void Build(Scene&) {
        SceneObject* canvas = SceneObject::Create("Canvas");
        canvas->AddComponent<Canvas>();
        pictures.clear();
        for (int i = 0; i < 3; ++i) {
            SceneObject* o = SceneObject::Create("Picture", canvas);
            o->AddComponent<RectTransform>()->SetAnchoredPosition({-600.0f + 300 * i, 300});
            auto tex = Texture::FromPixels(256, 256, std::vector<uint8_t>(256 * 256 * 4, static_cast<uint8_t>(40 * i)));
            pictures.push_back(tex);
            auto* img = o->AddComponent<Image>();
            img->SetSprite(Sprite::Whole(tex));
            img->SetNativeSize();
        }
        for (bool shown : {true, false}) {
            SceneObject* o = SceneObject::Create(shown ? "Shown" : "Hidden", canvas);
            o->AddComponent<RectTransform>()->SetAnchoredPosition({300, 0});
            auto tex = Texture::FromFile((dir_ / "picture.png").string());
            pictures.push_back(tex);
            auto* img = o->AddComponent<Image>();
            img->SetSprite(Sprite::Whole(tex));
            img->SetNativeSize();
            o->SetActive(shown);
        }
        SceneObject* line = SceneObject::Create("Line", canvas);
        auto* rt = line->AddComponent<RectTransform>();
        rt->SetAnchoredPosition({0, -300});
        rt->SetSizeDelta({1800, 200});
        label = line->AddComponent<Text>();
        label->SetFontSize(fontSize);
    }

    void Frame() {
        SceneManager::Instance().Frame(1 / 60.0f);
        SceneRenderer::Instance().Render();
    }

    std::vector<std::weak_ptr<Texture>> pictures;
    Text* label = nullptr;
    int fontSize = 42;
    std::filesystem::path dir_;
};

TEST_F(LongPlayCachesTest, CachesStayBoundedOverManySceneChanges) {
    SceneManager& scenes = SceneManager::Instance();
    scenes.Register("A", [this](Scene& s) { Build(s); });
    scenes.Register("B", [this](Scene& s) { Build(s); });
    const std::string page = "第一の事件が起きたのは、雨の降る夜のことだった。";

    TextRunCache& runs = TextRunCache::Instance();
    size_t largestRun = 0;
    uint64_t rasterisedBefore = runs.rasterisedCount();
    for (int scene = 0; scene < 24; ++scene) {
        std::vector<std::weak_ptr<Texture>> ended = pictures;
        fontSize = 30 + scene;
        scenes.LoadScene(scene % 2 ? "B" : "A");
        Frame();
        Frame();
        for (const auto& w : ended) EXPECT_TRUE(w.expired()) << "scene " << scene << " kept a picture of the last one";
        ASSERT_TRUE(label);
        // Each scene types its own page: the texts differ from scene to
        // scene, so nothing is ever found again in the cache.
        const std::string tag = " #" + std::to_string(scene);
        for (size_t n = 3; n <= page.size(); n += 3) {
            label->SetText(page.substr(0, n) + tag);
            Frame();
            if (n == 3) {
                EXPECT_EQ(runs.size(), 1u) << "the runs of the scene that ended are still held";
            }
        }
        if (GpuTexture* tex = runs.Get(*label->font(), fontSize, page + tag))
            largestRun = std::max(largestRun, static_cast<size_t>(tex->width()) * tex->height() * 4);
        SCOPED_TRACE("after scene " + std::to_string(scene));
        EXPECT_LE(runs.size(), runs.capacity());
        // Only what the current frame drew may stand above the budget.
        EXPECT_LE(runs.bytes(), BUDGET + largestRun);
        // The pictures read from files are held on the device alone: the
        // one shown since it was drawn, the hidden one since it was not
        // drawn soon after it was loaded.
        EXPECT_EQ(Texture::HeldDecodable().pictures, 0u);
        EXPECT_EQ(Texture::HeldDecodable().bytes, 0u);
        for (size_t i = 3; i < pictures.size(); ++i)
            if (auto t = pictures[i].lock()) {
                EXPECT_EQ(t->heldBytes(), 0u) << "picture " << i;
            }
        // One size more every scene, and still one face of the font.
        EXPECT_EQ(label->font()->openFaces(), 1u);
        EXPECT_LE(label->font()->rememberedWidths(), Font::MAX_REMEMBERED_WIDTHS);
    }
    // The budget was really in play: far more was made than it holds.
    EXPECT_GT(runs.rasterisedCount() - rasterisedBefore, 200u);
    EXPECT_LT(runs.size(), runs.rasterisedCount() - rasterisedBefore);
}

TEST_F(LongPlayCachesTest, RunsOfTheFrameBeingDrawnStayPastTheBudget) {
    // A screen that needs more than the budget still finds all its runs the
    // next time it is drawn: nothing it drew was dropped for its own runs.
    TextRunCache& runs = TextRunCache::Instance();
    runs.SetByteBudget(1);
    SceneObject* canvas = SceneObject::Create("Canvas");
    canvas->AddComponent<Canvas>();
    std::vector<Text*> labels;
    for (int i = 0; i < 4; ++i) {
        SceneObject* o = SceneObject::Create("Line", canvas);
        auto* rt = o->AddComponent<RectTransform>();
        rt->SetAnchoredPosition({0, 300.0f - 150 * i});
        rt->SetSizeDelta({1800, 100});
        auto* t = o->AddComponent<Text>();
        t->SetFontSize(42);
        t->SetText("行" + std::to_string(i));
        labels.push_back(t);
    }
    Frame();
    EXPECT_EQ(runs.size(), 4u);
    const uint64_t made = runs.rasterisedCount();
    SceneRenderer::Instance().ForceRedraw();
    Frame();
    EXPECT_EQ(runs.rasterisedCount(), made);
    // A later frame with a new run lets the one no longer drawn go.
    labels[0]->SetText("新しい行");
    Frame();
    EXPECT_EQ(runs.size(), 4u);
}

} // namespace
