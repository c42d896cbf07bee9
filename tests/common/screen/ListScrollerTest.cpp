// A list's scroll view along one axis: its geometry read from a real scroll
// view, and where the view goes to bring an entry into view, clamped at the
// ends or not.
#include "common/screen/ListScroller.h"
#include "platform/scene/SceneManager.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"

#include <gtest/gtest.h>

#include <optional>

namespace {

using Common::ListScroller;
using Axis = Common::ListScroller::Axis;

TEST(ListScrollerTest, GeometryAlongEachAxis) {
    platform::SceneManager::Instance().Reset();
    platform::SceneObject* canvas = platform::SceneObject::Create("Canvas");
    canvas->AddComponent<platform::Canvas>();
    platform::SceneObject* view = platform::SceneObject::Create("View", canvas);
    view->AddComponent<platform::RectTransform>()->SetSizeDelta({400, 300});
    auto* content = platform::SceneObject::Create("Content", view)->AddComponent<platform::RectTransform>();
    content->SetAnchors({0, 1}, {0, 1});
    content->SetPivot({0, 1});
    content->SetSizeDelta({1000, 1200});
    auto* scroll = view->AddComponent<platform::ScrollRect>();
    scroll->SetContent(content);
    platform::SceneManager::Instance().Frame(1 / 60.0f);

    const ListScroller vertical(Axis::Vertical), horizontal(Axis::Horizontal);
    EXPECT_EQ(vertical.ViewSize(scroll), 300);
    EXPECT_EQ(vertical.Unit(scroll), 900);
    EXPECT_EQ(horizontal.ViewSize(scroll), 400);
    EXPECT_EQ(horizontal.Unit(scroll), 600);
    vertical.SetPosition(scroll, 0.25f);
    horizontal.SetPosition(scroll, 0.75f);
    EXPECT_FLOAT_EQ(vertical.Position(scroll), 0.25f);
    EXPECT_FLOAT_EQ(horizontal.Position(scroll), 0.75f);
    vertical.SetContentSize(scroll, 500);
    EXPECT_EQ(vertical.Unit(scroll), 200);
    EXPECT_EQ(horizontal.Unit(scroll), 600) << "the other axis keeps its size";

    // Without a scroll view nothing scrolls and a list reads as at its start.
    EXPECT_EQ(vertical.Unit(nullptr), 0);
    EXPECT_EQ(vertical.ViewSize(nullptr), 0);
    EXPECT_EQ(vertical.Position(nullptr), 1);
    EXPECT_EQ(horizontal.Position(nullptr), 0);
    vertical.SetPosition(nullptr, 0.5f);
    platform::SceneManager::Instance().Reset();
}

TEST(ListScrollerTest, GoalBringsTheEntryInViewAndClampsAtTheEnds) {
    // A view of 500 over a content of 1500: a scroll range of 1000. Entries
    // keep 36 off the edges and are brought to 72 inside.
    constexpr float kView = 500, kUnit = 1000;
    const ListScroller::Reach free{36, 72};
    const ListScroller::Reach clamped{36, 72, true, 0.01f};
    struct Case {
        Axis axis;
        float at, position;
        ListScroller::Reach reach;
        std::optional<float> goal;
    } cases[] = {
        // Vertical: y from the top, 1 is the top position.
        {Axis::Vertical, -100, 1, free, std::nullopt},    // well inside
        {Axis::Vertical, -20, 1, free, 1.052f},           // at the top edge
        {Axis::Vertical, -20, 1, clamped, 1.0f},          // ... near the top: all the way up
        {Axis::Vertical, -700, 1, clamped, 0.728f},       // below the view
        {Axis::Vertical, -1450, 0.5f, free, -0.022f},     // far down
        {Axis::Vertical, -1450, 0.5f, clamped, 0.01f},    // ... near the bottom: the list's low end
        // Horizontal: x from the left, 0 is the left position.
        {Axis::Horizontal, 300, 0, clamped, std::nullopt},
        {Axis::Horizontal, 20, 0, free, -0.052f},
        {Axis::Horizontal, 20, 0, clamped, 0.01f},
        {Axis::Horizontal, 600, 0, clamped, 0.172f},
        {Axis::Horizontal, 1480, 0.5f, free, 1.052f},
        {Axis::Horizontal, 1480, 0.5f, clamped, 1.0f},
    };
    for (const Case& c : cases) {
        const std::optional<float> goal = ListScroller(c.axis).Goal(c.at, c.position, kView, kUnit, c.reach);
        ASSERT_EQ(goal.has_value(), c.goal.has_value()) << c.at;
        if (goal) {
            EXPECT_NEAR(*goal, *c.goal, 1e-5f) << c.at;
        }
    }
    for (float unit : {0.0f, -50.0f})
        EXPECT_FALSE(ListScroller(Axis::Vertical).Goal(-20, 1, kView, unit, clamped)) << "the content fits";
}

} // namespace
