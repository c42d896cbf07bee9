// The demo story's scripted playthrough run twice, headless, side by side:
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

struct Script {
    long long frames = 0;
    std::vector<long long> shots;
};

// The run length and the screenshot frames are comments of the script.
Script ReadScript(const std::string& path) {
    Script s;
    std::ifstream f(path);
    std::string line;
    while (std::getline(f, line)) {
        std::istringstream in(line);
        std::string hash, word;
        if (!(in >> hash >> word) || hash != "#") continue;
        long long frame = 0;
        if (word == "frames") in >> s.frames;
        else if (word == "shot" && in >> frame) s.shots.push_back(frame);
    }
    return s;
}

TEST(RegionDrawingPlaythrough, EveryScreenshotIsTheSameDrawnByRegionsOrWhole) {
    const std::string script = std::string(ADV_SOURCE_DIR) + "/content/playthrough.txt";
    const Script s = ReadScript(script);
    ASSERT_GT(s.frames, 1000) << script << " has no \"# frames N\" line";
    ASSERT_GE(s.shots.size(), 10u);

    const std::string dir = ScratchDir("region-playthrough");
    auto start = [&](const std::string& name, const std::vector<std::pair<std::string, std::string>>& env) {
        fs::create_directories(dir + "/" + name);
        std::vector<std::string> args{"--headless", "--user-dir", dir + "/" + name + "/user", "--input", script,
                                      "--frames", std::to_string(s.frames)};
        for (long long frame : s.shots) {
            args.push_back("--screenshot");
            args.push_back(std::to_string(frame) + ":" + dir + "/" + name + "/" + std::to_string(frame) + ".png");
        }
        return StartProgram(args, dir + "/" + name, env);
    };
    const Child regions = start("regions", {});
    const Child whole = start("whole", {{"ADV_DRAW_WHOLE_FRAMES", "1"}});
    const RunResult r1 = WaitProgram(regions, 600);
    const RunResult r2 = WaitProgram(whole, 600);
    ASSERT_EQ(r1.exitCode, 0) << r1.err;
    ASSERT_EQ(r2.exitCode, 0) << r2.err;

    for (long long frame : s.shots) {
        const std::string a = ReadFile(dir + "/regions/" + std::to_string(frame) + ".png");
        const std::string b = ReadFile(dir + "/whole/" + std::to_string(frame) + ".png");
        ASSERT_FALSE(a.empty()) << "frame " << frame;
        EXPECT_TRUE(a == b) << "frame " << frame << " differs";
    }
    std::error_code ec;
    fs::remove_all(dir, ec);
}

} // namespace
