// Relationship-diagram elements made from table rows: what each type makes,
// the label box, pointer input, and when the completion callback runs.
#include "adv/screens/memo/DiagramObj.h"
#include "platform/core/Log.h"
#include "platform/scene/SceneManager.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "support/HeadlessGraphics.h"

#include <gtest/gtest.h>

namespace Adv {
namespace {

// A 40 x 40 picture of the built-in resources.
constexpr const char* kPicture = "Ui/Select/memo_mark";

// Each case calls DiagramObj::Create with a hand-made row, an index, a completion callback and a
// sync flag, then inspects the components on the resulting scene object. Headless graphics are set
// up and torn down around every case, and time moves only when a case calls Frame, so a case
// decides how many frames a background load gets.
class DiagramObjTest : public ::testing::Test {
protected:
    void SetUp() override { testsupport::HeadlessGraphics::Setup(); }
    void TearDown() override { testsupport::HeadlessGraphics::Teardown(); }
    // Advances the scene by one step of 1/60 s; background loads are given their chance to finish
    // here.
    void Frame() { platform::SceneManager::Instance().Frame(1.0f / 60); }
    // Builds a table row in memory, so no table file is needed. Width and height default to 0,
    // which for a label means that the row gives no box.
    static DiagramInfo Row(std::string name, int type, int x, int y, int w = 0, int h = 0, int param = 0) {
        DiagramInfo r;
        r.Name = std::move(name);
        r.Type = type;
        r.X = x;
        r.Y = y;
        r.W = w;
        r.H = h;
        r.Param = param;
        return r;
    }
    static platform::Vec2 Pos(DiagramObj* e) { return platform::RectTransform::Of(e->gameObject())->anchoredPosition(); }
    static platform::Vec2 Size(DiagramObj* e) { return platform::RectTransform::Of(e->gameObject())->sizeDelta(); }
};

TEST_F(DiagramObjTest, EachTypeMakesItsElementAtItsPosition) {
    int calls = 0;
    // The callback captures a local counter by reference, so that counter has to outlive every
    // frame in which the callback could still run.
    DiagramObj* picture = DiagramObj::Create(Row(kPicture, 0, -300, 120, 0, 0, 4), 12, [&] { ++calls; }, true);
    EXPECT_EQ(calls, 1); // before Create returned
    // The number in the name is the index argument, 12, and does not come from the row.
    EXPECT_EQ(picture->gameObject()->name(), "DiagramObj12");
    EXPECT_EQ(picture->Type, 0);
    EXPECT_EQ(picture->Param, 4);
    auto* image = picture->gameObject()->GetComponent<platform::Image>();
    ASSERT_TRUE(image && image->sprite());
    EXPECT_FALSE(image->raycastTarget()); // lets the pointer through to the board
    EXPECT_FALSE(picture->gameObject()->GetComponent<platform::Button>());
    EXPECT_FLOAT_EQ(Size(picture).x, 40); // native size
    EXPECT_FLOAT_EQ(Pos(picture).x, -300);
    EXPECT_FLOAT_EQ(Pos(picture).y, 120);

    // A null callback is a valid argument and must not be invoked when the element completes.
    DiagramObj* button = DiagramObj::Create(Row(kPicture, 2, 10, 20, 0, 0, 7), 3, nullptr, true);
    auto* bimage = button->gameObject()->GetComponent<platform::Image>();
    ASSERT_TRUE(bimage);
    EXPECT_TRUE(bimage->raycastTarget());
    ASSERT_TRUE(button->gameObject()->GetComponent<platform::Button>());
    EXPECT_EQ(button->Param, 7);

    // Any other type: nothing visible, still placed, callback run.
    calls = 0;
    // The row names a picture that does exist, so the absent Image below is due to type 5 and not
    // to a failed load.
    DiagramObj* other = DiagramObj::Create(Row(kPicture, 5, 70, -80), 9, [&] { ++calls; }, true);
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(other->gameObject()->GetComponent<platform::Image>());
    EXPECT_FALSE(other->gameObject()->GetComponent<platform::Text>());
    EXPECT_FLOAT_EQ(Pos(other).x, 70);
    EXPECT_FLOAT_EQ(Pos(other).y, -80);

    // A picture the resources do not hold: an element without a sprite.
    DiagramObj* missing = DiagramObj::Create(Row("Memo/nothing_here", 2, 0, 0), 1, nullptr, true);
    auto* mimage = missing->gameObject()->GetComponent<platform::Image>();
    // A failed load still leaves the Image component in place; only its sprite is null, so code
    // using the sprite has to check for that.
    ASSERT_TRUE(mimage);
    EXPECT_FALSE(mimage->sprite());
}

TEST_F(DiagramObjTest, LabelKeepsItsDefaultBoxUnlessTheRowGivesOne) {
    struct Case {
        int w, h;
        platform::Vec2 size;
    } cases[] = {{0, 0, {100, 100}}, {300, 0, {300, 0}}, {0, 60, {0, 60}}, {240, 80, {240, 80}}};
    for (const Case& c : cases) {
        DiagramObj* e = DiagramObj::Create(Row("兄<size=28>（長男）</size>", 1, 5, 6, c.w, c.h), 0, nullptr, true);
        auto* label = e->gameObject()->GetComponent<platform::Text>();
        ASSERT_TRUE(label);
        EXPECT_EQ(label->text(), "兄<size=28>（長男）</size>");
        EXPECT_EQ(label->fontSize(), 34);
        EXPECT_TRUE(label->supportRichText());
        EXPECT_FALSE(label->resizeTextForBestFit());
        EXPECT_EQ(label->alignment(), platform::TextAnchor::MiddleCenter);
        EXPECT_FLOAT_EQ(label->lineSpacing(), 0.8f);
        // With overflow in both directions, text is not cut to the box, so a label with a zero
        // width or height can still be drawn.
        EXPECT_EQ(label->horizontalOverflow(), platform::HorizontalWrapMode::Overflow);
        EXPECT_EQ(label->verticalOverflow(), platform::VerticalWrapMode::Overflow);
        EXPECT_EQ(label->color(), (platform::Color{0, 0, 0, 1}));
        EXPECT_FALSE(label->raycastTarget());
        EXPECT_FLOAT_EQ(Size(e).x, c.size.x) << c.w << "x" << c.h;
        EXPECT_FLOAT_EQ(Size(e).y, c.size.y) << c.w << "x" << c.h;
    }
}

// Without sync the element comes back bare; the picture, the position and
// the callback arrive on a later frame.
TEST_F(DiagramObjTest, BackgroundLoadCompletesOnALaterFrame) {
    int calls = 0;
    DiagramObj* e = DiagramObj::Create(Row(kPicture, 2, 150, -40), 4, [&] { ++calls; }, false);
    ASSERT_TRUE(e);
    EXPECT_EQ(calls, 0);
    EXPECT_FALSE(e->gameObject()->GetComponent<platform::Image>());
    // The row asks for x 150, so 0 here shows that the position is applied together with the
    // picture and not at creation.
    EXPECT_FLOAT_EQ(Pos(e).x, 0);
    // Stops at the first callback or after 30 frames, half a second of scene time, so a callback
    // that never comes fails the next assertion instead of hanging the test.
    for (int i = 0; i < 30 && calls == 0; ++i) Frame();
    ASSERT_EQ(calls, 1);
    auto* image = e->gameObject()->GetComponent<platform::Image>();
    ASSERT_TRUE(image && image->sprite());
    EXPECT_TRUE(e->gameObject()->GetComponent<platform::Button>());
    EXPECT_FLOAT_EQ(Pos(e).x, 150);
    EXPECT_FLOAT_EQ(Pos(e).y, -40);
    // Extra frames after completion would expose a second call for the same load.
    for (int i = 0; i < 5; ++i) Frame();
    EXPECT_EQ(calls, 1);

    // Labels do not wait.
    calls = 0;
    // Sync is false here too, yet the count is checked without running a frame: a label has no
    // picture to load, so its callback runs inside Create.
    DiagramObj::Create(Row("妹", 1, 0, 0), 5, [&] { ++calls; }, false);
    EXPECT_EQ(calls, 1);

    // An element destroyed before its picture arrived never calls back.
    calls = 0;
    DiagramObj* gone = DiagramObj::Create(Row(kPicture, 0, 0, 0), 6, [&] { ++calls; }, false);
    // Destroyed before any frame has run, so the load is still pending; the 20 frames that follow
    // give it time to finish with its element gone.
    platform::SceneObject::Destroy(gone->gameObject());
    for (int i = 0; i < 20; ++i) Frame();
    EXPECT_EQ(calls, 0);
}

} // namespace
} // namespace Adv
