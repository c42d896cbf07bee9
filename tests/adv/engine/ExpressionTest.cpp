// Flags, the store and add rules, the flag hooks and the operators.
#include "EngineFixture.h"

#include "adv/engine/ops/OpHandlers.h"
#include "adv/engine/script/OpCode.h"

#include <climits>
#include <set>

namespace Adv {
namespace {

// Checks the arithmetic of expressions and what stores to particular flags set off. The operator
// tables call the calculation functions directly, without an engine. The other tests run assembled
// scripts through ScriptExec and read flags, preferences, stage calls and end codes afterwards.
// Where a script goes on behind a PF, the test puts the phase back to PHASE_SCRIPT by hand, since
// ScriptExec does nothing in another phase.
TEST(Expressions, BinaryOperatorsWrapAndNeverTrap) {
    using namespace OpCode;
    // Results wrap at 32 bits: 65536 * 65536 is 2^32 and gives 0. Dividing by zero gives 0, while
    // the remainder by zero gives the left operand. INT_MIN / -1 does not fit and wraps to
    // INT_MIN. Shifts use the low five bits of the count, so 33 and -31 both shift by 1 and -1
    // shifts by 31.
    struct Case {
        uint8_t op;
        int32_t l, r, result;
    } cases[] = {
        {OP_ADD, INT_MAX, 1, INT_MIN},  {OP_SUB, INT_MIN, 1, INT_MAX},  {OP_MUL, 65536, 65536, 0},
        {OP_DIV, 7, 0, 0},              {OP_MOD, 7, 0, 7},              {OP_DIV, -7, 2, -3},
        {OP_MOD, -7, 2, -1},            {OP_DIV, INT_MIN, -1, INT_MIN}, {OP_MOD, INT_MIN, -1, 0},
        {OP_SHL, 1, 33, 2},             {OP_SHR, -8, 1, -4},            {OP_SHL, -1, 31, INT_MIN},
        {OP_SHR, INT_MIN, 31, -1},      {OP_SHR, 16, -1, 0},            {OP_SHL, 3, -31, 6},
        {OP_EQ, 2, 2, 1},               {OP_NE, 2, 2, 0},               {OP_GT, 3, 2, 1},
        {OP_GE, 2, 3, 0},               {OP_LT, -1, 0, 1},              {OP_LE, 0, 0, 1},
        {OP_AND, 6, 3, 2},              {OP_OR, 6, 3, 7},               {OP_EOR, 6, 3, 5},
        {OP_LAND, 2, 0, 0},             {OP_LAND, 2, -1, 1},            {OP_LOR, 0, 0, 0},
        {OP_LOR, 0, 5, 1},              {OP_MIN, -2, 3, -2},            {OP_MAX, -2, 3, 3},
    };
    for (const Case& c : cases)
        EXPECT_EQ(OpHandlers::CalcBinaryExpr(c.op, c.l, c.r), c.result)
            << std::hex << int(c.op) << std::dec << " " << c.l << " " << c.r;

    // INT_MIN has no positive counterpart, so OP_NEG and OP_ABS return it unchanged. OP_NOT is
    // logical and gives 0 or 1, whereas OP_CMP flips all bits, turning 0 into -1.
    struct Unary {
        uint8_t op;
        int32_t x, result;
    } unary[] = {
        {OP_NEG, 5, -5},     {OP_NEG, INT_MIN, INT_MIN}, {OP_ABS, INT_MIN, INT_MIN}, {OP_ABS, -3, 3},
        {OP_NOT, 0, 1},      {OP_NOT, 7, 0},             {OP_CMP, 0, -1},            {OP_BOOL, -9, 1},
        {OP_BOOL, 0, 0},
    };
    for (const Unary& u : unary) EXPECT_EQ(OpHandlers::CalcUnaryExpr(u.op, u.x), u.result) << u.x;
}

TEST_F(EngineTest, OperandOrderOfBinaryInstructions) {
    // The value pushed first is the left operand. Swapped operands would give -7 instead of 7 and
    // 6 instead of 8.
    Load("PUSH 10\nPUSH 3\nOP_SUB\nSET 0, 1\nPUSH 1\nPUSH 3\nOP_SHL\nSET 0, 2\nPF\n");
    game.ScriptExec();
    EXPECT_EQ(game.uflag[1], 7);
    EXPECT_EQ(game.uflag[2], 8);
}

TEST_F(EngineTest, StoreRangeRules) {
    // The pair 3, 5 names neither flag bank: nothing is stored and no line mentions SF5. SF127 is
    // still in range and ends at 9 + 1 = 10.
    Load("PUSH 5\nSET 0, 512\nPUSH 6\nSET 1, 200\nPUSH 7\nSET 3, 5\nPUSH 8\nSET 0, -1\n"
         "PUSH 9\nSET 1, 127\nPUSH 1\nADD 1, 127\nPUSHF 600\nPUSHS -2\nOP_ADD\nSET 0, 4\nPF\n");
    game.ScriptExec();
    EXPECT_TRUE(Logged("out of flag range : F512"));
    EXPECT_TRUE(Logged("out of flag range : SF200"));
    EXPECT_TRUE(Logged("out of flag range : F-1"));
    EXPECT_FALSE(Logged("SF5"));
    EXPECT_EQ(game.sflag[5], 0);
    EXPECT_EQ(game.sflag[127], 10);
    EXPECT_EQ(game.uflag[4], 0); // out-of-range pushes push 0
    EXPECT_EQ(game.opStack.GetSize(), 0); // every store popped its value
}

TEST_F(EngineTest, FlagHooks) {
    // Starts at 0 so that the 1 found below must come from the script.
    services.prefs["password02"] = 0;
    Load("PUSH 30\nSET 0, 115\nPUSH 30\nSET 0, 114\n"       // map number from flag 115
         "PUSH 17\nSET 0, 114\nPUSH 42\nSET 0, 114\n"       // window off, text down
         "PUSH 3\nSET 0, 127\nPUSH 9\nSET 0, 131\nPUSH 40\nSET 0, 131\nWAIT 1, 0\n");
    game.ScriptExec();
    EXPECT_EQ(game.MapNo(), 30);
    EXPECT_EQ(game.saveMSGWIN, 0);
    EXPECT_EQ(stage.Joined(), "DispMessageWindow(0,0,0) TextFullScreen(1)");
    EXPECT_EQ(services.prefs["password02"], 1);
    EXPECT_TRUE(services.IsSectionDone(9)); // the section left behind is marked read
    EXPECT_FALSE(services.IsSectionDone(40));
}

// Storing 70 over 70 still counts as leaving section 70. It has to be marked read before the skip
// check, or the second store would switch skipping off again.
TEST_F(EngineTest, SectionStoreMarksTheOldSectionEvenWhenUnchanged) {
    Load("PUSH 70\nSET 0, 131\nPF\nPUSH 70\nSET 0, 131\nPF\n");
    stage.textSkipOn = true;
    game.ScriptExec();
    EXPECT_FALSE(stage.textSkipOn); // section 70 not read yet: no skipping
    stage.textSkipOn = true;
    game.gamePhase = AdvGame::PHASE_SCRIPT;
    game.ScriptExec();
    EXPECT_TRUE(services.IsSectionDone(70));
    // 70 is 2 * 32 + 6, hence bit 6 of the entry numbered 002.
    EXPECT_EQ(services.prefs["section_history002"], 1 << 6);
    EXPECT_TRUE(stage.textSkipOn); // now read, skipping stays allowed
}

TEST_F(EngineTest, EndToChapterFlag) {
    // The store to F154 ends the chapter at once, so F1 stays 0. The end also marks section 5
    // read, and the SET line is traced before the ENDTO line.
    Load("PUSH 5\nSET 0, 131\nPUSH 9\nSET 0, 154\nPUSH 1\nSET 0, 1\n");
    game.ScriptExec();
    EXPECT_EQ(endCodes, std::vector<int>{-109});
    EXPECT_EQ(game.gamePhase, AdvGame::PHASE_END);
    EXPECT_TRUE(services.IsSectionDone(5));
    EXPECT_EQ(game.uflag[1], 0);
    const auto trace = Trace();
    ASSERT_GE(trace.size(), 2u);
    EXPECT_EQ(trace[trace.size() - 2], "# SET F154 9");
    EXPECT_EQ(trace.back(), "# ENDTO(2,3)");
}

TEST_F(EngineTest, EndInstructionsReportAndMarkTheSection) {
    Load("PUSH 33\nSET 0, 131\nEND\n");
    game.ScriptExec();
    EXPECT_EQ(endCodes, std::vector<int>{-1});
    EXPECT_TRUE(services.IsSectionDone(33));
    // The codes are not cleared in between, so the list below holds -1 from END and then 0 from
    // BADEND.
    Load("BADEND\n");
    game.ScriptExec();
    EXPECT_EQ(endCodes, (std::vector<int>{-1, 0}));
}

TEST_F(EngineTest, RandomPushStaysInRange) {
    // The bound is inclusive: PUSHR 5 gives 0 to 5, and PUSHR 0 can give nothing but 0. With 300
    // draws, missing one of six evenly spread values is practically impossible.
    Load("l: PUSHR 5\nSET 0, 1\nPUSHR 0\nSET 0, 2\nPF\nGOTO l\n");
    std::set<int> seen;
    for (int k = 0; k < 300; ++k) {
        game.gamePhase = AdvGame::PHASE_SCRIPT;
        game.ScriptExec();
        seen.insert(game.uflag[1]);
        EXPECT_EQ(game.uflag[2], 0);
    }
    EXPECT_EQ(seen, (std::set<int>{0, 1, 2, 3, 4, 5}));
}

TEST_F(EngineTest, SmokeRoutineByCallEndsAtItsOwnDepth) {
    // Tag 30000 marks the smoke routine, so a plain CALL to its address enters smoke mode. It is
    // called at depth 2, and the RET of c only comes back to depth 3. The mode must last until the
    // routine's own RET reaches depth 2 again.
    Load("CALL a\nPF\n"
         "a: CALL b\nRET\n"
         "b: CALL smoke\nRET\n"
         "smoke: CALL c\nPUSH 1\nSET 0, 7\nRET\n"
         "c: RET\n"
         ".savetag 30000, smoke\n");
    game.ScriptExec();
    EXPECT_EQ(game.gamePhase, AdvGame::PHASE_PFWAIT);
    EXPECT_FALSE(game.inTabako);
    EXPECT_EQ(game.systemMode, AdvGame::MODE_NORMAL);
    EXPECT_EQ(game.uflag[7], 1);
    EXPECT_EQ(game.uflag[292], 0);
    EXPECT_EQ(game.callStack.GetSize(), 0);

    // Stop inside the routine, after the nested call returned.
    Load("CALL a\nPF\na: CALL b\nRET\nb: CALL smoke\nRET\nsmoke: CALL c\nPF\nRET\nc: RET\n"
         ".savetag 30000, smoke\n");
    // The PF stops the run while the routine is still active, so the mode, F292 and the remembered
    // depth can be seen before its RET resets them.
    game.ScriptExec();
    EXPECT_TRUE(game.inTabako);
    EXPECT_EQ(game.depthTabako, 2);
    EXPECT_EQ(game.systemMode, AdvGame::MODE_TABAKO);
    EXPECT_EQ(game.uflag[292], 1);
}

} // namespace
} // namespace Adv
