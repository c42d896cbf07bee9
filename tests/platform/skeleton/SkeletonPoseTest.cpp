// Poses of the fixture rig at chosen times, against values worked out by hand,
// and the quads a renderer gets from them.
#include <gtest/gtest.h>

#include "SkeletonTestFixture.h"
#include "platform/skeleton/AnimationState.h"
#include "platform/skeleton/Skeleton.h"
#include "platform/skeleton/SkeletonLoader.h"
#include "platform/skeleton/SkeletonQuads.h"

namespace {

using namespace platform;
using skeleton_test::kRigJson;

constexpr float kTol = 1e-4f;
constexpr float kS = 0.70710678f; // sin 45 = cos 45

std::shared_ptr<const SkeletonData> Rig() {
    auto data = SkeletonLoader::Load(kRigJson, "rig");
    EXPECT_NE(data, nullptr);
    return data;
}

// Plays "swing" to `time` (wrapping when looping) and updates the world transforms.
void PoseAt(Skeleton& skeleton, AnimationState& state, float time, bool loop) {
    ASSERT_NE(state.SetAnimation("swing", loop), nullptr);
    state.Update(time);
    state.Apply(skeleton);
    skeleton.UpdateWorldTransform();
}

struct BoneRow {
    float time;
    bool loop;
    const char* bone;
    Affine2D world;
};

// Bone world transforms by hand, as (a, b, c, d, tx, ty) with
// x' = a x + c y + tx, y' = b x + d y + ty:
// t 0:   setup pose; arm = T(110,50) R90; hand = arm * T(20,0) S(2,0.5).
// t 0.5: root translate held by the stepped key; arm rotation 90 + 45;
//        hand scale x 2 * 1.5.
// t 1:   root moved (10,-10); arm 90 + 90; hand scale x 2 * 2.
// t 2.5 looping wraps to 0.5.
const BoneRow kBoneRows[] = {
    {0.0f, false, "root", {1, 0, 0, 1, 100, 50}},
    {0.0f, false, "arm", {0, 1, -1, 0, 110, 50}},
    {0.0f, false, "hand", {0, 2, -0.5f, 0, 110, 70}},
    {0.5f, false, "root", {1, 0, 0, 1, 100, 50}},
    {0.5f, false, "arm", {-kS, kS, -kS, -kS, 110, 50}},
    {0.5f, false, "hand", {-3 * kS, 3 * kS, -0.5f * kS, -0.5f * kS, 110 - 20 * kS, 50 + 20 * kS}},
    {1.0f, false, "root", {1, 0, 0, 1, 110, 40}},
    {1.0f, false, "arm", {-1, 0, 0, -1, 120, 40}},
    {1.0f, false, "hand", {-4, 0, 0, -0.5f, 100, 40}},
    {2.5f, true, "arm", {-kS, kS, -kS, -kS, 110, 50}},
    {2.5f, true, "hand", {-3 * kS, 3 * kS, -0.5f * kS, -0.5f * kS, 110 - 20 * kS, 50 + 20 * kS}},
    // A one-shot past its end holds the end pose: root moved (10,-10), arm
    // back at its setup rotation, hand scale x 2 * 3.
    {5.0f, false, "hand", {0, 6, -0.5f, 0, 120, 60}},
};

TEST(SkeletonPose, BoneWorldTransformsAtChosenTimes) {
    const auto data = Rig();
    for (const BoneRow& row : kBoneRows) {
        SCOPED_TRACE(std::string(row.bone) + " at " + std::to_string(row.time) + (row.loop ? " loop" : ""));
        Skeleton skeleton(data);
        AnimationState state(data);
        PoseAt(skeleton, state, row.time, row.loop);
        const Bone* bone = skeleton.FindBone(row.bone);
        ASSERT_NE(bone, nullptr);
        const Affine2D& w = bone->world;
        EXPECT_NEAR(w.a, row.world.a, kTol);
        EXPECT_NEAR(w.b, row.world.b, kTol);
        EXPECT_NEAR(w.c, row.world.c, kTol);
        EXPECT_NEAR(w.d, row.world.d, kTol);
        EXPECT_NEAR(w.tx, row.world.tx, kTol);
        EXPECT_NEAR(w.ty, row.world.ty, kTol);
    }
}

struct SlotRow {
    float time;
    Color body;
    const char* handAttachment; // nullptr: none
};

const SlotRow kSlotRows[] = {
    {0.0f, {1, 1, 1, 1}, "h1"},
    {0.5f, {0.5f, 0.5f, 0.5f, 0.5f}, "h1"},
    {1.0f, {0, 0, 0, 0}, "h2"},
    {1.6f, {0, 0, 0, 0}, nullptr},
};

TEST(SkeletonPose, SlotColourAndAttachmentAtChosenTimes) {
    const auto data = Rig();
    {
        Skeleton setup(data);
        const Slot* body = setup.FindSlot("body");
        ASSERT_NE(body, nullptr);
        EXPECT_EQ(body->color, (Color{1, 0, 0, 128 / 255.0f}));
    }
    const int hand = data->FindSlot("hand");
    for (const SlotRow& row : kSlotRows) {
        SCOPED_TRACE("t " + std::to_string(row.time));
        Skeleton skeleton(data);
        AnimationState state(data);
        PoseAt(skeleton, state, row.time, false);
        const Color& c = skeleton.FindSlot("body")->color;
        EXPECT_NEAR(c.r, row.body.r, kTol);
        EXPECT_NEAR(c.g, row.body.g, kTol);
        EXPECT_NEAR(c.b, row.body.b, kTol);
        EXPECT_NEAR(c.a, row.body.a, kTol);
        const RegionAttachment* a = skeleton.AttachmentOf(static_cast<size_t>(hand));
        if (row.handAttachment) {
            ASSERT_NE(a, nullptr);
            EXPECT_EQ(a->name, row.handAttachment);
        } else {
            EXPECT_EQ(a, nullptr);
        }
    }
}

TEST(SkeletonPose, SwitchingAnimationsStartsFromTheSetupPose) {
    const auto data = Rig();
    Skeleton skeleton(data);
    AnimationState state(data);
    PoseAt(skeleton, state, 1.0f, false);
    // "second" keys nothing: every bone and slot is back at its setup value.
    ASSERT_NE(state.SetAnimation("second", true), nullptr);
    state.Update(0.1f);
    state.Apply(skeleton);
    skeleton.UpdateWorldTransform();
    EXPECT_NEAR(skeleton.FindBone("hand")->world.tx, 110, kTol);
    EXPECT_NEAR(skeleton.FindSlot("body")->color.r, 1, kTol);
    EXPECT_EQ(skeleton.AttachmentOf(static_cast<size_t>(data->FindSlot("hand")))->name, "h1");
}

void ExpectVertex(const SkeletonVertex& v, float x, float y, float u, float vv) {
    EXPECT_NEAR(v.x, x, kTol);
    EXPECT_NEAR(v.y, y, kTol);
    EXPECT_EQ(v.u, u);
    EXPECT_EQ(v.v, vv);
}

TEST(SkeletonQuads, SetupPoseQuadsInDrawOrderWithColour) {
    const auto data = Rig();
    Skeleton skeleton(data);
    skeleton.SetColor({1, 1, 1, 0.5f});
    std::vector<SkeletonQuad> quads;
    BuildSkeletonQuads(skeleton, Affine2D{}, quads);
    ASSERT_EQ(quads.size(), 2u);

    // The 10 x 20 box centred on the root at (100, 50).
    EXPECT_EQ(quads[0].texturePath, "Test/box");
    ExpectVertex(quads[0].vertices[0], 95, 40, 0, 1);
    ExpectVertex(quads[0].vertices[1], 105, 40, 1, 1);
    ExpectVertex(quads[0].vertices[2], 105, 60, 1, 0);
    ExpectVertex(quads[0].vertices[3], 95, 60, 0, 0);
    EXPECT_NEAR(quads[0].color.r, 1, kTol);
    EXPECT_NEAR(quads[0].color.g, 0, kTol);
    EXPECT_NEAR(quads[0].color.a, 0.5f * 128 / 255.0f, kTol);

    // The 4 x 4 picture 1 along the hand bone: corners (-1,-2) (3,-2) (3,2)
    // (-1,2) through the hand's world transform (0, 2, -0.5, 0, 110, 70).
    EXPECT_EQ(quads[1].texturePath, "Test/h1");
    ExpectVertex(quads[1].vertices[0], 111, 68, 0, 1);
    ExpectVertex(quads[1].vertices[1], 111, 76, 1, 1);
    ExpectVertex(quads[1].vertices[2], 109, 76, 1, 0);
    ExpectVertex(quads[1].vertices[3], 109, 68, 0, 0);
    EXPECT_NEAR(quads[1].color.a, 0.5f, kTol);
}

TEST(SkeletonQuads, TargetTransformMapsToScreenPixels) {
    const auto data = Rig();
    Skeleton skeleton(data);
    // Skeleton origin at the centre of a 1920 x 1080 screen, y down.
    const Affine2D toScreen{1, 0, 0, -1, 960, 540};
    std::vector<SkeletonQuad> quads;
    BuildSkeletonQuads(skeleton, toScreen, quads);
    ASSERT_EQ(quads.size(), 2u);
    ExpectVertex(quads[0].vertices[0], 1055, 500, 0, 1);
    ExpectVertex(quads[0].vertices[2], 1065, 480, 1, 0);
}

TEST(SkeletonQuads, HiddenAndTransparentSlotsAddNothing) {
    const auto data = Rig();
    Skeleton skeleton(data);
    AnimationState state(data);
    std::vector<SkeletonQuad> quads;

    PoseAt(skeleton, state, 1.0f, false); // body transparent, hand shows h2
    BuildSkeletonQuads(skeleton, Affine2D{}, quads);
    ASSERT_EQ(quads.size(), 1u);
    EXPECT_EQ(quads[0].texturePath, "Test/h2");

    quads.clear();
    PoseAt(skeleton, state, 1.6f, false); // hand shows nothing
    BuildSkeletonQuads(skeleton, Affine2D{}, quads);
    EXPECT_TRUE(quads.empty());

    quads.clear();
    Skeleton faded(data);
    faded.SetColor({1, 1, 1, 0});
    BuildSkeletonQuads(faded, Affine2D{}, quads);
    EXPECT_TRUE(quads.empty());
}

} // namespace
