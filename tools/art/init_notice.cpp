// Letters the start-up scene's first picture with the game's own text
// drawing onto the ground that init_pictures.py draws:
//
//   init_notice <assets dir of the build> <folder with logo.png> <output folder>
//
// writes <output>/logo.png with the title under the emblem.
#include "platform/backend/SdlGraphics.h"
#include "platform/core/Paths.h"
#include "platform/render/Font.h"
#include "platform/render/RenderAssets.h"
#include "platform/render/SceneRenderer.h"
#include "platform/render/Sprite.h"
#include "platform/resources/Resources.h"
#include "platform/scene/SceneManager.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

#include <filesystem>
#include <iostream>
#include <string>

namespace fs = std::filesystem;
using namespace platform;

namespace {

// One centred line of text. The y offset grows upwards, so the title at -200 stands above the
// smaller line at -300.
struct Line {
    const char* text;
    int size;
    float y;
    Color color;
};

// The returned component belongs to the scene object made here, so the caller must not delete it.
Text* AddLine(SceneObject* canvas, const Line& l, const std::shared_ptr<Font>& font) {
    SceneObject* o = SceneObject::Create("Line", canvas);
    auto* rect = o->AddComponent<RectTransform>();
    // The box is twice as high as the font size, so size 72 gets 144 units, and its width of 1600
    // stays inside the 1920-wide picture.
    rect->SetSizeDelta({1600, static_cast<float>(l.size) * 2});
    rect->SetAnchoredPosition({0, l.y});
    auto* t = o->AddComponent<Text>();
    t->SetFont(font);
    t->SetFontSize(l.size);
    t->SetAlignment(TextAnchor::MiddleCenter);
    t->SetColor(l.color);
    t->SetText(l.text);
    return t;
}

// Builds a fresh scene, steps it once and saves the picture. It returns false when the font or
// ground is missing or the save fails. The asset folder, graphics device and loaders must be set
// up before the call, as main does.
bool Render(const std::string& ground, std::initializer_list<Line> lines, const std::string& out) {
    SceneManager::Instance().Reset();
    SceneRenderer::Install();
    auto font = Resources::Load<Font>("Fonts/FOT-RodinPro-DB_0");
    auto sprite = Resources::Load<Sprite>(ground);
    if (!font || !sprite) {
        std::cerr << "init_notice: missing font or " << ground << "\n";
        return false;
    }
    SceneObject* canvas = SceneObject::Create("Canvas");
    canvas->AddComponent<RectTransform>();
    canvas->AddComponent<Canvas>();
    // The ground is created before the lines, so that the text is drawn over it.
    SceneObject* bg = SceneObject::Create("Ground", canvas);
    bg->AddComponent<RectTransform>();
    auto* image = bg->AddComponent<Image>();
    image->SetSprite(sprite);
    image->SetNativeSize();
    for (const Line& l : lines) AddLine(canvas, l, font);
    // Gives the new components one update before they are drawn.
    SceneManager::Instance().Frame(1.0f / 60);
    SceneRenderer::Instance().ForceRedraw();
    SceneRenderer::Instance().Render();
    return SceneRenderer::Instance().SaveScreenshot(out);
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 4) {
        std::cerr << "usage: init_notice ASSETS_DIR GROUND_DIR OUT_DIR\n";
        return 2;
    }
    // The grounds are read as resources "Init/…" from a scratch folder that
    // also links the build's fonts.
    const fs::path scratch = fs::temp_directory_path() / "init_notice_assets";
    // A run that was cut short may have left the folder behind, and making the symlink below would
    // fail if it already existed.
    fs::remove_all(scratch);
    fs::create_directories(scratch / "Resources" / "Init");
    // The target is made absolute because a relative one would be resolved from the link's own
    // folder, not from the current one.
    fs::create_directory_symlink(fs::absolute(fs::path(argv[1]) / "Resources" / "Fonts"), scratch / "Resources" / "Fonts");
    // The copy is renamed to match the resource name "Init/logo_ground" passed to Render below.
    fs::copy_file(fs::path(argv[2]) / "logo.png", scratch / "Resources" / "Init" / "logo_ground.png");
    Paths::SetAssetsDir(scratch.string());
    SdlGraphics::CreateHeadless(1920, 1080);
    RenderAssets::RegisterLoaders();

    const Color gold{0.84f, 0.70f, 0.41f, 1};
    const Color dim{0.62f, 0.60f, 0.56f, 1};
    const bool ok = Render("Init/logo_ground",
                           {{"止まった懐中時計", 72, -200, gold}, {"ミステリーアドベンチャー", 30, -300, dim}},
                           (fs::path(argv[3]) / "logo.png").string());
    // Deletes the font link itself, not the build's fonts that it points to.
    fs::remove_all(scratch);
    return ok ? 0 : 1;
}
