// Making a screen from its template: the component found on the root or in
// the tree, and nothing left behind when the template is missing or lacks it,
// at once or in the background.
#include "common/screen/ScreenTemplate.h"
#include "platform/resources/Resources.h"
#include "platform/scene/Component.h"
#include "platform/scene/SceneManager.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/UiTemplateTypes.h"
#include "support/TempAssets.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Common::ScreenTemplate;

// Given to InstantiateInBackground as the loader's component type; the tests need nothing from it
// but a type name.
struct Loader : platform::Component {
    const char* TypeName() const override { return "Loader"; }
};

class ScreenTemplateTest : public ::testing::Test {
protected:
    void SetUp() override {
        platform::SceneManager::Instance().Reset();
        // Without cached templates, Test/Screen is read from the file written below and not taken
        // from an earlier test.
        platform::Resources::ClearCache();
        platform::UiTemplateTypes::RegisterAll();
        // The group sits on a child, so only a look through the tree finds it.
        assets.Write("Resources/Test/Screen.json", R"({
          "name": "Screen",
          "children": [{"name": "Panel", "components": [{"type": "CanvasGroup"}]}]
        })");
    }
    void TearDown() override {
        platform::Resources::ClearCache();
        platform::SceneManager::Instance().Reset();
    }
    void Frame() { platform::SceneManager::Instance().Frame(1.0f / 60); }
    // Lists the scene's roots by name, leaving out those marked for destruction, which can still
    // be in the scene at that point.
    static std::vector<std::string> Roots() {
        std::vector<std::string> names;
        platform::SceneManager::Instance().ForEachRoot([&](platform::SceneObject* o) {
            if (!o->destroying()) names.push_back(o->name());
        });
        return names;
    }

    testsupport::TempAssets assets;
};

TEST_F(ScreenTemplateTest, FindsTheComponentOrLeavesNothingBehind) {
    platform::SceneObject* parent = platform::SceneObject::Create("Parent");
    // Panel hangs under the template's own root, Screen, and Screen under Parent, hence the two
    // parent steps in the check below.
    auto* found = ScreenTemplate::Instantiate<platform::CanvasGroup>("Test/Screen", parent, ScreenTemplate::Find::Tree);
    ASSERT_TRUE(found);
    EXPECT_EQ(found->gameObject()->name(), "Panel");
    EXPECT_EQ(found->gameObject()->parent()->parent(), parent);

    struct Case {
        const char* path;
        ScreenTemplate::Cleanup cleanup;
    } cases[] = {
        {"Test/Screen", ScreenTemplate::Cleanup::Deferred},
        {"Test/Screen", ScreenTemplate::Cleanup::Immediate},
        {"Test/Missing", ScreenTemplate::Cleanup::Deferred},
    };
    // None of these may yield a component: the group of Test/Screen is not on its root, and
    // Test/Missing has no file. Immediate has to empty the holder before a frame runs, while
    // Deferred has until the end of the next one.
    for (const Case& c : cases) {
        platform::SceneObject* root = platform::SceneObject::Create("Holder");
        EXPECT_FALSE(ScreenTemplate::Instantiate<platform::CanvasGroup>(c.path, root, ScreenTemplate::Find::Root,
                                                                        c.cleanup))
            << c.path;
        if (c.cleanup == ScreenTemplate::Cleanup::Immediate) {
            EXPECT_EQ(root->childCount(), 0u) << "gone before the frame ends";
        }
        Frame();
        EXPECT_EQ(root->childCount(), 0u) << c.path;
        // Takes the holder out of the scene, so the final list of roots shows only Parent and
        // anything Instantiate left at the top level.
        platform::SceneObject::DestroyImmediate(root);
    }
    EXPECT_EQ(Roots(), (std::vector<std::string>{"Parent"}));
}

TEST_F(ScreenTemplateTest, InTheBackgroundTheLoaderGoesAndMadeHearsEitherWay) {
    platform::SceneObject* parent = platform::SceneObject::Create("Parent");
    struct Case {
        const char* path;
        ScreenTemplate::Find find;
        bool made;
    } cases[] = {
        {"Test/Screen", ScreenTemplate::Find::Tree, true},
        {"Test/Screen", ScreenTemplate::Find::Root, false},
        {"Test/Missing", ScreenTemplate::Find::Tree, false},
    };
    for (const Case& c : cases) {
        // The count tells a callback that was given null from one that never came, since got is
        // null in both cases.
        int calls = 0;
        platform::CanvasGroup* got = nullptr;
        ScreenTemplate::InstantiateInBackground<platform::CanvasGroup, Loader>(
            c.path, "ScreenLoader", parent,
            [&](platform::CanvasGroup* g) {
                ++calls;
                got = g;
            },
            c.find);
        // Waits at most 10 frames, so a callback that never comes fails the test instead of
        // hanging it. The extra frame gives the loader time to go and would show a second call.
        for (int i = 0; i < 10 && calls == 0; ++i) Frame();
        Frame();
        EXPECT_EQ(calls, 1) << c.path;
        EXPECT_EQ(got != nullptr, c.made) << c.path;
        EXPECT_EQ(Roots(), (std::vector<std::string>{"Parent"})) << "the loader goes (" << c.path << ")";
        EXPECT_EQ(parent->childCount(), c.made ? 1u : 0u) << c.path;
        // Goes from the last child to the first because each removal shortens the list at once.
        // The next case then counts from an empty parent.
        for (size_t i = parent->childCount(); i > 0; --i) platform::SceneObject::DestroyImmediate(parent->GetChild(i - 1));
    }
}

} // namespace
