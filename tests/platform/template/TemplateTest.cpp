/*
 * Builds scene trees from well-formed template JSON and checks the resulting names, layers, rects,
 * component properties, references and nested templates. Files written by Put are parsed by
 * Template::Load, or by a background request that finishes on a scene frame, and Instantiate turns
 * the parsed template into objects. The test components record what they saw in Awake, which shows
 * that properties and references are in place before Awake runs. The tests that load directly also
 * demand an empty log, so a needless warning fails them.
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

// A new fixture object, and with it a new assets directory object and log, is made for each test.
// What outlives a test is the global state, namely the scene and the resource cache, so SetUp and
// TearDown both clear these.
class TemplateTest : public ::testing::Test {
protected:
    void SetUp() override {
        SceneManager::Instance().Reset();
        // Two tests load "Test/Window". The background test expects its request to be unfinished
        // at first, which a template left in the cache could upset.
        Resources::ClearCache();
        RegisterTestTypes();
    }
    void TearDown() override {
        Resources::ClearCache();
        SceneManager::Instance().Reset();
    }
    void Put(const std::string& resourcePath, const std::string& json) {
        assets.Write("Resources/" + resourcePath + ".json", json);
    }
    testsupport::TempAssets assets;
};

// Mixes the accepted spellings of a value: vectors as arrays or as an object with x and y, colours
// as hex text or as numbers, align by name or by number. Two siblings share the name "Title", so
// the tests reach them by index.
const char* kWindow = R"({
  "name": "Window", "layer": 5,
  "rect": {"anchorMin": [0, 0], "anchorMax": [1, 1], "pivot": {"x": 0, "y": 1},
           "anchoredPosition": [10, -20], "sizeDelta": [-40, -60]},
  "children": [
    {"name": "Title",
     "components": [{"type": "Label", "text": "調査メモ", "size": 36, "spacing": 1.5, "bold": true,
                     "color": "#FF800040", "offset": [1, 2], "pos": [3, 4, 5], "tags": ["a", "b"],
                     "weights": [0.5, 2], "align": "Center", "font": "Fonts/FOT-RodinPro-DB_0"}]},
    {"name": "Body", "active": false, "layer": 2,
     "children": [{"name": "Text", "components": [{"type": "Label", "color": [0, 0.5, 1]}]}]},
    {"name": "Title", "components": [{"type": "Label", "text": "second", "align": 2}]}
  ]
})";

TEST_F(TemplateTest, BuildsNodesRectsAndComponents) {
    Put("Test/Window", kWindow);
    auto t = Template::Load("Test/Window");
    ASSERT_TRUE(t) << assets.AllLog();
    // Window, the two Titles, Body and Text.
    EXPECT_EQ(t->nodeCount(), 5u);
    SceneObject* parent = SceneObject::Create("Canvas");
    SceneObject* w = t->Instantiate(parent);
    ASSERT_TRUE(w);
    EXPECT_EQ(w->parent(), parent);
    EXPECT_EQ(w->name(), "Window");
    EXPECT_EQ(w->layer(), 5);
    ASSERT_EQ(w->childCount(), 3u);
    EXPECT_EQ(w->GetChild(0)->name(), "Title");
    EXPECT_EQ(w->GetChild(1)->name(), "Body");
    EXPECT_EQ(w->GetChild(0)->layer(), 5); // inherited
    EXPECT_EQ(w->GetChild(1)->layer(), 2);
    // Text gives no layer and takes that of its nearest ancestor with one: Body's 2, not Window's
    // 5.
    EXPECT_EQ(w->Find("Body/Text")->layer(), 2);
    EXPECT_FALSE(w->GetChild(1)->activeSelf());
    // activeSelf is the node's own flag, so it stays true for Text although its parent Body is
    // inactive.
    EXPECT_TRUE(w->Find("Body/Text")->activeSelf());

    auto* r = w->GetComponent<TRect>();
    ASSERT_TRUE(r);
    EXPECT_EQ(r->anchorMin, (Vec2{0, 0}));
    EXPECT_EQ(r->anchorMax, (Vec2{1, 1}));
    EXPECT_EQ(r->pivot, (Vec2{0, 1}));
    EXPECT_EQ(r->anchoredPosition, (Vec2{10, -20}));
    EXPECT_EQ(r->sizeDelta, (Vec2{-40, -60}));
    EXPECT_FALSE(w->GetChild(0)->GetComponent<TRect>()); // no rect, no rect transform

    auto* title = w->GetChild(0)->GetComponent<Label>();
    ASSERT_TRUE(title);
    EXPECT_EQ(title->text, "調査メモ");
    EXPECT_EQ(title->size, 36);
    EXPECT_FLOAT_EQ(title->spacing, 1.5f);
    EXPECT_TRUE(title->bold);
    // The hex digits are read as red, green, blue, alpha: FF is 255, 80 is 128, 00 is 0 and 40 is
    // 64, each divided by 255.
    EXPECT_FLOAT_EQ(title->color.r, 1.0f);
    EXPECT_FLOAT_EQ(title->color.g, 128 / 255.0f);
    EXPECT_FLOAT_EQ(title->color.b, 0.0f);
    EXPECT_FLOAT_EQ(title->color.a, 64 / 255.0f);
    EXPECT_EQ(title->offset, (Vec2{1, 2}));
    EXPECT_EQ(title->pos, (Vec3{3, 4, 5}));
    EXPECT_EQ(title->tags, (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(title->weights, (std::vector<float>{0.5f, 2}));
    EXPECT_EQ(title->align, Label::Center);
    EXPECT_EQ(title->font, "Fonts/FOT-RodinPro-DB_0");
    // Awake ran once the properties were in place.
    EXPECT_TRUE(title->awoken);
    EXPECT_EQ(title->textAtAwake, "調査メモ");
    // The second Title gives align as the number 2, which is taken as the enum value Right.
    EXPECT_EQ(w->GetChild(2)->GetComponent<Label>()->align, Label::Right);

    auto* text = w->Find("Body/Text")->GetComponent<Label>();
    // Three numbers leave alpha at 1.
    EXPECT_EQ(text->color, (Color{0, 0.5f, 1, 1}));
    EXPECT_FALSE(text->awoken); // under an inactive node: not yet
    // Activating the parent is what lets Awake run on the Label below it.
    w->GetChild(1)->SetActive(true);
    EXPECT_TRUE(text->awoken);
    EXPECT_TRUE(assets.Lines().empty()) << assets.AllLog();
}

TEST_F(TemplateTest, ReferencesByPathResolveBeforeAwake) {
    // Paths run from the template's root, and an empty path is the root itself. Linker sits on the
    // root and its properties are read before Body and Later are built, so the references cannot
    // be resolved while the property is read.
    Put("Test/Links", R"({
      "name": "Root",
      "components": [{"type": "Linker", "target": {"ref": "Body/Text"},
                      "label": {"ref": "Body/Text", "component": "Label"},
                      "firstLabel": {"ref": "Body/Text"},
                      "root": {"ref": ""},
                      "items": [{"ref": "Body"}, null, {"ref": "Body/Text"}],
                      "labels": [{"ref": "Body/Text"}, {"ref": "Later", "component": "Label"}]}],
      "children": [
        {"name": "Body", "children": [{"name": "Text", "components": [{"type": "Label", "text": "t"}]}]},
        {"name": "Later", "components": [{"type": "Label", "text": "later"}]}
      ]
    })");
    auto t = Template::Load("Test/Links");
    ASSERT_TRUE(t);
    // Two trees from one template show that references are resolved anew for each tree. If targets
    // were kept in the template, the trees would share them and one would fail the loop.
    SceneObject* a = t->Instantiate();
    SceneObject* b = t->Instantiate();
    for (SceneObject* root : {a, b}) {
        auto* l = root->GetComponent<Linker>();
        ASSERT_TRUE(l);
        SceneObject* text = root->Find("Body/Text");
        EXPECT_EQ(l->target.Get(), text);
        EXPECT_EQ(l->label.Get(), text->GetComponent<Label>());
        EXPECT_EQ(l->firstLabel.Get(), text->GetComponent<Label>());
        EXPECT_EQ(l->root.Get(), root);
        // The null entry keeps its place as an empty reference, so the entries after it do not
        // shift.
        ASSERT_EQ(l->items.size(), 3u);
        EXPECT_EQ(l->items[0].Get(), root->Find("Body"));
        EXPECT_EQ(l->items[1].Get(), nullptr);
        EXPECT_EQ(l->items[2].Get(), text);
        ASSERT_EQ(l->labels.size(), 2u);
        EXPECT_EQ(l->labels[1].Get(), root->Find("Later")->GetComponent<Label>()); // a node built after the property
        // Set by Linker in its own Awake, so the references must be resolved across the whole tree
        // before the first Awake runs.
        EXPECT_TRUE(l->refsSetAtAwake);
    }
    EXPECT_TRUE(assets.Lines().empty()) << assets.AllLog();
}

TEST_F(TemplateTest, NestedTemplatesWithOverrides) {
    // "Caption" is a path from the button's own root, so it has to work wherever the button is
    // included and whatever name it is given there.
    Put("Test/Button", R"({
      "name": "Button", "rect": {"sizeDelta": [200, 60]},
      "components": [{"type": "Linker", "target": {"ref": "Caption"}}],
      "children": [{"name": "Caption", "components": [{"type": "Label", "text": "?", "size": 20}]}]
    })");
    // The three uses of the button differ: one adds a rect and an override, one adds a component,
    // a child and its own layer, and one changes nothing.
    Put("Test/Dialog", R"({
      "name": "Dialog", "layer": 5,
      "components": [{"type": "Linker", "label": {"ref": "Yes/Caption", "component": "Label"},
                      "items": [{"ref": "Yes"}, {"ref": "No"}]}],
      "children": [
        {"template": "Test/Button", "name": "Yes", "rect": {"anchoredPosition": [-150, 0]},
         "overrides": [{"path": "Caption", "type": "Label", "text": "はい"}]},
        {"template": "Test/Button", "name": "No", "active": false, "layer": 7,
         "components": [{"type": "Marker"}],
         "children": [{"name": "Badge"}]},
        {"template": "Test/Button"}
      ]
    })");
    auto t = Template::Load("Test/Dialog");
    ASSERT_TRUE(t) << assets.AllLog();
    // The dialog's root, three buttons of two nodes each, and the Badge make 8. The node that
    // includes a template and the template's root are one node.
    EXPECT_EQ(t->nodeCount(), 1u + 3 * 2 + 1);
    SceneObject* d = t->Instantiate();
    ASSERT_EQ(d->childCount(), 3u);
    SceneObject* yes = d->GetChild(0);
    SceneObject* no = d->GetChild(1);
    EXPECT_EQ(yes->name(), "Yes");
    EXPECT_EQ(no->name(), "No");
    EXPECT_EQ(d->GetChild(2)->name(), "Button"); // the nested root's name when none given
    EXPECT_EQ(yes->layer(), 5);
    EXPECT_EQ(yes->Find("Caption")->layer(), 5);
    EXPECT_EQ(no->layer(), 7); // the including node's layer reaches the nested nodes that inherit theirs
    EXPECT_EQ(no->Find("Caption")->layer(), 7);

    auto* yesRect = yes->GetComponent<TRect>();
    ASSERT_TRUE(yesRect);
    EXPECT_EQ(yesRect->sizeDelta, (Vec2{200, 60}));        // from the button
    EXPECT_EQ(yesRect->anchoredPosition, (Vec2{-150, 0})); // from the dialog
    // The two are the Linker and the TRect. A second TRect for the dialog's "rect" would make
    // three.
    EXPECT_EQ(yes->components().size(), 2u);                // the rect was reused, not added again

    auto* yesCaption = yes->Find("Caption")->GetComponent<Label>();
    EXPECT_EQ(yesCaption->text, "はい");
    EXPECT_EQ(yesCaption->size, 20); // not overridden
    // The override is applied before Awake, so the component does not see the button's "?" first.
    EXPECT_EQ(yesCaption->textAtAwake, "はい");
    // The override on "Yes" must not change the button template that "No" shares.
    EXPECT_EQ(no->Find("Caption")->GetComponent<Label>()->text, "?");
    EXPECT_FALSE(no->activeSelf());
    EXPECT_TRUE(no->GetComponent<Marker>());
    EXPECT_TRUE(no->Find("Badge"));

    // Each button's own reference stays inside its copy; the dialog's run
    // from the dialog's root into the nested copies.
    EXPECT_EQ(yes->GetComponent<Linker>()->target.Get(), yes->Find("Caption"));
    EXPECT_EQ(no->GetComponent<Linker>()->target.Get(), no->Find("Caption"));
    auto* dl = d->GetComponent<Linker>();
    // The path "Yes/Caption" uses the name the dialog gave the node, not the "Button" of the
    // nested file.
    EXPECT_EQ(dl->label.Get(), yesCaption);
    ASSERT_EQ(dl->items.size(), 2u);
    // An inactive node can still be the target of a reference.
    EXPECT_EQ(dl->items[1].Get(), no);
    EXPECT_TRUE(assets.Lines().empty()) << assets.AllLog();
}

TEST_F(TemplateTest, LoadsInTheBackground) {
    Put("Test/Window", kWindow);
    // The request is not finished by the call itself; it is completed during the scene's next
    // frame. Code that asks for a template this way must therefore let a frame pass before using
    // asset().
    auto req = Resources::LoadAsync<Template>("Test/Window");
    EXPECT_FALSE(req->isDone());
    SceneManager::Instance().Frame(1.0f / 60);
    ASSERT_TRUE(req->isDone());
    ASSERT_TRUE(req->asset());
    EXPECT_EQ(req->asset()->Instantiate()->Find("Body/Text")->name(), "Text");
    // The same parsed template is shared with blocking loads.
    EXPECT_EQ(Template::Load("Test/Window"), req->asset());
}

} // namespace
