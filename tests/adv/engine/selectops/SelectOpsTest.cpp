// The choice instructions against a recording stage: operands, captions,
// conditional items, phases, and where the script goes on after a result.
#include "../EngineFixture.h"

namespace Adv {
namespace {

class SelectOpsTest : public EngineTest {
protected:
    // The address the k-th recorded item carries (the assembler fills in
    // label addresses; the recorded call shows them).
    int ItemAddr(size_t k) const {
        // Only SetSelectItem calls are counted, so k is the zero-based place among the items that
        // reached the stage, not among the SELECTX_SET rows of the script.
        size_t seen = 0;
        for (const std::string& c : stage.calls)
            if (c.rfind("SetSelectItem(", 0) == 0 && seen++ == k) {
                // The address is the third argument, after the second comma: in
                // "SetSelectItem(1,Left,57,3,0,0,0)" the text from a on starts with 57, and stoi
                // stops at the next comma. A caption used with this helper must therefore hold no
                // comma.
                size_t a = c.find(',', c.find(',') + 1) + 1;
                return std::stoi(c.substr(a));
            }
        return -1;
    }
};

// A choice takes two script runs. The first stops at SELECTX until the stage calls selectReady,
// and the second adds the items and starts the choice. Each SELECTX_SET depends on the value
// pushed before it, so the PUSH 0 drops "Right" and "Back" becomes recorded item 1.
TEST_F(SelectOpsTest, OpensFillsAndStartsAndGoesOnAtTheChosenAddress) {
    Load(R"(
        SELECTX 0, 1, 2, "Where now?", "Pick one."
        PUSH 1
        SELECTX_SET left, 3, 0, "Left"
        PUSH 0
        SELECTX_SET right, 4, 0, "Right"
        PUSH 1
        SELECTX_SET back, 255, 1, "Back"
        SELECTX_EXEC
        END
    left:
        NOP
        END
    right:
        END
    back:
        END
    )");
    game.ScriptExec();
    EXPECT_EQ(game.gamePhase, AdvGame::PHASE_TIME);
    EXPECT_EQ(stage.Joined(), "CreateSelect(0,1,Where now?\nPick one.\n)");
    ASSERT_TRUE(stage.selectReady);
    stage.selectReady();
    // Dropping the CreateSelect record leaves only the second run's calls for the exact comparison
    // below.
    stage.ClearCalls();
    game.ScriptExec();
    EXPECT_EQ(game.gamePhase, AdvGame::PHASE_SELECT3);
    const int left = ItemAddr(0), back = ItemAddr(1);
    EXPECT_EQ(stage.Joined(), "SetSelectItem(1,Left," + std::to_string(left) + ",3,0,0,0) SetSelectItem(1,Back," +
                                  std::to_string(back) + ",255,1,0,0) StartSelect(1)");
    // The labels stand in this order in the script, so their addresses must rise.
    EXPECT_LT(left, back);
    ASSERT_TRUE(stage.selectResult);
    // The result only moves the script pointer and returns to PHASE_SCRIPT; the code at the label
    // waits for the next ScriptExec.
    stage.selectResult(0, left, 1, 0);
    EXPECT_EQ(game.scriptExecPtr, left);
    EXPECT_EQ(game.gamePhase, AdvGame::PHASE_SCRIPT);
    EXPECT_TRUE(Logged("# SELECTX 0 1"));
    EXPECT_TRUE(Logged("# SELECTX_SET \"Left\" 3 0"));
    EXPECT_FALSE(Logged("\"Right\""));
}

// The third SELECTX operand says how many captions are used: with 0 the four strings are ignored,
// with 5 all five are joined, each ending in a newline. In the TOUCHSEL rows the third operand
// picks kind 14 (for 0) or 18 (for 1), the fourth is passed on, and the fifth counts the captions.
TEST_F(SelectOpsTest, CaptionsAndTouchKinds) {
    struct Case {
        const char* source;
        const char* created;
    } cases[] = {
        {"SELECTX 6, 0, 0, \"a\", \"b\", \"c\", \"d\"\nEND", "CreateSelect(6,0,)"},
        {"SELECTX 13, 2, 5, \"1\", \"2\", \"3\", \"4\", \"5\"\nEND", "CreateSelect(13,2,1\n2\n3\n4\n5\n)"},
        {"TOUCHSEL 7, 8, 0, 0, 1, \"t\"\nEND", "CreateSelect(14,0,t\n)"},
        {"TOUCHSEL 7, 8, 1, 3, 0\nEND", "CreateSelect(18,3,)"},
    };
    for (const Case& c : cases) {
        Load(c.source);
        stage.ClearCalls();
        game.ScriptExec();
        EXPECT_EQ(stage.Joined(), c.created) << c.source;
    }
}

// What a result does to the phase and the system mode, by kind and param.
TEST_F(SelectOpsTest, ResultsSetTheSystemMode) {
    // Here kind and param are the first and third arguments of selectResult, and cleared tells
    // whether MessageClear must be called. Kind 5 works the other way round from kind 1: param 1
    // gives NORMAL and param 0 gives ITEM.
    struct Case {
        int kind, param;
        bool inTabako;
        int mode;
        bool cleared;
    } cases[] = {
        {1, 1, false, AdvGame::MODE_ITEM, true},     {1, 0, false, AdvGame::MODE_NORMAL, true},
        {2, 1, false, AdvGame::MODE_PERSON, true},   {20, 1, false, AdvGame::MODE_RESEARCH, true},
        {5, 1, false, AdvGame::MODE_NORMAL, true},   {5, 0, false, AdvGame::MODE_ITEM, true},
        {6, 1, false, AdvGame::MODE_MEMO, true},     {1, 0, true, AdvGame::MODE_NORMAL, false},
        {21, 1, true, AdvGame::MODE_MEMO, false},
    };
    for (const Case& c : cases) {
        Load("SELECTX 0, 0, 0\nPUSH 1\nSELECTX_SET t, 0, 0, \"x\"\nSELECTX_EXEC\nt: END");
        game.ScriptExec();
        stage.selectReady();
        game.ScriptExec();
        const int t = ItemAddr(0);
        // Starting from MEMO means that a row expecting another mode, NORMAL included, passes only
        // if the result wrote it.
        game.systemMode = AdvGame::MODE_MEMO;
        // With inTabako set, kind 1 with param 0 still switches to NORMAL but leaves the messages
        // alone.
        game.inTabako = c.inTabako;
        stage.ClearCalls();
        stage.selectResult(c.kind, t, c.param, 0);
        EXPECT_EQ(game.systemMode, c.mode) << c.kind << "/" << c.param;
        EXPECT_EQ(game.gamePhase, AdvGame::PHASE_SCRIPT);
        EXPECT_EQ(stage.Joined().find("MessageClear") != std::string::npos, c.cleared) << c.kind;
    }
}

// The stage answers a choice it cannot show without a back item with
// address -1: the script goes on after the start instruction.
TEST_F(SelectOpsTest, NegativeAddressGoesOnAfterTheStart) {
    Load("SELECTX 0, 7, 0\nSELECTX_EXEC\nEND");
    game.ScriptExec();
    stage.selectReady();
    game.ScriptExec();
    // After SELECTX_EXEC the pointer is already past that instruction, so address -1 has to leave
    // it as it is.
    const int after = game.scriptExecPtr;
    stage.selectResult(0, -1, 0, -1);
    EXPECT_EQ(game.scriptExecPtr, after);
    EXPECT_EQ(game.gamePhase, AdvGame::PHASE_SCRIPT);
    // The END that follows has not run yet, since the result does not execute the script itself.
    EXPECT_TRUE(endCodes.empty());
}

// One ScriptExec gets through all three instructions without a selectReady, as these families
// change the phase and write the log but call nothing on the stage.
TEST_F(SelectOpsTest, OlderFamiliesOnlyTrace) {
    Load("SELECT 1, \"old\"\nPUSH 1\nSELECT_SET x, 2, \"row\"\nSELECT_EXEC\nx: END");
    game.ScriptExec();
    EXPECT_EQ(game.gamePhase, AdvGame::PHASE_SELECT);
    EXPECT_TRUE(stage.calls.empty());
    EXPECT_TRUE(Logged("# SELECT_SET \"row\""));
}

} // namespace
} // namespace Adv
