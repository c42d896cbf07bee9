// Instantiating screen templates: the game's own (the command menu, the
// message window, the save and load screen, the system menu) with the
// game's component types, as a screen opening does; and, for the template
// code alone, a 200-node one of stand-in types: a command menu of 22
// nested three-node buttons and seven panels of 18 labelled rows, every
// node with a rect and one or two components, a list of references on the
// root.
#include "frontend/GameSetup.h"
#include "platform/backend/SdlGraphics.h"
#include "platform/core/Log.h"
#include "platform/core/Paths.h"
#include "platform/render/SceneRenderer.h"
#include "platform/resources/Resources.h"
#include "platform/scene/SceneManager.h"
#include "platform/template/PropertyReader.h"
#include "platform/template/Template.h"
#include "platform/template/TemplateRegistry.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/UiTemplateTypes.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

using namespace platform;

namespace {

class BRect : public Component {
public:
    Vec2 anchorMin{0.5f, 0.5f}, anchorMax{0.5f, 0.5f}, pivot{0.5f, 0.5f}, pos{}, size{100, 100};
};
class BImage : public Component {
public:
    Color color{};
    std::string sprite;
    bool raycast = true;
};
class BText : public Component {
public:
    std::string text;
    int size = 24;
    float spacing = 1;
    Color color{};
    // 0 is UpperLeft in the table given to the property reader in RegisterTypes.
    int align = 0;
};
class BList : public Component {
public:
    std::vector<WeakPtr<BText>> items;
    WeakPtr<SceneObject> cursor;
};

void RegisterTypes() {
    TemplateRegistry::Register<BRect>("RectTransform", [](BRect& r, const PropertyReader& p) {
        r.anchorMin = p.Vec2("anchorMin", r.anchorMin);
        r.anchorMax = p.Vec2("anchorMax", r.anchorMax);
        r.pivot = p.Vec2("pivot", r.pivot);
        r.pos = p.Vec2("anchoredPosition", r.pos);
        r.size = p.Vec2("sizeDelta", r.size);
    });
    TemplateRegistry::Register<BImage>("Image", [](BImage& c, const PropertyReader& p) {
        c.color = p.Color("color", c.color);
        c.sprite = p.ResourcePath("sprite", c.sprite);
        c.raycast = p.Bool("raycastTarget", c.raycast);
    });
    TemplateRegistry::Register<BText>("Text", [](BText& c, const PropertyReader& p) {
        c.text = p.String("text", c.text);
        c.size = p.Int("fontSize", c.size);
        c.spacing = p.Float("lineSpacing", c.spacing);
        c.color = p.Color("color", c.color);
        // Lists just the names this file's JSON uses, plus the default: the button labels get 4
        // and the panel rows 3.
        c.align = p.Enum<int>("alignment", {{"UpperLeft", 0}, {"MiddleCenter", 4}, {"MiddleLeft", 3}}, c.align);
    });
    TemplateRegistry::Register<BList>("List", [](BList& c, const PropertyReader& p) {
        // The references are node paths such as "Cmd00/Label", so the named nodes must exist in
        // the built menu.
        p.ComponentRefs("items", c.items);
        p.ObjectRef("cursor", c.cursor);
    });
}

// Sprites only with the stand-in types: the real Image would load them.
std::string ButtonJson(bool sprites) {
    std::string j = R"({"name": "Button", "rect": {"sizeDelta": [320, 80], "pivot": [0.5, 0.5]},
  "components": [{"type": "Image", )";
    // The comma belongs to the optional piece, so the object stays valid JSON with or without the
    // sprite.
    j += sprites ? R"("sprite": "Common/btn_base", )" : "";
    j += R"("color": "#FFFFFFFF"}],
  "children": [
    {"name": "Label", "rect": {"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
     "components": [{"type": "Text", "text": "", "fontSize": 32, "alignment": "MiddleCenter", "color": "#202020FF"}]},
    {"name": "Icon", "rect": {"anchorMin": [0, 0.5], "anchorMax": [0, 0.5], "anchoredPosition": [24, 0], "sizeDelta": [40, 40]},
     "components": [{"type": "Image", "raycastTarget": false}]}]})";
    return j;
}

// Builds the menu's JSON. The count adds up to 200 nodes: the root, 22 buttons of 3 nodes (66), 7
// panels, and 7 times 18 rows (126). Changing a loop bound changes what the benchmark's name
// promises.
std::string MenuJson() {
    std::ostringstream j;
    j << R"({"name": "Menu", "layer": 5, "rect": {"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
      "components": [{"type": "List", "cursor": {"ref": "Cmd00/Icon"}, "items": [)";
    // The number is padded to two digits, so i = 7 gives "Cmd07/Label". The padding must match the
    // names given to the buttons in the next loop, or the references point at nothing.
    for (int i = 0; i < 22; ++i) j << (i ? "," : "") << "{\"ref\": \"Cmd" << (i < 10 ? "0" : "") << i << "/Label\"}";
    j << "]}], \"children\": [";
    // The buttons are nested uses of Bench/Button, each with its own name, position and label
    // text. They stand in two columns at x = -200 and 200, with rows 80 apart from y = 400 down: i
    // = 5 lands at (200, 240).
    for (int i = 0; i < 22; ++i)
        j << (i ? "," : "") << "{\"template\": \"Bench/Button\", \"name\": \"Cmd" << (i < 10 ? "0" : "") << i
          << "\", \"rect\": {\"anchoredPosition\": [" << (i % 2) * 400 - 200 << ", " << 400 - (i / 2) * 80
          << "]}, \"overrides\": [{\"path\": \"Label\", \"type\": \"Text\", \"text\": \"調べる" << i << "\"}]}";
    // The leading comma needs no test for the first panel, as the buttons always come before it in
    // the same list. Panel0 alone starts active.
    for (int g = 0; g < 7; ++g) {
        j << ",{\"name\": \"Panel" << g << "\", \"active\": " << (g == 0 ? "true" : "false")
          << ", \"rect\": {\"sizeDelta\": [800, 900]}, \"components\": [{\"type\": \"Image\", \"color\": [0, 0, 0, 0.5]}],"
          << " \"children\": [";
        // Rows are 44 high and 48 apart, which leaves a gap of 4; row 2 sits at y = -96. The
        // anchors span the panel's width and the size of -20 makes a row that much narrower.
        for (int r = 0; r < 18; ++r)
            j << (r ? "," : "") << "{\"name\": \"Row" << r << "\", \"rect\": {\"anchorMin\": [0, 1], \"anchorMax\": [1, 1],"
              << " \"anchoredPosition\": [0, " << -r * 48 << "], \"sizeDelta\": [-20, 44]},"
              << " \"components\": [{\"type\": \"Text\", \"text\": \"項目 " << r
              << "\", \"fontSize\": 28, \"lineSpacing\": 1.2, \"alignment\": \"MiddleLeft\"}]}";
        j << "]}";
    }
    j << "]}";
    return j.str();
}

// Sets up what the 200-node benchmarks need: the two JSON files in a temporary assets folder, the
// registered types and the loaded menu. It changes process-wide state (log level, assets folder,
// type registry, scene), so two must not be alive at once.
struct Fixture {
    std::string dir;
    std::shared_ptr<Template> menu;
    // realUi: the interface module's RectTransform, Image and Text instead
    // of the stand-ins (List stays a stand-in).
    explicit Fixture(bool realUi) {
        Log::SetLevel(LogLevel::Warn);
        std::string pattern = (std::filesystem::temp_directory_path() / "adv-bench-XXXXXX").string();
        dir = mkdtemp(pattern.data()) ? pattern : "/tmp";
        std::filesystem::create_directories(dir + "/Resources/Bench");
        std::ofstream(dir + "/Resources/Bench/Button.json") << ButtonJson(!realUi);
        std::ofstream(dir + "/Resources/Bench/Menu.json") << MenuJson();
        Paths::SetAssetsDir(dir);
        RegisterTypes();
        if (realUi) UiTemplateTypes::RegisterAll();
        SceneManager::Instance().Reset();
        // An earlier fixture used the same resource names, so a cached copy from it must not be
        // served in place of the files just written.
        Resources::ClearCache();
        menu = Template::Load("Bench/Menu");
    }
    ~Fixture() {
        menu.reset();
        Resources::ClearCache();
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }
};

void BM_Instantiate200NodeTemplate(benchmark::State& state) {
    Fixture f(state.range(0) != 0);
    if (!f.menu) {
        state.SkipWithError("template did not load");
        return;
    }
    SceneObject* canvas = SceneObject::Create("Canvas");
    for (auto _ : state) {
        SceneObject* root = f.menu->Instantiate(canvas);
        benchmark::DoNotOptimize(root);
        // Destroying the copy is left out of the time, but it has to happen in each round:
        // otherwise the canvas would gather another 200 nodes per iteration.
        state.PauseTiming();
        SceneObject::DestroyImmediate(root);
        state.ResumeTiming();
    }
    state.counters["nodes"] = static_cast<double>(f.menu->nodeCount());
    SceneManager::Instance().Reset();
}
BENCHMARK(BM_Instantiate200NodeTemplate)->Arg(0)->Unit(benchmark::kMillisecond);

// The benchmark argument is the index into this list, so the DenseRange below must end at its last
// entry, now 3.
const char* const kGameTemplates[] = {"Prefabs/Adv/RootCommand", "Prefabs/Adv/MessageWindow",
                                      "Prefabs/Common/Views/SaveLoad", "Prefabs/Adv/Menu"};

void BM_InstantiateGameTemplate(benchmark::State& state) {
    Log::SetLevel(LogLevel::Error);
    Paths::SetAssetsDir(std::string(ADV_BUILD_DIR) + "/assets");
    // The function runs again for each template in the same process, so a device that already
    // exists is kept.
    if (!SdlGraphics::Instance()) SdlGraphics::CreateHeadless(1920, 1080);
    SceneManager::Instance().Reset();
    Resources::ClearCache();
    SceneRenderer::Install();
    GameSetup::RegisterGameTypes();
    const char* name = kGameTemplates[state.range(0)];
    // Shows the template's name in the report, where the argument alone would be a bare index.
    state.SetLabel(name);
    auto t = Template::Load(name);
    if (!t) {
        state.SkipWithError("template did not load");
        return;
    }
    SceneObject* canvas = SceneObject::Create("Canvas");
    canvas->AddComponent<Canvas>();
    for (auto _ : state) {
        SceneObject* root = t->Instantiate(canvas);
        benchmark::DoNotOptimize(root);
        state.PauseTiming();
        SceneObject::DestroyImmediate(root);
        state.ResumeTiming();
    }
    state.counters["nodes"] = static_cast<double>(t->nodeCount());
    SceneManager::Instance().Reset();
}
BENCHMARK(BM_InstantiateGameTemplate)->DenseRange(0, 3)->Unit(benchmark::kMillisecond);

// For comparison: what parsing and checking the file costs, done once per load.
void BM_Parse200NodeTemplate(benchmark::State& state) {
    // The fixture is here for its registered types and for the Button file that the menu refers
    // to. The menu's own text is built once in memory, so the loop does not read it from disk.
    Fixture f(false);
    const std::string json = MenuJson();
    for (auto _ : state) benchmark::DoNotOptimize(Template::Parse(json, "Bench/Menu.json"));
}
BENCHMARK(BM_Parse200NodeTemplate)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
