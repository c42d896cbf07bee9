// A background change stops an animation clip on the second background
// picture: the stage template here is the game's with a looping clip added
// to that picture.
#include "StageFixture.h"

#include "platform/ui/Image.h"
#include "platform/ui/UiAnimation.h"

#include <nlohmann/json.hpp>

#include <fstream>

namespace Adv {
namespace {

// Searches depth first and tests a node before its children, so when a name occurs more than once
// the first one in document order wins. The result points into the tree that was passed in: an
// edit through it changes that tree, and null means no node has the name.
nlohmann::json* FindNode(nlohmann::json& node, const std::string& name) {
    if (node.value("name", "") == name) return &node;
    if (node.contains("children"))
        for (auto& c : node["children"])
            if (nlohmann::json* hit = FindNode(c, name)) return hit;
    return nullptr;
}

class StageSecondClipTest : public StageTest {
protected:
    std::shared_ptr<platform::Template> StageTemplate() override {
        std::ifstream in(std::string(ADV_SOURCE_DIR) + "/assets/Resources/" + AdvGraphics::TEMPLATE_PATH + ".json");
        // With exceptions off, text that does not parse gives a discarded value. A file that
        // cannot be opened reads as empty text and ends the same way, so one test covers both.
        nlohmann::json root = nlohmann::json::parse(in, nullptr, false);
        if (root.is_discarded()) return nullptr;
        nlohmann::json* layer = FindNode(root, "BGCanvas3");
        if (!layer) return nullptr;
        // The search starts at the layer, not the root, because other background layers have a
        // RawImage0 too.
        nlohmann::json* second = FindNode(*layer, "RawImage0");
        if (!second) return nullptr;
        (*second)["components"].push_back(nlohmann::json::parse(R"({
            "type": "Animation", "playAutomatically": true,
            "clips": [{"name": "Sway", "loop": true,
                       "tracks": [{"path": "", "property": "posX", "times": [0, 1, 2], "values": [0, 40, 0]}]}]
        })"));
        return platform::Template::Parse(root.dump(), "AdvGame with a clip on the second picture");
    }
    platform::UiAnimation* Clip() {
        platform::Image* second = stage->GetBGImage(3);
        return second ? second->gameObject()->GetComponent<platform::UiAnimation>() : nullptr;
    }
};

TEST_F(StageSecondClipTest, DrawingOrErasingTheBackgroundStopsTheSecondPicturesClip) {
    ASSERT_NE(Clip(), nullptr);
    for (int type : {0, 1}) {
        SCOPED_TRACE(type);
        Clip()->Play("Sway");
        Frames(5);
        // Shows that the clip really runs before the change; a clip that had never started would
        // pass the checks below for nothing.
        ASSERT_TRUE(Clip()->isPlaying());
        stage->Backgrounds().DrawBG(0, type);
        EXPECT_FALSE(Clip()->isPlaying()) << "DrawBG";
        Frames(50);

        Clip()->Play("Sway");
        Frames(5);
        stage->Backgrounds().EraseBG(type);
        EXPECT_FALSE(Clip()->isPlaying()) << "EraseBG";
        Frames(50);
    }
}

} // namespace
} // namespace Adv
