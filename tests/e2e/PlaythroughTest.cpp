// The demo story played by the program itself, headless, from start-up to
// the end of chapter 2 with the scripted input of content/playthrough.txt:
// the log must show the way through every menu and list in order, with the
// chapters' end codes, and the screenshots the script names must be real
// pictures. They are kept in <build>/screenshots/playthrough_*.png.
#include "e2e/PngReader.h"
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

struct Playthrough {
    long long frames = 0;
    std::vector<std::pair<long long, std::string>> shots;
};

// The run length and the screenshot frames are comments of the script.
Playthrough ReadPlaythrough(const std::string& path) {
    Playthrough p;
    std::ifstream f(path);
    std::string line;
    while (std::getline(f, line)) {
        std::istringstream in(line);
        std::string hash, word;
        if (!(in >> hash >> word) || hash != "#") continue;
        if (word == "frames") {
            in >> p.frames;
        } else if (word == "shot") {
            long long frame = 0;
            std::string name;
            if (in >> frame >> name) p.shots.emplace_back(frame, name);
        }
    }
    return p;
}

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

TEST(Playthrough, TheDemoStoryPlaysThroughBothChaptersByItsScript) {
    const std::string script = std::string(ADV_SOURCE_DIR) + "/content/playthrough.txt";
    const Playthrough p = ReadPlaythrough(script);
    ASSERT_GT(p.frames, 1000) << script << " has no \"# frames N\" line";
    ASSERT_GE(p.shots.size(), 10u);

    const std::string dir = ScratchDir("playthrough");
    const fs::path shots = fs::path(ADV_BUILD_DIR) / "screenshots";
    fs::create_directories(shots);
    const std::string logPath = dir + "/log.txt";
    std::vector<std::string> args{"--headless", "--user-dir", dir + "/user", "--input", script,
                                  "--frames", std::to_string(p.frames), "--log", logPath};
    for (const auto& [frame, name] : p.shots) {
        args.push_back("--screenshot");
        args.push_back(std::to_string(frame) + ":" + (shots / ("playthrough_" + name + ".png")).string());
    }
    const RunResult r = RunProgram(args, 600);
    ASSERT_EQ(r.exitCode, 0) << r.err;
    const std::string log = ReadFile(logPath);

    // The way through, in order: the title menu's new game, every look,
    // both talks, the cafe, the deduction into chapter 2, both people
    // asked, the workshop, the wrong names and the right one, and back to
    // the title screen.
    const char* path[] = {
        "scene \"Init\" loaded",
        "scene \"Top\" loaded",
        "title screen: waiting for a button",
        "title menu: taking input",
        "title screen: new game at title 1, chapter 1",
        "scene \"Adv\" loaded",
        "見落としている", // thinking before every clue is found
        "# SET F10 1", // the show case
        "# SET F11 1", // the clock
        "# SET F12 1", // the floor
        "# SET F13 1", // Genzo
        "# SET F14 1", // Saki
        "# DRB 3 12", // the cafe
        "# SET F15 1",
        "# FLASH 8 2", // the deduction
        "end code -101 in title 1: next scene Adv",
        "scene \"Adv\" loaded",
        "# SET F20 1", // Genzo called
        "順番に確かめれば", // the back row
        "# SET F21 1", // Kashiwagi found
        "# DRB 5 11", // the workshop
        "自分の時計を隠して", // Genzo accused
        "手がかりを思い出して", // the back row of the names
        "眺めていただけ", // Kashiwagi accused
        "# FLASH 6 2", // Saki: the reveal
        "end code -1 in title 1: next scene Adv",
        // The demo has no chapter 3: the adventure scene finds no script
        // and goes back to the title screen.
        "TitleNo=1 ChapterNo=3(init)",
        "end code 0 in title 1: next scene Top",
        "scene \"Top\" loaded",
        "title screen: waiting for a button",
    };
    size_t at = 0;
    for (const char* step : path) {
        const size_t found = log.find(step, at);
        ASSERT_NE(found, std::string::npos) << "after offset " << at << " the log never shows: " << step;
        at = found + 1;
    }
    EXPECT_EQ(log.find("\nE "), std::string::npos) << "the run logged an error";

    for (const auto& [frame, name] : p.shots) {
        SCOPED_TRACE(name);
        Picture pic;
        std::string why;
        ASSERT_TRUE(ReadPng((shots / ("playthrough_" + name + ".png")).string(), pic, why)) << why;
        EXPECT_EQ(pic.width, 1920);
        EXPECT_EQ(pic.height, 1080);
        EXPECT_GT(BrightnessSpread(pic), 50.0) << "frame " << frame << " looks blank";
    }
    fs::remove_all(dir);
}

} // namespace
