// A template's pictures are decoded side by side before its tree is built:
// each node still gets its own picture, a damaged one fails as it would
// alone, and pixels decoded for a node that never took them are not kept.
#include "platform/backend/SdlImage.h"
#include "platform/core/Paths.h"
#include "platform/render/RenderAssets.h"
#include "platform/render/Sprite.h"
#include "platform/render/Texture.h"
#include "platform/resources/Resources.h"
#include "platform/scene/SceneManager.h"
#include "platform/template/Template.h"
#include "platform/ui/Image.h"
#include "platform/ui/UiTemplateTypes.h"
#include "support/HeadlessGraphics.h"
#include "support/TempAssets.h"

#include <gtest/gtest.h>

#include <string>

using namespace platform;

namespace {

PixelImage Plain(int w, int h, uint8_t red) {
    PixelImage img;
    img.width = w;
    img.height = h;
    for (int i = 0; i < w * h; ++i) img.rgba.insert(img.rgba.end(), {red, 0, 0, 255});
    return img;
}

class TemplatePicturesTest : public ::testing::Test {
protected:
    void SetUp() override {
        testsupport::HeadlessGraphics::Setup(64, 64);
        // The device's set-up put back the built assets.
        Paths::SetAssetsDir(assets.Dir());
        Resources::ClearCache();
        RenderAssets::RegisterLoaders();
        UiTemplateTypes::RegisterAll();
    }
    void TearDown() override {
        Resources::ClearCache();
        testsupport::HeadlessGraphics::Teardown();
    }
    std::string Picture(const std::string& name, int w, int h) {
        assets.Write("Resources/Pics/" + name + ".png", "");
        std::string file = assets.Dir() + "/Resources/Pics/" + name + ".png";
        EXPECT_TRUE(SdlImage::SavePng(file, Plain(w, h, static_cast<uint8_t>(w))));
        return file;
    }
    static int WidthOf(SceneObject* root, const std::string& child) {
        SceneObject* o = root ? root->FindChild(child) : nullptr;
        Image* image = o ? o->GetComponent<Image>() : nullptr;
        return image && image->sprite() && image->sprite()->texture() ? image->sprite()->texture()->width() : -1;
    }
    testsupport::TempAssets assets;
};

TEST_F(TemplatePicturesTest, EachNodeGetsItsOwnPictureAndUntakenOnesAreNotKept) {
    Picture("a", 4, 2);
    Picture("b", 6, 2);
    Picture("c", 8, 2);
    const std::string unused = Picture("unused", 10, 2);
    assets.Write("Resources/Pics/bad.png", "\x89PNG\r\n\x1a\n not a picture");
    // What a damaged picture says when its template has no other.
    assets.Write("Resources/Prefabs/Bad.json",
                 R"({"name": "Bad", "components": [{"type": "Image", "sprite": "Pics/bad"}]})");
    ASSERT_TRUE(Template::Load("Prefabs/Bad") && Template::Load("Prefabs/Bad")->Instantiate());
    const size_t alone = assets.Count({"picture", "bad.png"});
    ASSERT_GT(alone, 0u);
    assets.ClearLog();
    assets.Write("Resources/Prefabs/Pics.json", R"({
      "name": "Root",
      "children": [
        {"name": "A", "components": [{"type": "Image", "sprite": "Pics/a"}]},
        {"name": "B", "components": [{"type": "Image", "sprite": "Pics/b"}]},
        {"name": "Bad", "components": [{"type": "Image", "sprite": "Pics/bad"}]},
        {"name": "Unknown", "components": [{"type": "NoSuchType", "sprite": "Pics/unused"}]},
        {"name": "C", "components": [{"type": "Image", "sprite": "Pics/c"}]},
        {"name": "AAgain", "components": [{"type": "Image", "sprite": "Pics/a"}]}
      ]})");
    auto t = Template::Load("Prefabs/Pics");
    ASSERT_TRUE(t);
    SceneObject* root = t->Instantiate();
    ASSERT_TRUE(root);
    EXPECT_EQ(WidthOf(root, "A"), 4);
    EXPECT_EQ(WidthOf(root, "B"), 6);
    EXPECT_EQ(WidthOf(root, "C"), 8);
    EXPECT_EQ(WidthOf(root, "AAgain"), 4);
    EXPECT_EQ(WidthOf(root, "Bad"), -1);
    EXPECT_EQ(assets.Count({"picture", "bad.png"}), alone) << assets.AllLog();

    // The picture no node took was let go: the file as it is now is read.
    ASSERT_TRUE(SdlImage::SavePng(unused, Plain(12, 2, 1)));
    auto fresh = Texture::FromFile(unused);
    ASSERT_TRUE(fresh);
    EXPECT_EQ(fresh->width(), 12);

    // Built again with its pictures loaded, the same tree.
    SceneObject* again = t->Instantiate();
    EXPECT_EQ(WidthOf(again, "C"), 8);
}

} // namespace
