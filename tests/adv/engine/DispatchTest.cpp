// The dispatch loop, the operand readers, the trace lines and the guards
// against scripts that would run outside their code.
#include "EngineFixture.h"

#include "adv/engine/ops/OpHandlers.h"
#include "adv/engine/script/OpTable.h"

namespace Adv {
namespace {

using Lines = std::vector<std::string>;

// Assembles short scripts, starts them as chapters and compares what the engine leaves behind:
// trace lines, flags, the phase, opened addresses and end codes. Load builds and starts a script
// and then empties the log, so a log check sees the current script alone. ScriptExec runs
// instructions until one waits, breaks the run or ends the chapter, or until the instruction
// budget is used up. End codes and opened addresses pile up across loads, so the loops over cases
// clear them before checking them.
TEST_F(EngineTest, TraceLinesOfInstructions) {
    struct Case {
        const char* source;
        // Expected lines in order. An empty list means the instructions ran without tracing, as
        // PUSH, the operators, IF and NOP do.
        Lines trace;
    } cases[] = {
        {"PUSH 7\nSET 0, 10", {"# SET F10 7"}},
        {"PUSH 7\nSET 1, 10", {"# SET SF10 7"}},
        {"PUSH -3\nADD 0, 10", {"# ADD F10 -3"}},
        {"PUSH 2\nADD 1, 127", {"# ADD SF127 2"}},
        {"TEXT \"Hi %C1there%C0\"", {"# \"Hi there\""}},
        {"TEXT2 \"x\"", {"# @ \"x\""}},
        {"PF", {"# \\"}},
        {"PF2", {"# \\\\"}},
        {"MSGWIN 254\nMSGWIN 255\nMSGWIN 3", {"# MSGWIN OFF", "# MSGWIN ON", "# MSGWIN 3"}},
        {"NP \"\"\nNP \"Ann\"\nBP \"\"\nBP \"Hall\"", {"# NP OFF", "# NP \"Ann\"", "# BP OFF", "# BP \"Hall\""}},
        {"KAOWIN 4\nERB 2", {"# KAOWIN 4", "# ERB 2"}},
        {"DRB 12 , 1\nEXP 3, 2", {"# DRB 12 1", "# EXP 3 2"}},
        {"DRC 40, 1, 3\nERC 1, 0", {"# DRC 40 1 3", "# ERC 1 0"}},
        {"GWAIT", {"# GWAIT"}},
        {"GOTO t\nt: NOP", {"# GOTO $0000000D"}},
        {"CALL t\nt: RET", {"# CALL $0000000D", "# RET"}},
        {"WAIT 0, 0", {"# WAIT 0 3"}},
        {"SHAKE 20, 10", {"# SHAKE 20 10"}},
        {"SHAKE 105, 200", {"# SHAKE -5 200"}},
        {"FLASH 6, 2, 255, 0, 10", {"# FLASH 6 2 (255,0,10)"}},
        {"MOVIE 0, \"demo\"\nMOVIE 2, 9", {"# MOVIEdemo", "# MOVIE 9"}},
        {"EVENT 0, 5\nEVENT 1, 1, 2, 3, 4, 5\nEVENT 2, 7, 8\nEVENT 3\nEVENT 9",
         {"# EVENT ON F5", "# EVENT 1 2 3 4 5", "# EVENT F7 F8", "# EVENT OFF", "# EVENT 9 (unknown)"}},
        {"OPDEMO\nSAVE", {"# OPDEMO", "# SAVE"}},
        {"HPMP 1, 2, 3\nHPMP 4, -1, 0", {"# HPMP 1 F2 F3", "# HPMP 4 OFF"}},
        {"TABAKO 1\nTABAKO 0", {"# TABAKO ON", "# TABAKO OFF"}},
        {"BOBI 1, 2\nBOBI 0, 3\nBOBI 2, 3", {"# BI 2", "# BO 3"}},
        {"VIB 1, 3\nVIB 0, 4", {"# VIB OFF", "# VIB ON 4"}},
        {"BROWSE \"https://example.org/a\"", {"# BROWSE https://example.org/a"}},
        {"BGMON 5, 1\nBGMOFF\nSEON 3, 1\nSEOFF", {"# BGM ON 5 1", "# BGM OFF", "# SE ON 3 1", "# SE OFF"}},
        {"END", {"# END"}},
        {"EOS", {"# END"}},
        {"BADEND", {"# BADEND"}},
        {"PUSH 1\nPUSH 2\nOP_ADD\nIF x\nx: COLOR 1\nGLOAD 0\nNOP\nMCMD_04 1", {}},
        {".byte 0x5A\nPUSH 1", {"# 不明なコード: $5A"}},
    };
    for (const Case& c : cases) {
        // The added WAIT stops the run, so a case that does not wait or end by itself does not run
        // off the end of its code, which would be a fault.
        Load(std::string(c.source) + "\nWAIT 1, 0\n");
        game.ScriptExec();
        Lines trace = Trace();
        // Drops the line of the added WAIT. Cases such as END or PF stop before reaching it, so
        // the last line is compared first instead of being removed blindly.
        if (!trace.empty() && trace.back() == "# WAIT 1 0") trace.pop_back();
        EXPECT_EQ(trace, c.trace) << c.source;
    }
}

// Calls the handlers directly instead of through ScriptExec, so a handler that reads one byte too
// many or too few shows up at the instruction itself and not as a strange opcode later on.
TEST_F(EngineTest, EveryHandlerReadsExactlyItsOperands) {
    // Each instruction followed by a marker: after one instruction the
    // pointer must sit on the marker. Conditions are pushed as 0 and 1.
    const char* lines[] = {
        "SET 3, 5", "ADD 3, 5", "TEXT \"ab\"", "MSGWIN 3", "NP \"n\"", "BP \"b\"", "KAOWIN 1", "DRB 1, 2",
        "ERB 1", "DRC 1, 2, 3", "ERC 1, 0", "ANIM 1, 0, 0", "EXP 1, 1", "BGMON 1, 1", "SEON 1, 0",
        "SHAKE 1, 1", "FLASH 1, 1, 1, 1, 1", "VIB 1, 1", "MOVIE 0, \"m\"", "MOVIE 1, 1", "EVENT 1, 1, 1, 1, 1, 1",
        "EVENT 2, 1, 1", "BROWSE \"u\"", "GLOAD 1", "SAVETAG 1", "TOUCHSEL 1, 1, 1, 1, 5, \"a\"",
        "SELECT 0", "SELECT2 6, \"a\"", "MAPSEL 1, \"m\"", "FREESEL", "SELECTX 1, 1, 0",
        "PUSH 1", "PUSHF 1", "PUSHS 1", "PUSHR 3", "PUSHT 1", "PUSH0", "PUSH1", "OP_NEG", "OP_MAX",
        "MCMD_01 1", "MCMD_02 3, 1, 2, 3", "MCMD_03 1, 2, 3, 4", "MCMD_06 m", "MCMD_07 0, 1, 2, 3, 4",
        "MCMD_0a 1", "MCMD_0c 1, 2", "MCMD_0d 0, 1, 1", "MCMD_0f 0", "MCMD_10 1, 2, 3, 4",
        "MCMD_11 1, 2, 3, 4, 5, 6", "HPMP 1, 2, 3", "TABAKO 0", "BOBI 3, 1",
    };
    for (const char* line : lines) {
        for (int cond = 0; cond < 2; ++cond) {
            Load(std::string("PUSH ") + std::to_string(cond) + "\nPUSH 1\n" + line +
                 "\nm: WAIT 1, 0\n");
            // Code starts at offset 8, after the file header, and a PUSH takes 5 bytes: the opcode
            // and a four-byte operand. The tested instruction therefore starts at 18.
            game.scriptExecPtr = 8 + 10; // past the two pushes
            // The marker WAIT 1, 0 is the last instruction and takes 3 bytes, an opcode and two
            // operands, so it starts 3 bytes before the code end.
            const int32_t marker = game.Script().CodeEnd() - 3;
            const uint8_t op = game.Script().Data()[static_cast<size_t>(game.scriptExecPtr)];
            // A handler expects the pointer on its first operand, so the opcode is stepped over
            // here, as no dispatch loop does it.
            ++game.scriptExecPtr;
            OpTable::Get(op).handler(game);
            EXPECT_EQ(game.scriptExecPtr, marker) << line;
            EXPECT_FALSE(game.Faulted()) << line;
        }
    }
    // Conditional items carry the address of the next instruction, here m. Whether the pushed
    // condition is 0 or 1, the run must arrive at the WAIT there with the condition popped.
    for (const char* item : {"SELECTX_SET m, 1, 2, \"x\"", "SELECT_SET m, 1, \"x\"", "MAPSEL_SET m, 1, 2, \"x\"",
                             "TOUCHSEL_SET m, 1, 2, 3, 4, \"x\"", "FREESEL_SET m, 1, 2, 3, 4, 5, 0"}) {
        for (int cond = 0; cond < 2; ++cond) {
            Load(std::string("PUSH ") + std::to_string(cond) + "\n" + item + "\nm: WAIT 1, 0\n");
            game.ScriptExec();
            EXPECT_EQ(game.gamePhase, AdvGame::PHASE_WAIT) << item << " cond " << cond;
            EXPECT_EQ(game.opStack.GetSize(), 0) << item;
        }
    }
}

// Only web addresses reach the system's opener; colour codes are dropped
// from the text first.
TEST_F(EngineTest, BrowseOpensOnlyWebAddresses) {
    struct Case {
        const char* text;
        const char* opened; // null: refused
    };
    const Case cases[] = {
        {"https://example.org/news?id=3", "https://example.org/news?id=3"},
        {"%C2http://example.org/%C0", "http://example.org/"},
        {"HTTPS://EXAMPLE.ORG", "HTTPS://EXAMPLE.ORG"},
        {"file:///etc/passwd", nullptr},
        {"javascript:alert(1)", nullptr},
        {"mailto:a@example.org", nullptr},
        {"httpx://example.org", nullptr},
        {"example.org", nullptr},
        {"", nullptr},
    };
    for (const Case& c : cases) {
        // The services outlive a case, so an address opened by an earlier case would otherwise be
        // counted again.
        services.openedUrls.clear();
        Load(std::string("BROWSE \"") + c.text + "\"\nWAIT 1, 0\n");
        game.ScriptExec();
        // Comparing the whole list also proves that the address was opened once.
        if (c.opened)
            EXPECT_EQ(services.openedUrls, std::vector<std::string>{c.opened}) << c.text;
        else
            EXPECT_TRUE(services.openedUrls.empty()) << c.text;
        EXPECT_EQ(game.gamePhase, AdvGame::PHASE_WAIT) << "the script goes on: " << c.text;
        if (!c.opened) {
            EXPECT_TRUE(Logged("not opened")) << c.text;
        }
    }
}

// Both stores before the first PF happen in one call, and the store after it waits for the next
// page.
TEST_F(EngineTest, InstructionsRunUntilOneWaits) {
    Load("PUSH 1\nSET 0, 1\nPUSH 2\nSET 0, 2\nPF\nPUSH 3\nSET 0, 3\nPF\n");
    game.ScriptExec();
    EXPECT_EQ(game.uflag[2], 2);
    EXPECT_EQ(game.uflag[3], 0);
    EXPECT_EQ(game.gamePhase, AdvGame::PHASE_PFWAIT);
    game.ScriptExec(); // not in PHASE_SCRIPT: nothing runs
    EXPECT_EQ(game.uflag[3], 0);
    // Stands in for the page turn that the per-frame step would make. The script then resumes
    // behind the PF.
    game.gamePhase = AdvGame::PHASE_SCRIPT;
    game.ScriptExec();
    EXPECT_EQ(game.uflag[3], 3);
}

// Storing 9 in F114 keeps the value but stops the run behind that SET. The phase stays
// PHASE_SCRIPT, so the next call carries on without help. Other values of this flag do not break
// the run: FlagHooks stores 30, 17 and 42 and gets through in one call.
TEST_F(EngineTest, BreakCommandEndsTheRunAfterItsInstruction) {
    Load("PUSH 9\nSET 0, 114\nPUSH 1\nSET 0, 1\nPF\n");
    game.ScriptExec();
    EXPECT_EQ(game.uflag[114], 9);
    EXPECT_EQ(game.uflag[1], 0);
    game.ScriptExec();
    EXPECT_EQ(game.uflag[1], 1);
}

TEST_F(EngineTest, SaveTagLookup) {
    // With code starting at 8 and one-byte NOP and RET, smoke is at 9 and five at 10. A tag that
    // is not found gives 0, which lies in the header and so can never be a real code address.
    Load("NOP\nsmoke: RET\nfive: NOP\n.savetag 5, five\n.savetag 30000, smoke\n.savetag 5, smoke\n");
    EXPECT_EQ(game.GetAddressBySaveTag(30000), 9u);
    EXPECT_EQ(game.scriptTabakoPtr, 9u);
    EXPECT_EQ(game.GetAddressBySaveTag(5), 10u); // the first matching entry wins
    EXPECT_EQ(game.GetAddressBySaveTag(6), 0u);
    EXPECT_EQ(game.numSaveTags, 3);
}

TEST_F(EngineTest, ScriptFaultsEndTheChapterWithCodeZero) {
    // Addresses 0, 2 and 3 lie in the 8-byte header and 4000 lies past the end. In the PUSH case
    // two of four operand bytes are present; in the string case a length of 9 is followed by one
    // byte.
    struct Case {
        const char* source;
        const char* logged;
    } cases[] = {
        {"NOP", "outside the code area"},                        // runs off the end of the code
        {"GOTO 0", "GOTO to address 0 outside the code area"},   // e.g. a missing save tag
        {"GOTO 4000", "GOTO to address 4000"},
        {"PUSH 0\nIF 3", "IF to address 3"},
        {"CALL 2", "CALL to address 2"},
        {"RET", "RET without a call"},
        {"l: CALL l", "CALL nested deeper than 32"},
        {".byte 0x80, 1, 2", "operands of PUSH at 8 run past the code end"},
        {".byte 0x10, 9, 65", "run past the code end"},            // string longer than the code left
        {"PUSH 1\n.byte 0x7D, 8, 0, 0", "run past the code end"}, // conditional item cut short
        {"PUSH 1\nSELECTX_SET next=2, 8, 1, 2, \"x\"", "conditional item to address 2"},
    };
    for (const Case& c : cases) {
        endCodes.clear();
        Load(c.source);
        game.ScriptExec();
        EXPECT_EQ(game.gamePhase, AdvGame::PHASE_END) << c.source;
        // Exactly one end code is expected, so a fault must not report the end twice.
        EXPECT_EQ(endCodes, std::vector<int>{0}) << c.source;
        EXPECT_TRUE(Logged(c.logged)) << c.source;
    }
}

// The header holds the number of save tags and then the offset of their table, which is also where
// the code ends. The offset must be at least 8 and within the file.
TEST_F(EngineTest, UnusableScriptFileEndsTheChapter) {
    struct Case {
        std::vector<uint8_t> file;
    } cases[] = {
        {{}},
        {{1, 0, 0, 0}},
        {{0, 0, 0, 0, 100, 0, 0, 0}},       // table past the end
        {{0, 0, 0, 0, 4, 0, 0, 0, 0x45}},   // table inside the header
    };
    for (const Case& c : cases) {
        endCodes.clear();
        // StartChapter is called directly because Load asserts that it succeeds. The end is
        // reported during the start, before any instruction runs.
        EXPECT_FALSE(game.StartChapter(c.file, {}));
        EXPECT_EQ(endCodes, std::vector<int>{0});
        EXPECT_EQ(game.gamePhase, AdvGame::PHASE_END);
    }
    // More save tags declared than the file holds: only those present count.
    ASSERT_TRUE(game.StartChapter({9, 0, 0, 0, 9, 0, 0, 0, 0x45, 0, 5, 0, 0, 8}, {}));
    EXPECT_EQ(game.numSaveTags, 1);
    EXPECT_EQ(game.GetAddressBySaveTag(5), 8u);
}

// One round is three instructions, PUSH, ADD and GOTO, so a budget of 3000 gives 1000 rounds. The
// cut does not end the chapter: the phase stays PHASE_SCRIPT and the next call continues the loop,
// reaching 2000.
TEST_F(EngineTest, LoopThatNeverWaitsIsCutEachFrame) {
    Load("l: PUSH 1\nADD 0, 1\nGOTO l\n");
    game.SetInstructionBudget(3000);
    game.ScriptExec();
    EXPECT_EQ(game.uflag[1], 1000);
    EXPECT_TRUE(Logged("3000 instructions in one frame"));
    game.ScriptExec();
    EXPECT_EQ(game.uflag[1], 2000);
    EXPECT_EQ(game.gamePhase, AdvGame::PHASE_SCRIPT);
}

TEST_F(EngineTest, OperandStackOverAndUnderflowAreSafe) {
    std::string source;
    // The stack holds 32 values, 0 to 31 here. The push of 32 is dropped, so the first SET pops
    // 31.
    for (int k = 0; k < 33; ++k) source += "PUSH " + std::to_string(k) + "\n";
    source += "SET 0, 1\nOP_ADD\nOP_ADD\nSET 0, 2\nPF\n";
    Load(source);
    game.ScriptExec();
    EXPECT_EQ(game.uflag[1], 31); // the 33rd push was dropped
    EXPECT_TRUE(Logged("stack overflow"));
    EXPECT_EQ(game.gamePhase, AdvGame::PHASE_PFWAIT);

    // The first script leaves values on the stack, so the underflow also shows that starting a
    // chapter empties it. Popping from the empty stack gives 0, and the sum stored is 0.
    Load("OP_ADD\nSET 0, 3\nPF\n");
    game.ScriptExec();
    EXPECT_EQ(game.uflag[3], 0);
    EXPECT_TRUE(Logged("stack underflow"));
}

} // namespace
} // namespace Adv
