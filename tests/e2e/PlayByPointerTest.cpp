// The whole game played by the pointer alone (content/play_pointer.txt,
// made by tools/pointerplay.py): taps, drags, wheel turns and touches, not
// one key, from start-up through every screen the story reaches and back to
// the title. The log must show each screen, in the order the play meets it;
// auto and skip, turned on by their buttons, must turn pages with no tap;
// the screenshots the script names are kept in
// <build>/screenshots/play_pointer_*.png.
#include "e2e/Program.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;
using namespace e2e;

namespace {

// The frame of the script's "# frame N: what" note.
long long NoteFrame(const std::string& script, const std::string& what) {
    std::ifstream f(script);
    std::string line;
    while (std::getline(f, line)) {
        const std::string tail = ": " + what;
        if (line.rfind("# frame ", 0) == 0 && line.size() > tail.size() &&
            line.compare(line.size() - tail.size(), tail.size(), tail) == 0)
            return std::stoll(line.substr(8));
    }
    return -1;
}

// Pages the engine turned from the log's marker of frame `from` (a tap) to
// the marker of the next step (a tap's release is the frame after it).
int PagesTurnedUntilTheNextStep(const std::string& log, long long from) {
    const size_t a = log.find("input: frame " + std::to_string(from) + "\n");
    if (a == std::string::npos) return -1;
    const std::string release = "input: frame " + std::to_string(from + 1) + "\n";
    size_t b = log.find("input: frame ", a + 1);
    if (b != std::string::npos && log.compare(b, release.size(), release) == 0)
        b = log.find("input: frame ", b + 1);
    if (b == std::string::npos) return -1;
    int n = 0;
    for (size_t at = log.find("PHASE_PFWAIT ⇒ PHASE_SCRIPT", a); at != std::string::npos && at < b;
         at = log.find("PHASE_PFWAIT ⇒ PHASE_SCRIPT", at + 1))
        ++n;
    return n;
}

TEST(PlayByPointer, FromStartUpThroughEveryScreenBackToTheTitle) {
    const std::string script = std::string(ADV_SOURCE_DIR) + "/content/play_pointer.txt";
    const Playthrough p = ReadPlaythrough(script);
    ASSERT_GT(p.frames, 10000) << script << " has no \"# frames N\" line";
    {
        // Taps, drags, wheel turns and touches only: no key, no mouse button
        // by name.
        std::ifstream f(script);
        std::string line;
        int taps = 0, drags = 0, scrolls = 0, touches = 0;
        while (std::getline(f, line)) {
            if (line.empty() || line[0] == '#') continue;
            std::istringstream in(line);
            long long frame = 0;
            std::string action;
            ASSERT_TRUE(in >> frame >> action) << line;
            if (action == "tap") ++taps;
            else if (action == "drag") ++drags;
            else if (action == "scroll") ++scrolls;
            else if (action == "touch") ++touches;
            else ADD_FAILURE() << "a pointer-only play has: " << line;
        }
        EXPECT_GT(taps, 100);
        EXPECT_GE(drags, 2);
        EXPECT_GE(scrolls, 2);
        EXPECT_GE(touches, 3);
    }

    const PlayRun run = RunPlay(script, "play_pointer");
    ASSERT_EQ(run.result.exitCode, 0) << run.result.err;
    const std::string& log = run.log;

    // Every screen the story reaches, in the order the play meets it.
    const char* path[] = {
        "scene \"Top\" loaded",
        "title screen: waiting for a button",
        "dialog TermsWindow: open",
        "title menu: taking input",
        "dialog ConfigWindowSP: open",             // the settings
        "save and load screen: open in load mode", // continue, nothing stored yet
        "dialog TitleStartConfirmWindow: open",    // the chart's question, declined
        "title screen: new game at title 1, chapter 1",
        "scene \"Adv\" loaded",
        "system menu: open",
        "save and load screen: open in save mode",
        "help: open",
        "⇒ PHASE_TEXTLOG",
        "PHASE_TEXTLOG ⇒",
        "# SELECTX 6 0",  // the root command menu
        "# SELECTX 0 1",  // a text list
        "# SELECTX 13 1", // the name list
        "end code -101 in title 1: next scene Adv",
        "# SELECTX 21 0", // chapter 3: the notebook's tabs
        "# SELECTX 1 1",  // the belongings
        "# SELECTX 5 2",  // the use panel
        "# SET F35 1",    // a belonging used
        "# SELECTX 2 1",  // the people page
        "# SELECTX 19 0", // chapter 4: the examine markers
        "# DRB 3 5",      // left by their back button
        "# TOUCHSEL_EXEC", // the touch pointer
        "# SET F43 1",
        "# SET F44 1",    // left by its back button
        "# SELECTX 4 1",  // chapter 5: the map
        "# SELECTX 20 1", // the investigation page
        "# SELECTX 22 1", // the relationship page
        "cut-in: animation complete", // chapter 6
        "PHASE_ENDROLL",  // chapter 7
        "scene \"Top\" loaded",
        "title screen: waiting for a button",
        "scene \"Pass\" loaded",
        "bonus area: gallery",
        "scene \"Top\" loaded",
        "save and load screen: open in load mode", // File.01, saved in chapter 1
        "scene \"Adv\" loaded",
        "system menu: open",
        "confirmation: type 0",
        "scene \"Top\" loaded",
        "dialog TitleStartConfirmWindow: open", // a later chapter from the chart
        "scene \"Adv\" loaded",
        "TitleNo=1 ChapterNo=5(init)",
        "system menu: open",
        "confirmation: type 0",
        "scene \"Top\" loaded",
        "title screen: waiting for a button",
    };
    ASSERT_EQ(MissingInOrder(log, path), "");
    EXPECT_EQ(FaultLines(log), "");

    // Auto and skip, touched on at their notes, turn pages before the next
    // step.
    for (const char* what : {"auto", "skip"}) {
        const long long from = NoteFrame(script, what);
        ASSERT_GT(from, 0) << what;
        EXPECT_GE(PagesTurnedUntilTheNextStep(log, from), 2) << what;
    }

    EXPECT_EQ(UnreadableShots(run), "");
    fs::remove_all(run.dir);
}

} // namespace
