// The whole game played by keys alone (content/play_keys.txt, made by
// tools/fullplay.py): from start-up through every screen the story reaches
// and back to the title. The log must show each screen, in the order the
// play meets them; skip and auto must turn pages with no key but their own
// held; the screenshots the script names are kept in
// <build>/screenshots/play_keys_*.png.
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

// The frames at which a key goes down and up again in the script.
std::vector<std::pair<long long, long long>> Holds(const std::string& script, const std::string& key) {
    std::vector<std::pair<long long, long long>> out;
    std::ifstream f(script);
    std::string line;
    long long down = -1;
    while (std::getline(f, line)) {
        std::istringstream in(line);
        long long frame = 0;
        std::string action, name;
        if (!(in >> frame >> action >> name) || name != key) continue;
        if (action == "press") down = frame;
        if (action == "release" && down >= 0) {
            out.emplace_back(down, frame);
            down = -1;
        }
    }
    return out;
}

// Pages the engine turned from the log's marker of frame `from` to that of
// frame `to`.
int PagesTurned(const std::string& log, long long from, long long to) {
    const size_t a = log.find("input: frame " + std::to_string(from) + "\n");
    const size_t b = log.find("input: frame " + std::to_string(to) + "\n");
    if (a == std::string::npos || b == std::string::npos || b < a) return -1;
    int n = 0;
    for (size_t at = log.find("PHASE_PFWAIT ⇒ PHASE_SCRIPT", a); at != std::string::npos && at < b;
         at = log.find("PHASE_PFWAIT ⇒ PHASE_SCRIPT", at + 1))
        ++n;
    return n;
}

TEST(PlayByKeys, FromStartUpThroughEveryScreenBackToTheTitle) {
    const std::string script = std::string(ADV_SOURCE_DIR) + "/content/play_keys.txt";
    const Playthrough p = ReadPlaythrough(script);
    ASSERT_GT(p.frames, 10000) << script << " has no \"# frames N\" line";
    {
        std::ifstream f(script);
        std::string all((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
        EXPECT_EQ(all.find(" tap "), std::string::npos) << "a keys-only play taps";
        EXPECT_EQ(all.find(" drag "), std::string::npos) << "a keys-only play drags";
        EXPECT_EQ(all.find("Mouse"), std::string::npos) << "a keys-only play clicks";
    }

    const PlayRun run = RunPlay(script, "play_keys");
    ASSERT_EQ(run.result.exitCode, 0) << run.result.err;
    const std::string& log = run.log;

    // Every screen the story reaches, in the order the play meets it.
    const char* path[] = {
        "scene \"Top\" loaded",
        "title screen: waiting for a button",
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
        "# SELECTX 6 0",  // the root command menu
        "# SELECTX 0 1",  // a text list
        "# SELECTX 13 1", // the name list
        "end code -101 in title 1: next scene Adv",
        "# SELECTX 21 0", // chapter 3: the notebook's tabs
        "# SELECTX 1 1",  // the belongings
        "# SELECTX 5 2",  // the use panel
        "# SELECTX 2 1",  // the people page
        "# SELECTX 19 0", // chapter 4: the examine markers
        "# TOUCHSEL_EXEC", // the touch pointer, by keys
        "# SET F43 1",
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
        "save and load screen: open in load mode", // slot 2, saved in chapter 1
        "scene \"Adv\" loaded",
        "system menu: open",
        "confirmation: type 0",
        "scene \"Top\" loaded",
        "title screen: waiting for a button",
    };
    ASSERT_EQ(MissingInOrder(log, path), "");
    EXPECT_EQ(FaultLines(log), "");

    // Auto (x) and skip (y) held over pages turn them with no other key.
    for (const char* key : {"x", "y"}) {
        const auto holds = Holds(script, key);
        ASSERT_FALSE(holds.empty()) << key << " is never held";
        EXPECT_GE(PagesTurned(log, holds.back().first, holds.back().second), 1) << key;
    }

    EXPECT_EQ(UnreadableShots(run), "");
    fs::remove_all(run.dir);
}

} // namespace
