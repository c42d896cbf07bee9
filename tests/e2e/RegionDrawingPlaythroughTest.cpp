// The demo story's scripted chapter plays, each run twice, headless, side by side:
// once drawing only the regions that changed and reusing unchanged render
// textures (the default), once drawing every frame whole
// (ADV_DRAW_WHOLE_FRAMES=1). Every screenshot must be the same, byte for
// byte.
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

TEST(RegionDrawingPlaythrough, EveryScreenshotIsTheSameDrawnByRegionsOrWhole) {
    // The chapters that between them show every kind of screen: text and
    // lists, the belongings and the notebook, the map, the skeletal
    // pictures and gauges, and the end roll.
    const std::vector<int> chapters{1, 3, 5, 6, 7};
    const std::string dir = ScratchDir("region-playthrough");
    struct Run {
        int chapter;
        Playthrough script;
        Child regions, whole;
    };
    std::vector<Run> runs;
    for (int chapter : chapters) {
        const std::string script =
            std::string(ADV_SOURCE_DIR) + "/content/playthrough_ch" + std::to_string(chapter) + ".txt";
        const Playthrough s = ReadPlaythrough(script);
        ASSERT_GT(s.frames, 0) << script << " has no \"# frames N\" line";
        ASSERT_FALSE(s.shots.empty()) << script << " names no screenshot";
        auto start = [&](const std::string& name, const std::vector<std::pair<std::string, std::string>>& env) {
            const std::string out = dir + "/" + std::to_string(chapter) + "-" + name;
            fs::create_directories(out);
            std::vector<std::string> args{"--headless", "--user-dir", out + "/user", "--title", "1", "--chapter",
                                          std::to_string(chapter), "--input", script, "--frames",
                                          std::to_string(s.frames)};
            for (const auto& [frame, name] : s.shots) {
                args.push_back("--screenshot");
                args.push_back(std::to_string(frame) + ":" + out + "/" + std::to_string(frame) + ".png");
            }
            return StartProgram(args, out, env);
        };
        Child regions = start("regions", {});
        Child whole = start("whole", {{"ADV_DRAW_WHOLE_FRAMES", "1"}});
        runs.push_back({chapter, s, regions, whole});
    }
    for (Run& run : runs) {
        SCOPED_TRACE("chapter " + std::to_string(run.chapter));
        const RunResult r1 = WaitProgram(run.regions, 600);
        const RunResult r2 = WaitProgram(run.whole, 600);
        ASSERT_EQ(r1.exitCode, 0) << r1.err;
        ASSERT_EQ(r2.exitCode, 0) << r2.err;
        const std::string base = dir + "/" + std::to_string(run.chapter) + "-";
        for (const auto& [frame, name] : run.script.shots) {
            const std::string a = ReadFile(base + "regions/" + std::to_string(frame) + ".png");
            const std::string b = ReadFile(base + "whole/" + std::to_string(frame) + ".png");
            ASSERT_FALSE(a.empty()) << "frame " << frame;
            EXPECT_TRUE(a == b) << "frame " << frame << " differs";
        }
    }
    std::error_code ec;
    fs::remove_all(dir, ec);
}

} // namespace
