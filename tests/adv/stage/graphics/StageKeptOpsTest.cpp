// Stage operations that nothing in the game calls, on the real stage: the
// black and white outs and their way back, the title's character offsets and
// the single-axis character moves.
#include "StageFixture.h"

#include "adv/stage/chara/CharaSlots.h"
#include "adv/stage/effects/StagePictures.h"

#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

namespace Adv {
namespace {

class StageKeptOpsTest : public StageTest {
protected:
    platform::Image* Fade() { return stage->GetBGImage(0); }
    CharaSlots& Chara() { return stage->PicturePart()->Characters(); }
    platform::Vec2 At(platform::Image* p) { return p->rectTransform()->anchoredPosition(); }
    int FramesWhileFadeBusy() {
        int n = 0;
        for (; stage->Fade().IsFadeBusy() && n < 200; ++n) {
            stage->Fade().FadeExec();
            Frame();
        }
        return n;
    }
};

TEST_F(StageKeptOpsTest, OutsCoverTheStageInBlackOrWhiteAndInsUncoverIt) {
    ASSERT_NE(Fade(), nullptr);
    stage->SetBO(0, 0);
    EXPECT_EQ(Fade()->sprite(), stage->GetBlackBGSprite());
    EXPECT_EQ(Fade()->color(), (platform::Color{1, 1, 1, 1})) << "untinted";
    stage->SetWI(0, 0);
    EXPECT_EQ(Fade()->sprite(), stage->GetBlankBGSprite());

    // A white out faded over 10 frames, and a black in faded back.
    stage->SetWO(1, 10);
    EXPECT_TRUE(stage->Fade().IsFadeBusy());
    const int in = FramesWhileFadeBusy();
    EXPECT_GE(in, 10);
    EXPECT_LE(in, 13);
    EXPECT_EQ(Fade()->sprite(), stage->GetWhiteBGSprite());
    EXPECT_FLOAT_EQ(Fade()->color().a, 1);
    stage->SetBI(1, 10);
    FramesWhileFadeBusy();
    Frames(2);
    EXPECT_EQ(Fade()->sprite(), stage->GetBlankBGSprite());
}

TEST_F(StageKeptOpsTest, CharacterOffsetsFromTheTitleBaseAndSingleAxisMoves) {
    stage->SetCHOffsetXBase(10, -20, 30.5f);
    EXPECT_FLOAT_EQ(stage->chImageOffsetX1, 10);
    EXPECT_FLOAT_EQ(stage->chImageOffsetX2, -20);
    EXPECT_FLOAT_EQ(stage->chImageOffsetX3, 30.5f);
    // Slot positions: home plus the title's offset; slot numbers other than
    // 1 and 2 read slot 0's.
    EXPECT_FLOAT_EQ(Chara().GetCHOffsetX(0), stage->chImagePosX1 + 10);
    EXPECT_FLOAT_EQ(Chara().GetCHOffsetX(1), stage->chImagePosX2 - 20);
    EXPECT_FLOAT_EQ(Chara().GetCHOffsetX(2), stage->chImagePosX3 + 30.5f);
    EXPECT_FLOAT_EQ(Chara().GetCHOffsetX(7), stage->chImagePosX1 + 10);
    EXPECT_FLOAT_EQ(Chara().GetCHOffsetY(1), stage->chImagePosY2);
    EXPECT_FLOAT_EQ(Chara().GetCHOffsetY(-1), stage->chImagePosY1);

    // Slot 1's pictures are those of character layer 2.
    platform::Image* body = stage->GetCHImage(2);
    platform::Image* face = stage->GetEXPImage(2);
    ASSERT_TRUE(body && face);
    body->rectTransform()->SetAnchoredPosition({1, 2});
    face->rectTransform()->SetAnchoredPosition({3, 4});
    Chara().SetCHOffsetX(1, 100);
    EXPECT_EQ(At(body), (platform::Vec2{stage->chImagePosX2 - 20 + 100, 2})) << "y kept";
    EXPECT_EQ(At(face), (platform::Vec2{stage->chImagePosX2 - 20 + 100, 4}));
    Chara().SetCHOffsetY(1, -50);
    EXPECT_EQ(At(body), (platform::Vec2{stage->chImagePosX2 - 20 + 100, stage->chImagePosY2 - 50})) << "x kept";
    EXPECT_EQ(At(face), At(body));

    // The step and the shake of one slot change nothing.
    const platform::Vec2 before = At(body);
    Chara().CHExec(1);
    Chara().ShakeCH(1, 30, 10);
    Frames(3);
    EXPECT_EQ(At(body), before);
}

} // namespace
} // namespace Adv
