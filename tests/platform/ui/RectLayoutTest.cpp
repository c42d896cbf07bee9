/*
 * Checks how a child rectangle is placed inside its parent, how a root canvas maps its layout to
 * the screen, and how canvas group settings pass down a tree. Tests build small object trees in
 * the one shared SceneManager, set properties on the components and read back the rect, the local
 * position or the combined value. Mostly the results are read straight after the setters, without
 * running a frame. The expected numbers rest on a 400 x 200 parent, whose edges lie at x -200 and
 * 200 and y -100 and 100.
 */
#include "platform/scene/SceneManager.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RectTransform.h"

#include <gtest/gtest.h>

using namespace platform;

namespace {

class RectLayoutTest : public ::testing::Test {
protected:
    // The scene is a singleton, so it is cleared on both sides of a test; objects left over would
    // otherwise be seen by the next one.
    void SetUp() override { SceneManager::Instance().Reset(); }
    void TearDown() override { SceneManager::Instance().Reset(); }

    // A 400 x 200 parent with its pivot at the centre.
    RectTransform* Parent() {
        // Has no parent of its own, so its size is just the size delta. Calling this again adds
        // another root to the same scene, which lets a loop use a fresh parent for each case.
        SceneObject* p = SceneObject::Create("Parent");
        auto* rt = p->AddComponent<RectTransform>();
        rt->SetSizeDelta({400, 200});
        return rt;
    }
};

struct LayoutCase {
    const char* what;
    Vec2 anchorMin, anchorMax, pivot, anchored, sizeDelta;
    // Measured from the pivot: the origin is minus pivot times size, so a 100 x 50 rect with its
    // pivot at (1, 1) starts at (-100, -50).
    Rect wantRect;     // in the child's own space
    Vec2 wantPosition; // local position in the parent (pivot at the parent's centre)
};

TEST_F(RectLayoutTest, RectAndPositionFollowAnchorsPivotAndSize) {
    // Size is the parent's size times the anchor span, plus the size delta. For the strip at the
    // top, the width is 400 * 1 + 0 = 400 and the height 200 * 0 + 60 = 60. Its anchor lies on the
    // top edge at y 100, and the offset of -10 puts the pivot at 90. In the lower-left case the
    // anchor is (-200, -100), so an offset of (10, 5) gives (-190, -95).
    const LayoutCase cases[] = {
        {"centred point anchor", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100, 50},
         {-50, -25, 100, 50}, {0, 0}},
        {"offset from centre", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {30, -20}, {100, 50},
         {-50, -25, 100, 50}, {30, -20}},
        {"lower-left anchor, lower-left pivot", {0, 0}, {0, 0}, {0, 0}, {10, 5}, {100, 50},
         {0, 0, 100, 50}, {-190, -95}},
        {"upper-right anchor, pivot top-right", {1, 1}, {1, 1}, {1, 1}, {0, 0}, {100, 50},
         {-100, -50, 100, 50}, {200, 100}},
        {"stretched over the parent", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0},
         {-200, -100, 400, 200}, {0, 0}},
        {"stretched with a margin of 20", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-40, -40},
         {-180, -80, 360, 160}, {0, 0}},
        {"stretched horizontally at the top", {0, 1}, {1, 1}, {0.5f, 1}, {0, -10}, {0, 60},
         {-200, -60, 400, 60}, {0, 90}},
        {"pivot off-centre on a stretched rect", {0, 0}, {1, 1}, {0, 0}, {0, 0}, {0, 0},
         {0, 0, 400, 200}, {-200, -100}},
    };
    for (const LayoutCase& c : cases) {
        SCOPED_TRACE(c.what);
        RectTransform* parent = Parent();
        SceneObject* child = SceneObject::Create("Child", parent->gameObject());
        auto* rt = child->AddComponent<RectTransform>();
        rt->SetAnchors(c.anchorMin, c.anchorMax);
        rt->SetPivot(c.pivot);
        rt->SetSizeDelta(c.sizeDelta);
        rt->SetAnchoredPosition(c.anchored);
        Rect r = rt->rect();
        EXPECT_FLOAT_EQ(r.x, c.wantRect.x);
        EXPECT_FLOAT_EQ(r.y, c.wantRect.y);
        EXPECT_FLOAT_EQ(r.w, c.wantRect.w);
        EXPECT_FLOAT_EQ(r.h, c.wantRect.h);
        EXPECT_FLOAT_EQ(child->localPosition().x, c.wantPosition.x);
        EXPECT_FLOAT_EQ(child->localPosition().y, c.wantPosition.y);
    }
}

TEST_F(RectLayoutTest, ParentResizeMovesAnchoredChildren) {
    RectTransform* parent = Parent();
    SceneObject* child = SceneObject::Create("Child", parent->gameObject());
    auto* rt = child->AddComponent<RectTransform>();
    rt->SetAnchors({1, 1}, {1, 1});
    rt->SetAnchoredPosition({-10, -10});
    // The anchor is the parent's right edge at 200, less 10.
    EXPECT_FLOAT_EQ(child->localPosition().x, 190);
    parent->SetSizeDelta({800, 200});
    // No frame runs in this test, so the child is asked to lay itself out again. The right edge is
    // now at 400, which gives 390 while the anchored offset stays at -10.
    rt->Refresh();
    EXPECT_FLOAT_EQ(child->localPosition().x, 390);
    EXPECT_FLOAT_EQ(rt->anchoredPosition().x, -10);
}

TEST_F(RectLayoutTest, MovingTheLocalPositionMovesTheAnchoredPosition) {
    RectTransform* parent = Parent();
    SceneObject* child = SceneObject::Create("Child", parent->gameObject());
    auto* rt = child->AddComponent<RectTransform>();
    rt->SetAnchors({0, 0}, {0, 0});
    rt->SetAnchoredPosition({50, 50});
    // The link works backwards too: the anchor point is (-200, -100), so a local position of
    // (-100, 0) is an offset of (100, 100). Depth takes no part in the layout and must survive it.
    child->SetLocalPosition({-100, 0, 3});
    EXPECT_FLOAT_EQ(rt->anchoredPosition().x, 100);
    EXPECT_FLOAT_EQ(rt->anchoredPosition().y, 100);
    EXPECT_FLOAT_EQ(child->localPosition().z, 3);
    // New anchors keep the offset the move gave, from the new anchor point.
    child->SetLocalPosition({-50, 0, 3});
    // Before this call the offset is -50 + 200 = 150 and 0 + 100 = 100. It is then applied from
    // the upper-right corner (200, 100), so the child jumps to (350, 200) instead of staying where
    // it was.
    rt->SetAnchors({1, 1}, {1, 1});
    EXPECT_FLOAT_EQ(rt->anchoredPosition().x, 150);
    EXPECT_FLOAT_EQ(rt->anchoredPosition().y, 100);
    EXPECT_FLOAT_EQ(child->localPosition().x, 200 + 150);
    EXPECT_FLOAT_EQ(child->localPosition().y, 100 + 100);
}

TEST_F(RectLayoutTest, OffsetsAndSizeWithCurrentAnchors) {
    RectTransform* parent = Parent();
    SceneObject* child = SceneObject::Create("Child", parent->gameObject());
    auto* rt = child->AddComponent<RectTransform>();
    rt->SetAnchors({0, 0}, {1, 1});
    rt->SetSizeDelta({0, 0});
    // The offsets move the lower-left and upper-right corners relative to their anchors. The left
    // edge lands at -190 and the right at 170, so the width is 360 and the centre, where the pivot
    // is, lies at -10.
    rt->SetOffsetMin({10, 20});
    rt->SetOffsetMax({-30, -40});
    Rect r = rt->rect();
    EXPECT_FLOAT_EQ(r.w, 400 - 40);
    EXPECT_FLOAT_EQ(r.h, 200 - 60);
    EXPECT_FLOAT_EQ(child->localPosition().x, (-200 + 10 + 200 - 30) / 2.0f);
    // Axis 0 is the horizontal one. The result must be 100 wide even though the anchors still span
    // the parent's 400.
    rt->SetSizeWithCurrentAnchors(0, 100);
    EXPECT_FLOAT_EQ(rt->rect().w, 100);
}

TEST_F(RectLayoutTest, RootCanvasIsTheLayoutAndScalesToFit) {
    SceneObject* root = SceneObject::Create("Canvas");
    root->AddComponent<Canvas>();
    SceneManager::Instance().Frame(1 / 60.0f);
    Rect r = RectTransform::Of(root)->rect();
    EXPECT_FLOAT_EQ(r.x, -960);
    EXPECT_FLOAT_EQ(r.y, -540);
    EXPECT_FLOAT_EQ(r.w, 1920);
    EXPECT_FLOAT_EQ(r.h, 1080);

    struct FitCase {
        int w, h;
        Vec2 layout, screen;
    };
    // The scale is the smaller of the two ratios and the rest is split into equal bars. At 1440 x
    // 1080 it is 0.75, the picture is 810 high and each bar is (1080 - 810) / 2 = 135. At 2520 x
    // 1080 it is 1, with bars of (2520 - 1920) / 2 = 300. Layout y points up from the centre,
    // screen y down from the top.
    const FitCase fits[] = {
        {1920, 1080, {0, 0}, {960, 540}},
        {1920, 1080, {-960, 540}, {0, 0}},
        {1280, 720, {960, -540}, {1280, 720}},
        {1440, 1080, {-960, 540}, {0, 135}},   // bars above and below
        {2520, 1080, {-960, -540}, {300, 1080}}, // bars left and right
    };
    for (const FitCase& f : fits) {
        SCOPED_TRACE(testing::Message() << f.w << "x" << f.h);
        Vec2 s = Canvas::LayoutToScreen({1920, 1080}, f.w, f.h).Apply(f.layout);
        EXPECT_NEAR(s.x, f.screen.x, 1e-3);
        EXPECT_NEAR(s.y, f.screen.y, 1e-3);
        // The way back must undo the first mapping, bars included.
        Vec2 back = Canvas::ScreenToLayout(f.screen, {1920, 1080}, f.w, f.h);
        EXPECT_NEAR(back.x, f.layout.x, 1e-3);
        EXPECT_NEAR(back.y, f.layout.y, 1e-3);
    }
}

TEST_F(RectLayoutTest, CanvasGroupAlphaMultipliesDownTheTree) {
    SceneObject* a = SceneObject::Create("A");
    SceneObject* b = SceneObject::Create("B", a);
    SceneObject* c = SceneObject::Create("C", b);
    SceneObject* d = SceneObject::Create("D", c);
    a->AddComponent<CanvasGroup>()->SetAlpha(0.5f);
    auto* gb = b->AddComponent<CanvasGroup>();
    gb->SetAlpha(0.5f);
    auto* gc = c->AddComponent<CanvasGroup>();
    // D has no group of its own and takes the product of those above it: 0.5 * 0.5 * 1, since C
    // still has its starting alpha.
    EXPECT_FLOAT_EQ(CanvasGroup::AlphaOf(d), 0.25f);
    gc->SetAlpha(2.0f); // clamped to 1
    EXPECT_FLOAT_EQ(gc->alpha(), 1.0f);
    // Cuts the chain at C, so A and B no longer count.
    gc->SetIgnoreParentGroups(true);
    gc->SetAlpha(0.8f);
    EXPECT_FLOAT_EQ(CanvasGroup::AlphaOf(d), 0.8f);
    gc->SetIgnoreParentGroups(false);
    // A disabled group drops out of the product, which leaves 0.8 * 0.5 = 0.4.
    gb->SetEnabled(false);
    EXPECT_FLOAT_EQ(CanvasGroup::AlphaOf(d), 0.4f);

    EXPECT_TRUE(CanvasGroup::BlocksRaycastsAt(d));
    // One group that lets raycasts through is enough for its whole subtree, here three levels up.
    // An object outside that tree is not affected.
    a->GetComponent<CanvasGroup>()->SetBlocksRaycasts(false);
    EXPECT_FALSE(CanvasGroup::BlocksRaycastsAt(d));
    EXPECT_TRUE(CanvasGroup::BlocksRaycastsAt(SceneObject::Create("Elsewhere")));
}

} // namespace
