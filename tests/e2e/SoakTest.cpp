// Random play through the whole program, headless: keys, buttons, taps,
// drags, wheel turns and window events written by tools/soak_input.cpp. The
// run must reach its last frame and end normally with no sanitizer report,
// leaks included. The long soak is the same with 30000 frames (README).
#include "e2e/Program.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>

using namespace e2e;

namespace {

constexpr int kFrames = 3000;

long long LastInputFrame(const std::string& log) {
    const std::string mark = "input: frame ";
    long long last = 0;
    for (size_t at = log.find(mark); at != std::string::npos; at = log.find(mark, at + 1))
        last = std::max(last, std::atoll(log.c_str() + at + mark.size()));
    return last;
}

TEST(Soak, RandomPlayEndsCleanlyWithNoSanitizerOrLeakReport) {
    const std::string dir = ScratchDir("soak");
    const std::string script = dir + "/soak.txt";
    const std::string tool = std::string(ADV_BUILD_DIR) + "/soak_input";
    ASSERT_EQ(std::system((tool + " 20261228 " + std::to_string(kFrames) + " > " + script).c_str()), 0);
    const std::string text = ReadFile(script);
    for (const char* action : {" press ", " tap ", " drag ", " scroll ", " window "})
        ASSERT_NE(text.find(action), std::string::npos) << "the script has no" << action << "step";

    const std::string logPath = dir + "/log.txt";
    const Child child = StartProgram({"--headless", "--user-dir", dir + "/user", "--input", script, "--frames",
                                      std::to_string(kFrames), "--log", logPath},
                                     dir, {{"ASAN_OPTIONS", "detect_leaks=1"}, {"UBSAN_OPTIONS", "print_stacktrace=1"}});
    const RunResult r = WaitProgram(child, 900);
    const std::string log = ReadFile(logPath);
    EXPECT_EQ(r.exitCode, 0) << r.err.substr(0, 4000);
    for (const char* report : {"AddressSanitizer", "LeakSanitizer", "runtime error:"})
        EXPECT_EQ(r.err.find(report), std::string::npos) << r.err.substr(0, 4000);
    // The run went on to the end: its last scripted frames were played.
    EXPECT_GT(LastInputFrame(log), kFrames - 200) << "stopped early";
    if (!HasFailure()) std::filesystem::remove_all(dir);
}

} // namespace
