// Character slots: positions, transition frame counts, fades that wait for
// the picture, interruption, skeletal characters, expressions, the two-frame
// animation, the investigation page's picture, and bad slots and rows.
#include "PicturesFixture.h"

#include "adv/stage/chara/CharaSlots.h"
#include "common/resources/ManagedResources.h"
#include "platform/skeleton/SkeletonPlayer.h"
#include "platform/skeleton/SkeletonTypes.h"

#include <memory>

using Adv::CharaSlots;
using platform::Image;

namespace {

// Builds CharaSlots on the fixture's host with its own character and animation tables. Slots are
// numbered 0 to 2, and chStepValue holds one transition value per slot, at 1 until the first step
// is taken.
class CharaSlotsTest : public picturetest::PicturesFixture {
protected:
    void SetUp() override {
        PicturesFixture::SetUp();
        platform::SkeletonTypes::Register();
        // Row numbers are array positions, with the empty object as row 0. Rows 1 and 3 carry
        // position offsets, row 4 serves as an expression, row 5 is skeletal and row 6 names a
        // missing file.
        WriteTable("ch_info_tarv.json", R"({"data":[{},
            {"File1":"Ch/test_ch01","X":10,"Y":20},
            {"File1":"Ch/test_ch02"},
            {"File1":"Ch/test_ch03","Y":-40},
            {"File1":"Ch/test_ex01"},
            {"File1":"Prefabs/Spine/SkeletonAnimation/title_petal","File2":"animation","File3":" TRUE "},
            {"File1":"Ch/not_there"}]})");
        // Animation row 1 switches between character rows 1 and 2.
        WriteTable("anim_info_tarv.json", R"({"data":[{},{"No1":1,"No2":2,"Life":5}]})");
        LoadTables();
        ch = std::make_unique<CharaSlots>(host);
    }
    // The tests compare texture pointers, so they rely on a repeated load of a path giving the
    // same texture object.
    std::shared_ptr<platform::Texture> Tex(const char* path) {
        return Common::ManagedResources::Load<platform::Sprite>(path)->texture();
    }
    // Counts changes of the slot's step value, not frames, so time spent loading does not matter.
    // The value is indexed directly, so pos must be a valid slot; the cap of 400 frames keeps a
    // stuck slot from hanging the test.
    int MovesToIdle(int pos) {
        int moves = 0;
        float last = ch->chStepValue[static_cast<size_t>(pos)];
        for (int i = 0; i < 400 && ch->IsCHBusy(pos); ++i) {
            Step();
            if (ch->chStepValue[static_cast<size_t>(pos)] != last) ++moves;
            last = ch->chStepValue[static_cast<size_t>(pos)];
        }
        return moves;
    }
    std::unique_ptr<CharaSlots> ch;
};

TEST_F(CharaSlotsTest, ImmediateDrawPlacesTheRowOffsetFromTheSlot) {
    // Mind the argument order: DrawCH takes row, slot, type, while EraseCH takes slot, type and
    // SetEXP takes slot, row.
    ch->DrawCH(1, 0, 0);
    EXPECT_EQ(ch->Body(0)->sprite()->texture(), Tex("Ch/test_ch01"));
    // Slot 0 rests at (-500, -40). Row 1 adds (10, 20), which gives (-490, -20).
    EXPECT_FLOAT_EQ(Pos(ch->Body(0)).x, -490);
    EXPECT_FLOAT_EQ(Pos(ch->Body(0)).y, -20);
    EXPECT_FLOAT_EQ(Pos(ch->Expression(0)).x, -490) << "the expression moves with the body";
    EXPECT_EQ(ch->Body(0)->rectTransform()->sizeDelta().x, 600);
    EXPECT_FALSE(ch->IsCHBusy(0));
    ch->EraseCH(0, 0);
    // Erasing also drops the row's offset, so the slot is back at its resting place for the next
    // character.
    EXPECT_FLOAT_EQ(Pos(ch->Body(0)).x, -500);
    EXPECT_FLOAT_EQ(Pos(ch->Body(0)).y, -40);
    EXPECT_EQ(ch->Body(0)->sprite(), host.blankCH);
}

TEST_F(CharaSlotsTest, TransitionsTakeFortyOneStepsOrThreeWhileSkipping) {
    for (bool skip : {false, true}) {
        host.skip = skip;
        for (int type : {1, 2, 5, 9, 10, 20, -1}) {
            SCOPED_TRACE(std::to_string(type) + (skip ? " skipping" : ""));
            ch->DrawCH(2, 1, type);
            EXPECT_TRUE(ch->IsCHBusy(1));
            EXPECT_EQ(MovesToIdle(1), skip ? 3 : 41);
            EXPECT_FLOAT_EQ(ch->Body(1)->color().a, 1);
            EXPECT_FLOAT_EQ(F(ch->Body(1), "_OffsetX"), 1);
            // Erasing with the same type leaves the slot blank, so the next pass starts from an
            // empty slot again.
            ch->EraseCH(1, type);
            EXPECT_EQ(MovesToIdle(1), skip ? 3 : 41);
            EXPECT_EQ(ch->Body(1)->sprite(), host.blankCH);
        }
    }
    // Numbers on either side of the valid range report not busy, so callers can poll them without
    // a check of their own.
    EXPECT_FALSE(ch->IsCHBusy(3));
    EXPECT_FALSE(ch->IsCHBusy(-1));
}

TEST_F(CharaSlotsTest, FadeInWaitsForThePictureAndWipeRunsOnBothPictures) {
    ch->DrawCH(1, 0, 0);
    // Unlike a background, a slot has one body picture, so there is no old copy to fade over. The
    // previous character stays fully visible until the new picture is ready, then the body
    // switches at alpha 0 and rises.
    ch->DrawCH(2, 0, 1);
    EXPECT_EQ(ch->Body(0)->sprite()->texture(), Tex("Ch/test_ch01")) << "the old picture stays while loading";
    EXPECT_FLOAT_EQ(ch->Body(0)->color().a, 1);
    while (ch->Body(0)->sprite()->texture() != Tex("Ch/test_ch02")) Step();
    EXPECT_FLOAT_EQ(ch->Body(0)->color().a, 0) << "then it fades in, not across";
    Step(20);
    // The tolerance is a little more than one step of 0.025, so the result may be one frame off
    // from the swap.
    EXPECT_NEAR(ch->Body(0)->color().a, 0.5f, 0.03f);
    MovesToIdle(0);

    // Gives the slot a visible expression first, so the wipe has two pictures to drive together.
    ch->SetEXP(0, 4);
    ch->DrawCH(3, 0, 3);
    while (ch->chStepValue[0] == 1) Step();
    // The loop stops after the first step, and 19 more bring the total to 20.
    Step(19);
    // 20 steps of 0.025: t = 0.5, C = 2t - 1 = 0.
    EXPECT_NEAR(F(ch->Body(0), "_OffsetX"), 0, 1e-5f);
    EXPECT_NEAR(F(ch->Expression(0), "_OffsetX"), 0, 1e-5f);
    EXPECT_FLOAT_EQ(F(ch->Expression(0), "_MultipleX"), 1);
}

// Interrupts a wipe on slot 2 with an immediate draw, a fade and another transition. The
// expression is checked along with the body because both carry the wipe's shader values.
TEST_F(CharaSlotsTest, InterruptedWipeOrFadeLeavesTheSlotClean) {
    for (int second : {0, 1, 4}) {
        SCOPED_TRACE(second);
        ch->SetEXP(2, 4);
        ch->DrawCH(1, 2, 6);
        Step(15);
        ASSERT_TRUE(ch->IsCHBusy(2));
        ch->DrawCH(3, 2, second);
        // An immediate draw has to reset both pictures inside the call, so this is checked before
        // another frame runs. The timed draws are checked after they end.
        if (second == 0) {
            for (Image* p : {ch->Body(2), ch->Expression(2)}) {
                EXPECT_FLOAT_EQ(F(p, "_OffsetX"), 1);
                EXPECT_FLOAT_EQ(F(p, "_MultipleX"), 0);
                EXPECT_FLOAT_EQ(F(p, "_OffsetY"), 0);
                EXPECT_FLOAT_EQ(F(p, "_MultipleY"), 0);
                EXPECT_FLOAT_EQ(p->color().a, 1);
            }
        }
        MovesToIdle(2);
        Step(2);
        for (Image* p : {ch->Body(2), ch->Expression(2)}) {
            EXPECT_FLOAT_EQ(F(p, "_OffsetX"), 1);
            EXPECT_FLOAT_EQ(F(p, "_MultipleY"), 0);
            EXPECT_FLOAT_EQ(p->color().a, 1);
        }
        EXPECT_EQ(ch->Body(2)->sprite()->texture(), Tex("Ch/test_ch03"));
        // The resting height of -40 plus row 3's offset of -40 gives -80.
        EXPECT_FLOAT_EQ(Pos(ch->Body(2)).y, -80);
    }
}

TEST_F(CharaSlotsTest, SkeletalCharacterAndWhatRemovesIt) {
    // The skeleton hangs under the slot's body as a child object, while the body's own picture is
    // blank. Removing the character therefore means removing that child as well as changing the
    // sprite.
    ch->DrawCH(5, 1, 0);
    platform::SceneObject* skel = ch->Skeleton(1);
    ASSERT_NE(skel, nullptr);
    EXPECT_EQ(skel->parent(), ch->Body(1)->gameObject());
    EXPECT_EQ(skel->name(), CharaSlots::SKELETON_OBJECT);
    EXPECT_EQ(ch->Body(1)->sprite(), host.blankCH);
    auto* player = skel->GetComponentInChildren<platform::SkeletonPlayer>(true);
    ASSERT_NE(player, nullptr);
    EXPECT_FLOAT_EQ(player->TimeScale(), 1);

    // A skeletal expression row changes the animation; a plain one a picture.
    ch->SetEXP(1, 5);
    EXPECT_EQ(ch->Expression(1)->sprite(), host.blankCH);
    ch->SetEXP(2, 5);
    EXPECT_EQ(ch->Skeleton(2), nullptr) << "no skeleton: only the expression is blanked";

    // A fade drives the skeleton's alpha too.
    ch->EraseCH(1, 1);
    while (ch->chStepValue[1] == 1) Step();
    Step(19);
    EXPECT_NEAR(player->GetColor().a, 0.5f, 1e-5f);
    MovesToIdle(1);
    Step();
    EXPECT_EQ(ch->Skeleton(1), nullptr);

    // A plain draw over a skeletal character removes it.
    ch->DrawCH(5, 0, 0);
    ASSERT_NE(ch->Skeleton(0), nullptr);
    // Skeleton(0) is null as soon as the call returns, but the child count is read a frame later,
    // when the object itself has to be gone from the body.
    ch->DrawCH(2, 0, 0);
    EXPECT_EQ(ch->Skeleton(0), nullptr);
    Step();
    EXPECT_EQ(ch->Body(0)->gameObject()->childCount(), 0);
    // The same replacement with a fade: the skeleton must be gone by the time the slot is idle.
    ch->DrawCH(5, 0, 0);
    ch->DrawCH(2, 0, 1);
    MovesToIdle(0);
    EXPECT_EQ(ch->Skeleton(0), nullptr);
}

TEST_F(CharaSlotsTest, BadSlotsAndMissingRowsAreHandledSafely) {
    // Takes the numbers just outside the range 0 to 2 and one far beyond it. Each call must return
    // without touching a slot, and none may leave the number reported as busy.
    for (int pos : {-1, 3, 255}) {
        ch->DrawCH(1, pos, 1);
        ch->EraseCH(pos, 0);
        ch->SetEXP(pos, 4);
        ch->Anim(0, 1, pos);
        ch->AnimExec(pos);
        ch->SetCHOffsetPosition(pos, 5, 5);
        EXPECT_FALSE(ch->IsCHBusy(pos));
    }
    for (int row : {6, 99}) {
        // Row 1 is drawn first so that the blank body checked below comes from the failed draw and
        // is not left over from before.
        ch->DrawCH(1, 0, 0);
        ch->DrawCH(row, 0, 2);
        EXPECT_LE(MovesToIdle(0), 41) << "a missing picture does not hang the slot";
        EXPECT_EQ(ch->Body(0)->sprite(), host.blankCH);
        ch->SetEXP(0, row);
        EXPECT_EQ(ch->Expression(0)->sprite(), host.blankCH);
    }
}

// Calls AnimExec directly instead of stepping frames, so one loop pass is one animation tick. A
// run is the number of ticks a picture stays before the switch; the run still open after 200 ticks
// is not recorded.
TEST_F(CharaSlotsTest, TwoFrameAnimationWithLifeFive) {
    ch->Anim(0, 1, 0);
    EXPECT_EQ(ch->Body(0)->sprite()->texture(), Tex("Ch/test_ch01"));
    EXPECT_FLOAT_EQ(Pos(ch->Body(0)).x, -490);
    std::vector<int> runs;
    auto shown = ch->Body(0)->sprite()->texture();
    int run = 0;
    for (int i = 0; i < 200; ++i) {
        ch->AnimExec(0);
        auto now = ch->Body(0)->sprite()->texture();
        // The tick that switches the picture counts towards the new run, because run is set to 0
        // here and raised right after.
        if (now != shown) {
            runs.push_back(run);
            run = 0;
            shown = now;
        }
        ++run;
    }
    // The first run also holds the 20 frames before the first switch.
    ASSERT_GE(runs.size(), 5u);
    // Starts at 1 to leave out the longer first run. Odd entries are the second picture with 19
    // ticks and even ones the first with 20, so a full cycle takes 39 ticks.
    for (size_t i = 1; i < runs.size(); ++i) EXPECT_EQ(runs[i], i % 2 ? 19 : 20) << i;
    // Ending the animation leaves test_ch02 on show and the counter at 0. The same kind of call
    // with row 1 then changes nothing, because it acts on a running animation.
    ch->Anim(1, 2, 0);
    EXPECT_EQ(ch->Body(0)->sprite()->texture(), Tex("Ch/test_ch02"));
    EXPECT_EQ(ch->chAnimCounter[0], 0);
    ch->Anim(1, 1, 0);
    EXPECT_EQ(ch->Body(0)->sprite()->texture(), Tex("Ch/test_ch02")) << "no animation runs: the picture stays";
}

TEST_F(CharaSlotsTest, InvestigationPagePicture) {
    auto* o = platform::SceneObject::Create("Item", root);
    // This position is the base for the row's offset, so it has to be set before the draw: row 3
    // moves y from 100 to 60 and leaves x at 30. The erase puts back 100, so repeated draws do not
    // add up their offsets.
    o->AddComponent<platform::RectTransform>()->SetAnchoredPosition({30, 100});
    host.item = o->AddComponent<Image>();
    ch->DrawCHSub(3, 0, 0);
    EXPECT_EQ(host.item->sprite()->texture(), Tex("Ch/test_ch03"));
    EXPECT_FLOAT_EQ(Pos(host.item).x, 30);
    EXPECT_FLOAT_EQ(Pos(host.item).y, 60);
    ch->EraseCHSub(0, 0);
    EXPECT_EQ(host.item->sprite(), host.blankSub);
    EXPECT_FLOAT_EQ(Pos(host.item).y, 100);
}

} // namespace
