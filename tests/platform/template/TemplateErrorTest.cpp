/*
 * Feeds faulty template JSON to Template::Load and checks that the faults are logged with their
 * file and place while the sound parts still become scene objects. A test writes its files with
 * Put into a temporary assets directory, loads one by resource path, instantiates it, and then
 * counts matching log lines through the same assets object. Faults inside a node cost that value,
 * component or child, whereas a file that does not parse, or whose root is not a node, gives no
 * template at all. Including files are also checked for cycles and for limits on depth.
 */
#include "platform/resources/Resources.h"
#include "platform/scene/SceneManager.h"
#include "platform/template/Template.h"
#include "support/TempAssets.h"
#include "TemplateTestComponents.h"

#include <gtest/gtest.h>

using namespace platform;
using namespace templatetest;

namespace {

// googletest makes a new fixture object for each test, so the assets member and its log start
// afresh. The member is built before SetUp and destroyed after TearDown, so it is there while the
// cache and the scene are cleared.
class TemplateErrorTest : public ::testing::Test {
protected:
    void SetUp() override {
        SceneManager::Instance().Reset();
        // Loaded templates are shared by resource path, so one left from an earlier test could be
        // returned in place of the file written here.
        Resources::ClearCache();
        RegisterTestTypes();
    }
    void TearDown() override {
        Resources::ClearCache();
        SceneManager::Instance().Reset();
    }
    // Takes the same path that Template::Load takes, without folder or extension: "Test/Cut" is
    // written to "Resources/Test/Cut.json". The log names it "Test/Cut.json".
    void Put(const std::string& resourcePath, const std::string& json) {
        assets.Write("Resources/" + resourcePath + ".json", json);
    }
    testsupport::TempAssets assets;
};

TEST_F(TemplateErrorTest, FaultsAreLoggedWithFileAndNodeAndTheRestLoads) {
    // Good values stand beside the faulty ones in the same component, node and list. A loader that
    // dropped the whole component or node for one fault would therefore fail the checks below.
    Put("Test/Broken", R"({
      "name": "Root",
      "components": [
        {"type": "Nope", "x": 1},
        {"type": "Linker", "target": {"ref": "Missing/Path"}, "label": {"ref": "A", "component": "Label"},
         "items": "not an array"},
        {"no type": 1}
      ],
      "children": [
        {"name": "A", "components": [{"type": "Label", "text": "kept", "size": "big", "spacing": [1],
                                      "color": "#12", "bold": 1, "tags": ["ok", 3], "align": "Sideways",
                                      "font": "../../etc/passwd", "offset": [1, 2, 3]}]},
        42,
        {"name": "B", "childern": [], "layer": 99, "active": "yes",
         "components": [{"type": "Linker", "label": {"ref": "A"}, "target": {"ref": "A", "component": "Nope"},
                         "firstLabel": {"ref": "B", "component": "Linker"}, "root": "A"}]}
      ]
    })");
    auto t = Template::Load("Test/Broken");
    ASSERT_TRUE(t) << assets.AllLog();
    SceneObject* root = t->Instantiate();
    // The children list has three entries, and the number 42 is not a node, so A and B remain.
    ASSERT_EQ(root->childCount(), 2u);
    SceneObject* a = root->Find("A");
    SceneObject* b = root->Find("B");
    ASSERT_TRUE(a && b);

    auto* rl = root->GetComponent<Linker>();
    ASSERT_TRUE(rl);
    EXPECT_FALSE(rl->target);                                  // missing path: left alone
    EXPECT_EQ(rl->label.Get(), a->GetComponent<Label>());       // the good reference beside it
    auto* label = a->GetComponent<Label>();
    EXPECT_EQ(label->text, "kept");
    // A value of the wrong kind is skipped, and the property keeps what the component started
    // with. The 10 here is that starting value, as the JSON gave "big".
    EXPECT_EQ(label->size, 10);
    EXPECT_FALSE(label->bold);
    // A bad element costs itself and not the list: the 3 goes, "ok" stays.
    EXPECT_EQ(label->tags, (std::vector<std::string>{"ok"}));
    EXPECT_EQ(label->align, Label::Left);
    EXPECT_EQ(label->font, "");
    EXPECT_EQ(label->offset, (Vec2{}));
    EXPECT_TRUE(b->activeSelf());
    auto* bl = b->GetComponent<Linker>();
    // This reference names no component, so the Label on node A is found from the type of the
    // property.
    EXPECT_EQ(bl->label.Get(), label);
    EXPECT_FALSE(bl->target);
    // The path "B" and its Linker both exist, but a Linker does not fit a property that wants a
    // Label, so nothing is set.
    EXPECT_FALSE(bl->firstLabel);
    EXPECT_FALSE(bl->root);

    const std::string file = "Test/Broken.json";
    struct Expect {
        const char* node;
        const char* what;
    };
    // The element type is spelled out because a range-for cannot deduce it from nested braces.
    // Component and tag numbers in the messages count from 0, so the third component is "component
    // 2". The colon after the node keeps "node Root:" from matching lines about "node Root/A:".
    for (const Expect& e : std::initializer_list<Expect>{
             {"node Root:", "unknown component \"Nope\""},
             {"node Root:", "component 2 has no \"type\""},
             {"node Root:", "a child is not a node"},
             {"node Root:", "Linker.target: reference path \"Missing/Path\" not found"},
             {"node Root:", "Linker.items: expected an array of references"},
             {"node Root/A:", "Label.size: expected an integer"},
             {"node Root/A:", "Label.spacing: expected a number"},
             {"node Root/A:", "Label.color: expected a colour"},
             {"node Root/A:", "Label.bold: expected a bool"},
             {"node Root/A:", "Label.tags: element 1: expected strings"},
             {"node Root/A:", "Label.align: unknown value Sideways"},
             {"node Root/A:", "Label.font: unsafe resource path"},
             {"node Root/A:", "Label.offset: expected [x, y]"},
             {"node Root/B:", "unknown key \"childern\""},
             {"node Root/B:", "\"layer\" is not an integer 0..31"},
             {"node Root/B:", "\"active\" is not a bool"},
             {"node Root/B:", "Linker.target: reference to unknown component \"Nope\""},
             {"node Root/B:", "Linker.firstLabel: reference \"B\" (Linker) is not of the type"},
             {"node Root/B:", "Linker.root: expected a reference"},
         }) {
        // Exactly one match is required, so a fault that is reported twice fails as surely as one
        // that is not reported.
        EXPECT_EQ(assets.Count({file, e.node, e.what}), 1u) << e.node << " " << e.what << "\n" << assets.AllLog();
    }
}

TEST_F(TemplateErrorTest, UnparsableFilesGiveNoTemplate) {
    // The text breaks off inside the children array and is not valid JSON. "Test/List" below is
    // valid JSON, but its root is an array.
    Put("Test/Cut", R"({"name": "x", "children": [)");
    Put("Test/List", R"([{"name": "x"}])");
    Put("Test/Outer", R"({"name": "Outer", "children": [{"template": "Test/Cut"}, {"template": "Test/None"},
                                                           {"name": "Kept"}]})");
    EXPECT_FALSE(Template::Load("Test/Cut"));
    // Counted before "Test/Outer" is loaded, since that template refers to the same broken file
    // and may add lines of its own.
    EXPECT_EQ(assets.Count({"Test/Cut.json", "parse error"}), 1u) << assets.AllLog();
    EXPECT_FALSE(Template::Load("Test/List"));
    EXPECT_EQ(assets.Count({"Test/List.json", "root is not a node"}), 1u) << assets.AllLog();

    // Inside another template, a bad or missing one leaves just its node out.
    auto outer = Template::Load("Test/Outer");
    ASSERT_TRUE(outer);
    SceneObject* o = outer->Instantiate();
    ASSERT_EQ(o->childCount(), 1u);
    EXPECT_EQ(o->GetChild(0)->name(), "Kept");
    EXPECT_EQ(assets.Count({"Test/Outer.json", "\"Test/None\" not found"}), 1u) << assets.AllLog();
}

TEST_F(TemplateErrorTest, TemplateIncludingItselfStops) {
    // The second child includes the file that holds it. The repeat is refused at its first
    // occurrence, so "Kept" is the one child left.
    Put("Test/Loop", R"({"name": "Loop", "children": [{"name": "Kept"}, {"template": "Test/Loop", "name": "Again"}]})");
    Put("Test/Ping", R"({"name": "Ping", "children": [{"template": "Test/Pong"}]})");
    Put("Test/Pong", R"({"name": "Pong", "children": [{"template": "Test/Ping"}, {"name": "Ball"}]})");

    auto loop = Template::Load("Test/Loop");
    ASSERT_TRUE(loop);
    SceneObject* l = loop->Instantiate();
    ASSERT_EQ(l->childCount(), 1u);
    EXPECT_EQ(l->GetChild(0)->name(), "Kept");
    EXPECT_EQ(assets.Count({"Test/Loop.json", "node Loop/Again", "includes itself"}), 1u) << assets.AllLog();

    auto ping = Template::Load("Test/Ping");
    ASSERT_TRUE(ping);
    SceneObject* p = ping->Instantiate();
    // The cycle is cut where Pong would include Ping again. Pong itself and its other child, Ball,
    // stay.
    EXPECT_TRUE(p->Find("Pong/Ball"));
    EXPECT_FALSE(p->Find("Pong/Ping"));
    // The fault is logged against Pong, the file with the closing reference, and the message gives
    // the whole chain of includes.
    EXPECT_EQ(assets.Count({"Test/Pong.json", "includes itself", "Test/Ping -> Test/Pong -> Test/Ping"}), 1u)
        << assets.AllLog();
}

TEST_F(TemplateErrorTest, DepthIsBounded) {
    // 200 levels of children in one file, and a chain of 20 files.
    std::string deep;
    // Builds 200 nested nodes around an innermost empty one; the second loop closes the same 200.
    for (int i = 0; i < 200; ++i) deep += R"({"name": "n", "children": [)";
    deep += "{}";
    for (int i = 0; i < 200; ++i) deep += "]}";
    Put("Test/Deep", deep);
    // Chain0 includes Chain1 and so on up to Chain19, which names a Chain20 that is not written.
    // Loading has to stop at the limit well before that gap.
    for (int i = 0; i < 20; ++i)
        Put("Test/Chain" + std::to_string(i),
            R"({"name": "c", "children": [{"template": "Test/Chain)" + std::to_string(i + 1) + R"("}]})");
    auto t = Template::Load("Test/Deep");
    ASSERT_TRUE(t);
    // The root and the 64 levels below it make 65 nodes.
    EXPECT_EQ(t->nodeCount(), 65u);
    EXPECT_EQ(assets.Count({"Test/Deep.json", "deeper than 64 levels"}), 1u) << assets.AllLog();
    SceneObject* d = t->Instantiate();
    EXPECT_TRUE(d);
    auto chain = Template::Load("Test/Chain0");
    ASSERT_TRUE(chain);
    // An including node and the root of the included file become one node, so each file adds one
    // here: Chain0 to Chain15.
    EXPECT_EQ(chain->nodeCount(), 16u); // 16 files deep, the 17th left out
    EXPECT_EQ(assets.Count({"deeper than 16 files"}), 1u) << assets.AllLog();
}

TEST_F(TemplateErrorTest, OverrideFaults) {
    Put("Test/Button", R"({"name": "Button", "children": [{"name": "Caption", "components": [{"type": "Label"}]}]})");
    // The first three overrides have one fault each: an unknown path, a component the node lacks,
    // and no type. The fourth pairs a good text with a bad size. "Plain" has overrides but
    // includes no template for them to act on.
    Put("Test/Panel", R"({"name": "Panel", "children": [
      {"template": "Test/Button", "name": "Ok", "overrides": [
        {"path": "Nowhere", "type": "Label", "text": "x"},
        {"path": "Caption", "type": "Linker", "target": {"ref": ""}},
        {"path": "Caption", "text": "no type"},
        {"path": "Caption", "type": "Label", "text": "set", "size": "big"}]},
      {"name": "Plain", "overrides": []}]})");
    auto t = Template::Load("Test/Panel");
    ASSERT_TRUE(t);
    SceneObject* panel = t->Instantiate();
    // The good text arrives although the same override has a bad size and three faulty overrides
    // come before it.
    EXPECT_EQ(panel->Find("Ok/Caption")->GetComponent<Label>()->text, "set");
    // The messages name the panel's file, where the overrides are written, even for a property of
    // a Label that the button's file declares.
    for (const char* what : {"override path \"Nowhere\" not found", "override: no Linker at \"Caption\"",
                             "override 2 has no \"type\"", "Label.size: expected an integer",
                             "\"overrides\" without \"template\""})
        EXPECT_EQ(assets.Count({"Test/Panel.json", what}), 1u) << what << "\n" << assets.AllLog();
}

} // namespace
