/*
 * Exercises the moving parts of the user interface: a scroll view tied to a scroll bar, a slider,
 * named animation clips and an animator that picks states by a parameter. Some effects are
 * expected at once, such as a new slider value reaching its fill, while others need SceneManager's
 * Frame to run, such as clamping the content, hiding the bar or advancing a clip. Frames are
 * stepped by hand at 1/60 s, so elapsed time is a matter of counting calls. The tests share the
 * singleton scene and therefore reset it before and after.
 */
#include "platform/scene/SceneManager.h"
#include "platform/scene/Time.h"
#include "platform/ui/AnimationClip.h"
#include "platform/ui/Animator.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Scrollbar.h"
#include "platform/ui/Slider.h"
#include "platform/ui/UiAnimation.h"

#include <gtest/gtest.h>

#include <vector>

using namespace platform;

namespace {

// Builds a 400 x 300 view over content of 1000 x 1200, which leaves 600 to scroll sideways and 900
// up and down. A vertical bar is attached; there is no horizontal one.
class ScrollViewTest : public ::testing::Test {
protected:
    void SetUp() override {
        SceneManager::Instance().Reset();
        SceneObject* canvas = SceneObject::Create("Canvas");
        canvas->AddComponent<Canvas>();
        view = SceneObject::Create("View", canvas);
        view->AddComponent<RectTransform>()->SetSizeDelta({400, 300});
        SceneObject* c = SceneObject::Create("Content", view);
        content = c->AddComponent<RectTransform>();
        // Anchor and pivot both sit in the upper-left corner, so an anchored position of (0, 0) is
        // the start of the content. Scrolling right makes x negative, scrolling down makes y
        // positive.
        content->SetAnchors({0, 1}, {0, 1});
        content->SetPivot({0, 1});
        content->SetSizeDelta({1000, 1200});
        scroll = view->AddComponent<ScrollRect>();
        scroll->SetContent(content);
        SceneObject* bar = SceneObject::Create("Bar", canvas);
        bar->AddComponent<RectTransform>()->SetSizeDelta({20, 300});
        SceneObject* handle = SceneObject::Create("Handle", bar);
        handleRect = handle->AddComponent<RectTransform>();
        vbar = bar->AddComponent<Scrollbar>();
        vbar->SetDirection(ScrollbarDirection::BottomToTop);
        vbar->SetHandleRect(handleRect);
        scroll->SetVerticalScrollbar(vbar);
        scroll->SetVerticalScrollbarVisibility(ScrollbarVisibility::AutoHide);
        // Runs one whole frame so that layout, view and bar agree before a test reads them.
        SceneManager::Instance().Frame(1 / 60.0f);
    }
    void TearDown() override { SceneManager::Instance().Reset(); }

    // Borrowed pointers into the scene: the fixture never deletes them, and they must not be used
    // after the reset in TearDown.
    SceneObject* view = nullptr;
    RectTransform* content = nullptr;
    ScrollRect* scroll = nullptr;
    Scrollbar* vbar = nullptr;
    RectTransform* handleRect = nullptr;
};

TEST_F(ScrollViewTest, NormalizedPositionsAndClamping) {
    // Content pinned at the top-left: left edge, top edge.
    EXPECT_FLOAT_EQ(scroll->horizontalNormalizedPosition(), 0);
    // The vertical value runs from 0 at the bottom to 1 at the top, so untouched content reads 1.
    EXPECT_FLOAT_EQ(scroll->verticalNormalizedPosition(), 1);
    std::vector<Vec2> changes;
    scroll->onValueChanged().AddListener([&](Vec2 v) { changes.push_back(v); });

    struct Case {
        Vec2 set, wantAnchored;
    } cases[] = {
        {{1, 0}, {-600, 900}},  // right and bottom edges
        {{0.5f, 0.5f}, {-300, 450}},
        {{0, 1}, {0, 0}},
    };
    // The y value is turned round: 0.5 gives (1 - 0.5) * 900 = 450, while x gives -0.5 * 600 =
    // -300. Reading the value back must return what was set.
    for (const Case& c : cases) {
        scroll->SetNormalizedPosition(c.set);
        EXPECT_NEAR(content->anchoredPosition().x, c.wantAnchored.x, 1e-3);
        EXPECT_NEAR(content->anchoredPosition().y, c.wantAnchored.y, 1e-3);
        EXPECT_NEAR(scroll->normalizedPosition().x, c.set.x, 1e-5);
        EXPECT_NEAR(scroll->normalizedPosition().y, c.set.y, 1e-5);
    }
    EXPECT_FALSE(changes.empty());
    // The last case went to the top and the bar has followed. Its size is the visible share of the
    // content, 300 of 1200.
    EXPECT_NEAR(vbar->value(), 1, 1e-5);
    EXPECT_NEAR(vbar->size(), 300.0f / 1200, 1e-5);

    // Moved past the ends by code: clamped back in the frame's late step.
    content->SetAnchoredPosition({200, -500});
    SceneManager::Instance().Frame(1 / 60.0f);
    EXPECT_NEAR(content->anchoredPosition().x, 0, 1e-3);
    EXPECT_NEAR(content->anchoredPosition().y, 0, 1e-3);
    content->SetAnchoredPosition({-5000, 5000});
    SceneManager::Instance().Frame(1 / 60.0f);
    EXPECT_NEAR(content->anchoredPosition().x, -600, 1e-3);
    EXPECT_NEAR(content->anchoredPosition().y, 900, 1e-3);

    // The scroll bar drives the view; a content that fits hides the bar.
    vbar->SetValue(0.5f);
    // Holds without a frame in between: setting the bar moves the view directly.
    EXPECT_NEAR(scroll->verticalNormalizedPosition(), 0.5f, 1e-5);
    // The handle covers 0.25 of the bar and can travel over the other 0.75, so at value 0.5 its
    // lower edge is at 0.375.
    EXPECT_NEAR(handleRect->anchorMin().y, 0.5f * (1 - 0.25f), 1e-5);
    // Now 200 high in a view of 300, so nothing is left to scroll vertically and the auto-hide
    // setting takes effect in the next frame.
    content->SetSizeDelta({1000, 200});
    SceneManager::Instance().Frame(1 / 60.0f);
    EXPECT_FALSE(vbar->gameObject()->activeSelf());
    EXPECT_NEAR(content->anchoredPosition().y, 0, 1e-3); // a short list sits at the top
    EXPECT_FLOAT_EQ(scroll->verticalNormalizedPosition(), 0); // nothing to scroll: 0
}

TEST(SliderTest, ValueRangeWholeNumbersAndVisuals) {
    SceneManager::Instance().Reset();
    SceneObject* o = SceneObject::Create("Slider");
    o->AddComponent<RectTransform>();
    SceneObject* fill = SceneObject::Create("Fill", o);
    auto* fr = fill->AddComponent<RectTransform>();
    auto* s = o->AddComponent<Slider>();
    s->SetFillRect(fr);
    s->SetMinValue(0);
    s->SetMaxValue(10);
    std::vector<float> seen;
    // Added after the range is set, so the list holds just the calls caused by the values below.
    s->onValueChanged().AddListener([&](float v) { seen.push_back(v); });
    s->SetValue(4);
    EXPECT_FLOAT_EQ(fr->anchorMax().x, 0.4f);
    s->SetValue(42);
    EXPECT_FLOAT_EQ(s->value(), 10);
    s->SetWholeNumbers(true);
    s->SetValue(3.6f);
    EXPECT_FLOAT_EQ(s->value(), 4);
    s->SetValue(4.2f); // rounds to the same value: no call
    // 42 is clamped to 10 and 3.6 rounds to 4. The value 4.2 also rounds to 4, which is no change
    // and so adds no entry.
    EXPECT_EQ(seen, (std::vector<float>{4, 10, 4}));
    // The listener stays silent but the value does change, as the normalized 7 / 10 shows.
    s->SetValueWithoutNotify(7);
    EXPECT_EQ(seen.size(), 3u);
    EXPECT_FLOAT_EQ(s->normalizedValue(), 0.7f);
    SceneManager::Instance().Reset();
}

TEST(AnimationTest, NamedClipsAndAnimatorStates) {
    SceneManager::Instance().Reset();
    SceneObject* o = SceneObject::Create("Thing");
    o->AddComponent<RectTransform>();
    auto* group = o->AddComponent<CanvasGroup>();
    auto* anim = o->AddComponent<UiAnimation>();
    AnimationClip fade;
    fade.name = "FadeIn";
    // Key times come first, then the values at those times: alpha goes from 0 to 1 in half a
    // second, and the clip does not loop.
    fade.tracks.push_back({"", ClipProperty::Alpha, {0, 0.5f}, {0, 1}, {}});
    AnimationClip bob;
    bob.name = "UpDown";
    bob.loop = true;
    bob.tracks.push_back({"", ClipProperty::PositionY, {0, 0.5f, 1}, {0, 20, 0}, {}});
    anim->AddClip(fade);
    anim->AddClip(bob);

    EXPECT_FALSE(anim->Play("Nope"));
    EXPECT_TRUE(anim->Play("FadeIn"));
    // No frame has run yet, so Play itself must apply the first key.
    EXPECT_FLOAT_EQ(group->alpha(), 0);
    // 15 frames are 0.25 s, half of the fade.
    for (int i = 0; i < 15; ++i) SceneManager::Instance().Frame(1 / 60.0f);
    EXPECT_NEAR(group->alpha(), 0.5f, 0.02f);
    EXPECT_TRUE(anim->IsPlaying("FadeIn"));
    // 35 frames in all are about 0.58 s, past the end at 0.5 s. The clip stops by itself and
    // leaves its last value in place.
    for (int i = 0; i < 20; ++i) SceneManager::Instance().Frame(1 / 60.0f);
    EXPECT_FLOAT_EQ(group->alpha(), 1);
    EXPECT_FALSE(anim->isPlaying());

    anim->Play("UpDown");
    for (int i = 0; i < 75; ++i) SceneManager::Instance().Frame(1 / 60.0f); // 1.25 s: looped once
    // 0.25 s into the second pass is halfway from 0 to the peak of 20.
    EXPECT_NEAR(RectTransform::Of(o)->anchoredPosition().y, 10, 0.5f);
    anim->Stop();
    float y = RectTransform::Of(o)->anchoredPosition().y;
    SceneManager::Instance().Frame(1 / 60.0f);
    // Stopping freezes the property where it is; it neither moves on nor returns to its start.
    EXPECT_FLOAT_EQ(RectTransform::Of(o)->anchoredPosition().y, y);

    // An animator showing one sprite per "AnimIdx" value.
    auto* img = o->AddComponent<Image>();
    auto* animator = o->AddComponent<Animator>();
    std::vector<std::shared_ptr<Sprite>> sprites;
    for (int i = 0; i < 3; ++i) {
        sprites.push_back(Sprite::Whole(Texture::FromPixels(1, 1, {uint8_t(i), 0, 0, 255})));
        AnimatorState st;
        st.name = "Idx" + std::to_string(i);
        st.conditions.push_back({"AnimIdx", AnimatorConditionMode::Equals, static_cast<float>(i)});
        // A sprite track leaves the value list empty and puts its keys in the sprite list. The
        // checks below compare shared pointers, so the image must show this very sprite and not an
        // equal one.
        st.clip.tracks.push_back({"", ClipProperty::Sprite, {0}, {}, {sprites.back()}});
        animator->AddState(st);
    }
    // The parameter has not been set, yet state 0 is chosen: an unset integer counts as 0.
    SceneManager::Instance().Frame(1 / 60.0f);
    EXPECT_EQ(img->sprite(), sprites[0]);
    animator->SetInteger("AnimIdx", 2);
    SceneManager::Instance().Frame(1 / 60.0f);
    EXPECT_EQ(img->sprite(), sprites[2]);
    EXPECT_EQ(animator->currentStateName(), "Idx2");
    animator->SetInteger("AnimIdx", 7); // no state: the last one stays
    SceneManager::Instance().Frame(1 / 60.0f);
    // Index -1 means that no condition matches. The sprite is not cleared, so the image keeps what
    // state 2 gave it.
    EXPECT_EQ(animator->currentStateIndex(), -1);
    EXPECT_EQ(img->sprite(), sprites[2]);
    SceneManager::Instance().Reset();
}

} // namespace
