// A chapter run by the game program itself: --headless --title --chapter
// --assets --log, with the engine's trace in the debug log.
#include "e2e/Program.h"

#include "asm/Assembler.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace fs = std::filesystem;

namespace {

// Computes 5! in a loop through a called routine, branches on the result,
// passes a save tag, enters the smoke routine by CALL and ends by itself.
const char* kChapter = R"(
.chapter 2, 3
start:
    PUSH 5
    SET 0, 10            ; n
    PUSH 1
    SET 0, 11            ; product
loop:
    PUSHF 10
    IF done
    CALL step
    GOTO loop
done:
    PUSHF 11
    PUSH 120
    OP_EQ
    IF wrong
    NP "アキ"
    TEXT "5! is %F11."
    SAVETAG 7
    CALL smoke
    WAIT 1, 0
    END
wrong:
    BADEND
step:
    PUSHF 11
    PUSHF 10
    OP_MUL
    SET 0, 11
    PUSHF 10
    PUSH 1
    OP_SUB
    SET 0, 10
    RET
smoke:
    PUSHF 292
    SET 0, 12
    RET
.savetag 7, done
.savetag 30000, smoke
)";

TEST(EngineChapterRun, ComputesBranchesCallsAndEndsWithTheTraceInTheLog) {
    const std::string dir = e2e::ScratchDir("EngineChapterRun");
    const fs::path bin = fs::path(dir) / "assets" / "Adv" / "Bin";
    fs::create_directories(bin);
    Adv::Assembler assembler;
    const std::vector<uint8_t> script = assembler.AssembleOrThrow(kChapter, "02-03.asm");
    std::ofstream(bin / "02-03.bin", std::ios::binary)
        .write(reinterpret_cast<const char*>(script.data()), static_cast<std::streamsize>(script.size()));
    const std::vector<uint8_t> moji = assembler.Characters().Bytes();
    std::ofstream(bin / "moji.tbl", std::ios::binary)
        .write(reinterpret_cast<const char*>(moji.data()), static_cast<std::streamsize>(moji.size()));

    const std::string logPath = dir + "/debug.log";
    const e2e::RunResult r =
        e2e::RunProgram({"--headless", "--user-dir", dir + "/user", "--title", "2", "--chapter", "3", "--assets",
                         (fs::path(dir) / "assets").string(), "--log", logPath, "--frames", "20"});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    const std::string log = e2e::ReadFile(logPath);

    // The trace, in order (other lines may come between).
    const char* expected[] = {
        "TitleNo=2 ChapterNo=3(init)",
        "# SET F10 5",
        "# SET F11 1",
        "# CALL $",
        "# SET F11 5",
        "# RET",
        "# GOTO $",
        "# SET F11 120",
        "# SET F10 0",
        "# NP \"アキ\"",
        "# \"5! is ０.\"",
        "# #00007",
        "# SET F12 1", // inside the smoke routine entered by CALL
        "# WAIT 1 0",
        "## phase: PHASE_SCRIPT ⇒ PHASE_WAIT",
        "## phase: PHASE_WAIT ⇒ PHASE_SCRIPT",
        "end code -1 in title 2: next scene Adv", // reported before END's own trace line
        "# END",
        "## phase: PHASE_SCRIPT ⇒ PHASE_END",
    };
    ASSERT_EQ(e2e::MissingInOrder(log, expected), "") << log;
    EXPECT_EQ(log.find("BADEND"), std::string::npos);
    fs::remove_all(dir);
}

} // namespace
