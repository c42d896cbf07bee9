// The demo story played by the program itself, headless: the whole title
// from start-up with the scripted input of content/playthrough.txt, each
// chapter on its own with content/playthrough_ch1.txt … ch7.txt (chapter 7
// through the end roll and back to the title) and
// content/playthrough_badend.txt (chapter 7 into the wrong accusation): the
// log must show every kind of screen on the way, in order, with the
// chapters' end codes, and the screenshots the scripts name must be real
// pictures.
// They are kept in <build>/screenshots/playthrough_*.png.
#include "e2e/PngReader.h"
#include "e2e/Program.h"
#include "platform/core/Paths.h"
#include "platform/prefs/PrefsStore.h"
#include "support/PrefsTestEnv.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;
using namespace e2e;

namespace {

// Spread of the picture's brightness: a blank or single-colour frame has
// next to none.
double BrightnessSpread(const Picture& pic) {
    double sum = 0, sq = 0;
    long n = 0;
    for (int y = 0; y < pic.height; y += 8)
        for (int x = 0; x < pic.width; x += 8) {
            const auto p = pic.At(x, y);
            const double v = (p.r + p.g + p.b) / 3.0;
            sum += v;
            sq += v * v;
            ++n;
        }
    const double mean = sum / n;
    return sq / n - mean * mean;
}

struct Play {
    std::string script;
    std::vector<std::string> extraArgs;
    std::vector<const char*> path; // lines the log shows, in this order
    std::vector<std::pair<const char*, int>> prefs; // what the run leaves stored
};

// One stored value of the run's data folder.
int StoredInt(const std::string& userDir, const char* key) {
    testsupport::PrefsTestEnv::LoadSettings();
    const std::string old = platform::Paths::UserDir();
    platform::Paths::SetUserDir(userDir);
    platform::PrefsStore::Instance().ResetForTests();
    const int v = platform::PrefsStore::Instance().GetInt(key, -1);
    platform::PrefsStore::Instance().ResetForTests();
    platform::Paths::SetUserDir(old);
    return v;
}

void RunPlay(const Play& play) {
    SCOPED_TRACE(play.script);
    const std::string script = std::string(ADV_SOURCE_DIR) + "/content/" + play.script;
    const Playthrough p = ReadPlaythrough(script);
    ASSERT_GT(p.frames, 300) << script << " has no \"# frames N\" line";
    ASSERT_GE(p.shots.size(), 2u);

    const std::string stem = fs::path(play.script).stem().string();
    const std::string dir = ScratchDir(stem);
    const fs::path shots = fs::path(ADV_BUILD_DIR) / "screenshots";
    fs::create_directories(shots);
    const std::string logPath = dir + "/log.txt";
    std::vector<std::string> args{"--headless", "--user-dir", dir + "/user", "--input", script,
                                  "--frames", std::to_string(p.frames), "--log", logPath};
    args.insert(args.end(), play.extraArgs.begin(), play.extraArgs.end());
    for (const auto& [frame, name] : p.shots) {
        args.push_back("--screenshot");
        args.push_back(std::to_string(frame) + ":" + (shots / (stem + "_" + name + ".png")).string());
    }
    const RunResult r = RunProgram(args, 900);
    ASSERT_EQ(r.exitCode, 0) << r.err;
    const std::string log = ReadFile(logPath);

    ASSERT_EQ(MissingInOrder(log, play.path), "");
    EXPECT_EQ(FaultLines(log), "");
    EXPECT_EQ(log.find("cannot be loaded"), std::string::npos) << "a picture or template is missing";
    EXPECT_EQ(log.find("not found; "), std::string::npos) << "a picture is missing";
    for (const auto& [key, want] : play.prefs) EXPECT_EQ(StoredInt(dir + "/user", key), want) << key;

    for (const auto& [frame, name] : p.shots) {
        SCOPED_TRACE(name);
        Picture pic;
        std::string why;
        ASSERT_TRUE(ReadPng((shots / (stem + "_" + name + ".png")).string(), pic, why)) << why;
        EXPECT_EQ(pic.width, 1920);
        EXPECT_EQ(pic.height, 1080);
        EXPECT_GT(BrightnessSpread(pic), 50.0) << "frame " << frame << " looks blank";
    }
    fs::remove_all(dir);
}

// What each chapter of title 1 shows in the log, in order, from its start
// ("# SET F131 N") to its end code: every kind of screen the chapter holds.
// The last one runs through the end roll into title 2, which has no script,
// and back to the title screen.
const std::vector<const char*>& ChapterPath(int n) {
    static const std::vector<std::vector<const char*>> paths = {
        {"# SET F131 1", "# SELECTX 6 0", "見落としている", "# SET F10 1", "# SELECTX 13 1", "# SET F14 1", "# DRB 3 12",
         "# FLASH 8 2", "end code -101 in title 1: next scene Adv"},
        {"# SET F131 2", "# SELECTX 13 0", "手がかりを思い出して", "# FLASH 6 2", "# SET F273 0",
         "end code -1 in title 1: next scene Adv"},
        {"# SET F131 3", "# SELECTX 21 0", "# SELECTX 1 1", "# SELECTX 5 2", "# SET F35 1", "# SET F34 1",
         "# SELECTX 2 1", "end code -1 in title 1: next scene Adv"},
        {"# SET F131 4", "# SELECTX 19 0", "# SET F42 1", "# TOUCHSEL 0 0 0 0", "# SET F43 1",
         "end code -1 in title 1: next scene Adv"},
        {"# SET F131 5", "髪の先を指で", "# SELECTX 4 1", "# DRB 9 1", "# SELECTX 20 1", "# DRC 22 0 0", "# DRB 7 10",
         "# SELECTX 22 1", "end code -1 in title 1: next scene Adv"},
        {"# SET F131 6", "# DRB 11 1", "# DRC 21 1 1", "# SET F281 3", "cut-in: animation complete", "見当違いだね",
         "# SET F281 2", "# SET F283 3", "end code -1 in title 1: next scene Adv"},
        {"# SET F131 7", "# SELECTX 13 0", "# #00072", "# SET F273 3", "# SET F127 1", "PHASE_ENDROLL", "おしまい",
         "end code -1 in title 1", "scene \"Top\" loaded", "title screen: waiting for a button"},
    };
    return paths[static_cast<size_t>(n - 1)];
}

// Each chapter played on its own by its script, from its start to its end
// code.
Play Chapter(int n, std::vector<std::pair<const char*, int>> prefs = {}) {
    std::vector<const char*> path = ChapterPath(n);
    path.insert(path.begin(), "scene \"Adv\" loaded");
    return {"playthrough_ch" + std::to_string(n) + ".txt", {"--title", "1", "--chapter", std::to_string(n)},
            std::move(path), std::move(prefs)};
}

TEST(Playthrough, ChapterOneTheRootMenuTextListsAndTheNameList) { RunPlay(Chapter(1)); }

TEST(Playthrough, ChapterTwoTheAccusation) { RunPlay(Chapter(2)); }

TEST(Playthrough, ChapterThreeTheBelongingsTheUsePanelAndThePeople) { RunPlay(Chapter(3)); }

TEST(Playthrough, ChapterFourTheExamineMarkersAndTheTouchPointer) { RunPlay(Chapter(4)); }

TEST(Playthrough, ChapterFiveTheSmokeBreakTheMapTheRecordsAndTheDiagram) { RunPlay(Chapter(5)); }

TEST(Playthrough, ChapterSixSkeletalPicturesTheQuestionCutInAndTheGauges) { RunPlay(Chapter(6)); }

// The right name, the gallery's pictures and the first bonus password
// stored, the end roll, and title 2's tab opened on the chart.
TEST(Playthrough, ChapterSevenTheRightNameTheEndRollAndBackToTheTitle) {
    RunPlay(Chapter(7, {{"gallery000", 12}, {"password00", 1}, {"title_history", 2}}));
}

// The whole title as a new player meets it: from start-up through the title
// menu's new game, each chapter loaded after the one before and started,
// every screen of each on the way, the end roll, and back to the title;
// what it leaves stored is what clearing the title stores.
TEST(Playthrough, TheWholeTitleFromStartUpBackToTheTitle) {
    std::vector<const char*> path{"scene \"Top\" loaded", "title screen: waiting for a button",
                                  "title menu: taking input", "title screen: new game at title 1, chapter 1"};
    for (int n = 1; n <= 7; ++n) {
        path.push_back("scene \"Adv\" loaded");
        path.insert(path.end(), ChapterPath(n).begin(), ChapterPath(n).end());
    }
    RunPlay({"playthrough.txt",
             {},
             std::move(path),
             {{"gallery000", 15}, {"password00", 1}, {"title_history", 3}, {"title001", 7}}});
}

// Chapter 7 from its start into a wrong name: the bad end takes the game
// back to the title screen.
TEST(Playthrough, AWrongAccusationEndsTheStoryBadly) {
    RunPlay({"playthrough_badend.txt",
             {"--title", "1", "--chapter", "7"},
             {
                 "start at title 1, chapter 7",
                 "# SELECTX 13 0",
                 "私は、時計を直しただけなのに",
                 "BAD END",
                 "end code 0 in title 1: next scene Top", // reported before BADEND's own trace line
                 "# BADEND",
                 "scene \"Top\" loaded",
             },
             {{"password00", -1}}});
}

} // namespace
