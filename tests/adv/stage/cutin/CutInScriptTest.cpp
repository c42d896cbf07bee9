// The cut-in instruction and the question cut-ins of the display command,
// assembled and run through the engine onto the real stage: which wait,
// which keep, which do nothing, and the sounds that go with them.
#include "../graphics/StageFixture.h"

#include "adv/stage/cutin/StageCutIn.h"
#include "adv/stage/cutin/StageSound.h"
#include "asm/Assembler.h"
#include "platform/skeleton/AnimationHandle.h"
#include "platform/skeleton/SkeletonPlayer.h"

namespace Adv {
namespace {

// Assembles short scripts, starts them as a chapter in the engine and checks how long each cut-in
// instruction holds the script up. The scripts set user flags behind the instruction under test,
// so a flag that turns up shows that the engine got past it. Run starts the chapter and comes
// first; after that the frames go through Step, which keeps the two counters that waits and sound
// times are measured by.
class CutInScriptTest : public StageTest {
protected:
    void SetUp() override {
        StageTest::SetUp();
        // A sound is stamped with the count before Step raises it, so one played in the first
        // frame gets 0.
        StageSound::SetPlayerForTests([this](int n) { sounds.push_back({n, frames}); });
        game->SetEndCallback([this](int code) { ends.push_back(code); });
    }
    void TearDown() override {
        StageSound::SetPlayerForTests(nullptr);
        StageTest::TearDown();
    }
    void Run(const std::string& source) {
        Assembler assembler;
        std::vector<uint8_t> bytes = assembler.AssembleOrThrow(source);
        ASSERT_TRUE(game->StartChapter(bytes, assembler.Characters().Bytes()));
        game->TitleNo = 1;
        game->initialized = true;
    }
    // Frames until user flag 300 is set (the instruction after the one
    // under test has run).
    int UntilFlag(int limit = 400) {
        int n = 0;
        while (game->uflag[300] == 0 && n < limit) {
            Step();
            ++n;
        }
        return n;
    }
    void Step() {
        Frame();
        ++frames;
        // Looks at the phase the frame ended in, so the frame in which a wait begins is already
        // counted.
        if (game->gamePhase == AdvGame::PHASE_TIME) ++timeFrames;
    }
    std::string Playing() {
        platform::SkeletonPlayer* p = stage->CutIn()->CurrentSkeleton();
        // A missing skeleton, state or current entry all end up as an empty string, which the
        // tests read as nothing playing.
        auto* entry = p && p->state() ? p->state()->Current().get() : nullptr;
        return entry ? entry->AnimationName() : std::string();
    }

    int frames = 0, timeFrames = 0;
    std::vector<int> ends;
    std::vector<std::pair<int, int>> sounds;
};

TEST_F(CutInScriptTest, FlagsDecideWaitingAndKeeping) {
    struct Case {
        int e;
        bool waits;
        bool kept; // on screen once its animation is over
        const char* animation;
    } cases[] = {
        {10, true, false, "blood_animation"}, {11, false, false, "blood_animation"},
        {12, true, true, "blood_animation"},  {13, false, true, "blood_animation"},
        {22, true, true, "animation"},        {40, false, false, ""},
        {255, false, false, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.e);
        // Rebuilds the fixture for each case. The frame counters are cleared by hand below because
        // SetUp does not touch them.
        TearDown();
        SetUp();
        frames = timeFrames = 0;
        Run("MCMD_01 " + std::to_string(c.e) + "\n PUSH 1\n SET 0, 300\n WAIT 200, 0\n END\n");
        Step();
        EXPECT_EQ(game->uflag[300] != 0, !c.waits) << "a cut-in that does not wait lets the script go on at once";
        // The template loads in the background.
        for (int i = 0; i < 5 && *c.animation && !stage->CutIn()->Current(); ++i) Step();
        EXPECT_EQ(Playing(), c.animation);
        const int n = frames + UntilFlag();
        if (c.waits) {
            EXPECT_GT(n, 55) << "waits for the animation";
            EXPECT_GT(timeFrames, 55);
        } else {
            EXPECT_EQ(timeFrames, 0);
        }
        if (!*c.animation) continue;
        while (frames < 100) Step();
        // At least 100 frames have run by now, so the animation is over and a cut-in still on
        // screen was kept.
        EXPECT_EQ(stage->CutIn()->Current() != nullptr, c.kept);
    }
}

TEST_F(CutInScriptTest, OffClosesTheKeptCutInAndWithNoneGoesOnAtOnce) {
    Run(R"(
        MCMD_01 12
        MCMD_01 0
        PUSH 1
        SET 0, 300
        MCMD_01 0
        PUSH 1
        SET 0, 301
        END
    )");
    // Holds each change of animation once: empty names and repeats of the last one are dropped, so
    // the many frames of one animation make a single entry.
    std::vector<std::string> seen;
    while (game->uflag[300] == 0 && frames < 400) {
        Step();
        const std::string a = Playing();
        if (!a.empty() && (seen.empty() || seen.back() != a)) seen.push_back(a);
    }
    EXPECT_EQ(seen, (std::vector<std::string>{"blood_animation", "off"}));
    // Checked without another Step: the second off and the instructions behind it must run in the
    // same frame that sets flag 300.
    EXPECT_EQ(game->uflag[301], 1) << "an off with nothing on screen does not stop the script";
    Step();
    EXPECT_FALSE(stage->CutIn()->Current());
    EXPECT_EQ(ends, std::vector<int>{-1});
}

TEST_F(CutInScriptTest, QuestionCutInsWaitAndSound) {
    Run(R"(
        MCMD_00 32
        PUSH 1
        SET 0, 301
        MCMD_00 33
        PUSH 1
        SET 0, 300
        MCMD_00 38
        MCMD_00 72
        MCMD_00 73
        MCMD_00 45
        MCMD_00 61
        END
    )");
    Step();
    EXPECT_EQ(game->gamePhase, AdvGame::PHASE_TIME);
    for (int i = 0; i < 5 && !stage->CutIn()->Current(); ++i) Step();
    EXPECT_EQ(Playing(), "question_animation");
    ASSERT_EQ(sounds.size(), 1u);
    EXPECT_EQ(sounds[0].first, 33);
    while (game->uflag[301] == 0 && frames < 400) Step();
    // Flag 301 is set right before command 33 starts, so this is the frame its delay counts from:
    // 0.95 s is 57 frames at 60 a second, and the tolerance takes up the loading frame.
    const int lose2Start = frames;
    UntilFlag();
    ASSERT_EQ(sounds.size(), 2u);
    EXPECT_EQ(sounds[1].first, 34);
    EXPECT_NEAR(sounds[1].second - lose2Start, 58, 2) << "0.95 s after the cut-in is shown";
    while (ends.empty() && frames < 1000) Step();
    EXPECT_EQ(ends, std::vector<int>{-1});
    // Two sounds were heard up to command 33, so the remaining five commands add two more between
    // them.
    EXPECT_EQ(sounds.size(), 4u) << "search and turn start sound; the end and quick commands do nothing";
}

} // namespace
} // namespace Adv
