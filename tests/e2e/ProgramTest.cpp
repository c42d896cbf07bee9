// Runs of the game program itself, headless.
#include "e2e/PngReader.h"
#include "e2e/Program.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <thread>

namespace fs = std::filesystem;
using namespace e2e;

namespace {

// Runs the game as a child process and judges it from outside: by its exit code, its error text
// and the files it leaves behind. Each test works in a scratch folder named after it, with the
// user folder below that, and Headless() puts the shared options in front of a test's own. Most
// tests use RunProgram, which returns once the program has ended. The data folder and signal tests
// pair StartProgram with WaitProgram instead, to set the child's environment or to act while it
// runs.
class ProgramTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir = ScratchDir(::testing::UnitTest::GetInstance()->current_test_info()->name());
        userDir = dir + "/user";
    }
    void TearDown() override {
        // A failed test keeps its folder, so its pictures, logs and preferences can still be
        // looked at.
        if (!HasFailure()) fs::remove_all(dir);
    }
    std::vector<std::string> Headless(std::vector<std::string> more) {
        std::vector<std::string> args{"--headless", "--user-dir", userDir};
        args.insert(args.end(), more.begin(), more.end());
        return args;
    }
    std::string dir, userDir;
};

TEST_F(ProgramTest, HelpListsEveryOption) {
    RunResult r = RunProgram({"--help"});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    for (const char* opt : {"--help", "--headless", "--frames N", "--assets DIR", "--user-dir DIR", "--scene NAME",
                            "--title T", "--chapter C", "--input FILE", "--screenshot FRAME:FILE", "--log FILE"})
        EXPECT_NE(r.out.find(opt), std::string::npos) << opt;
}

TEST_F(ProgramTest, BadOptionsExitWith2AndSayWhy) {
    struct Case {
        std::vector<std::string> args;
        const char* said;
    };
    // The cases built with Headless() also pass --frames 1, so a program that wrongly accepted the
    // bad value would stop after one frame instead of running on.
    const Case cases[] = {
        {{"--bogus"}, "unknown option"},
        {{"--frames", "zero"}, "--frames"},
        {{"--screenshot", "nocolon.png"}, "--screenshot"},
        {{"--title", "1"}, "--chapter"},
        {Headless({"--scene", "NoSuchScene", "--frames", "1"}), "NoSuchScene"},
        {Headless({"--assets", "/nonexistent/folder", "--frames", "1"}), "--assets"},
        {Headless({"--input", "/nonexistent/script.txt", "--frames", "1"}), "--input"},
    };
    for (const Case& c : cases) {
        RunResult r = RunProgram(c.args);
        EXPECT_EQ(r.exitCode, 2) << c.said;
        EXPECT_NE(r.err.find(c.said), std::string::npos) << r.err;
        EXPECT_NE(r.err.find("--help"), std::string::npos) << r.err;
    }
}

TEST_F(ProgramTest, BadInputScriptNamesTheLine) {
    std::string script = dir + "/input.txt";
    // The stream is a temporary, so the file is flushed and closed at the end of this statement,
    // before the program reads it. Step 1 is valid and step 2 has an unknown action, so the
    // message must count lines from 1.
    std::ofstream(script) << "1 press Return\n2 jump 3\n";
    RunResult r = RunProgram(Headless({"--input", script, "--frames", "3"}));
    EXPECT_EQ(r.exitCode, 2);
    EXPECT_NE(r.err.find("line 2"), std::string::npos) << r.err;
}

TEST_F(ProgramTest, HeadlessScreenshotIs1920x1080) {
    std::string one = dir + "/out.png", two = dir + "/three.png";
    std::string log = dir + "/debug.log";
    // The second screenshot is asked for at frame 3 of 3, so the last frame of a run must still be
    // captured.
    RunResult r = RunProgram(Headless({"--frames", "3", "--screenshot", "2:" + one, "--screenshot", "3:" + two, "--log", log,
                                 "--title", "2", "--chapter", "3"}));
    ASSERT_EQ(r.exitCode, 0) << r.err;
    for (const std::string& path : {one, two}) {
        Picture pic;
        std::string why;
        ASSERT_TRUE(ReadPng(path, pic, why)) << path << ": " << why;
        EXPECT_EQ(pic.width, 1920);
        EXPECT_EQ(pic.height, 1080);
    }
    std::string text = ReadFile(log);
    EXPECT_NE(text.find("first frame presented"), std::string::npos) << text;
    EXPECT_NE(text.find("title 2, chapter 3"), std::string::npos) << text;
    // The log went to the file, not to standard error.
    EXPECT_EQ(r.err.find("first frame presented"), std::string::npos);
}

// The test scene: the 64 x 64 quadrant picture at twice its size centred
// at layout (-400, 200) from the centre, that is screen 496..624 x 276..404,
// and a white Japanese line centred in the box 960..1560 x 700..780.
TEST_F(ProgramTest, TestSceneShowsPictureAndJapaneseText) {
    std::string shot = dir + "/scene.png";
    RunResult r = RunProgram(Headless({"--frames", "3", "--scene", "PlatformTest", "--screenshot", "2:" + shot}));
    ASSERT_EQ(r.exitCode, 0) << r.err;
    Picture pic;
    std::string why;
    ASSERT_TRUE(ReadPng(shot, pic, why)) << why;
    ASSERT_EQ(pic.width, 1920);
    ASSERT_EQ(pic.height, 1080);
    // Each channel may be off by up to 8 of 255, which leaves room for filtering and rounding.
    auto expect = [&](int x, int y, int red, int green, int blue) {
        Picture::Pixel p = pic.At(x, y);
        EXPECT_NEAR(p.r, red, 8) << x << "," << y;
        EXPECT_NEAR(p.g, green, 8) << x << "," << y;
        EXPECT_NEAR(p.b, blue, 8) << x << "," << y;
    };
    // The four samples lie 20 pixels inside the corners: 496 + 20 = 516, 624 - 20 = 604, 276 + 20
    // = 296 and 404 - 20 = 384.
    expect(516, 296, 255, 0, 0);
    expect(604, 296, 0, 255, 0);
    expect(516, 384, 0, 0, 255);
    expect(604, 384, 255, 255, 255);
    // These two points lie 6 pixels outside the left and right edges, so a picture drawn too large
    // or shifted sideways fails here.
    expect(490, 340, 0, 0, 0);
    expect(630, 340, 0, 0, 0);
    // Counts pixels with all three channels above 128; the right and bottom bounds are exclusive.
    auto bright = [&](int x0, int y0, int x1, int y1) {
        int n = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x) {
                Picture::Pixel p = pic.At(x, y);
                if (p.r > 128 && p.g > 128 && p.b > 128) ++n;
            }
        return n;
    };
    EXPECT_GT(bright(960, 700, 1560, 780), 1500);
    // The bands above and below stop 5 pixels short of the box, and a single bright pixel in them
    // means the text is misplaced.
    EXPECT_EQ(bright(960, 620, 1560, 695), 0);
    EXPECT_EQ(bright(960, 785, 1560, 860), 0);
}

TEST_F(ProgramTest, EndOfFramesSavesThePreferences) {
    RunResult r = RunProgram(Headless({"--frames", "2"}));
    ASSERT_EQ(r.exitCode, 0) << r.err;
    EXPECT_TRUE(fs::exists(userDir + "/prefs.dat"));
}

TEST_F(ProgramTest, DefaultDataFolderIsPerUser) {
    struct Case {
        const char* xdg; // nullptr: unset
        std::string expected;
    };
    const std::string home = dir + "/home";
    const Case cases[] = {
        {"", home + "/.local/share/mystery-adv"},       // empty means unset
        {"relative", home + "/.local/share/mystery-adv"}, // a relative value is ignored
        {nullptr, home + "/.local/share/mystery-adv"},
    };
    ::unsetenv("XDG_DATA_HOME"); // this test program's own environment; the children inherit it
    for (const Case& c : cases) {
        // All three cases expect the same path, so a prefs.dat left by the previous case would
        // pass the check without this.
        fs::remove_all(home);
        fs::create_directories(home);
        std::vector<std::pair<std::string, std::string>> env{{"HOME", home}};
        // An empty string is still passed on as a set variable; only nullptr leaves it out.
        if (c.xdg) env.push_back({"XDG_DATA_HOME", c.xdg});
        // Headless() is not used here because its --user-dir would override the default folder
        // under test.
        std::vector<std::string> args{"--headless", "--frames", "1"};
        RunResult r = WaitProgram(StartProgram(args, dir, env));
        ASSERT_EQ(r.exitCode, 0) << r.err;
        EXPECT_TRUE(fs::exists(c.expected + "/prefs.dat")) << (c.xdg ? c.xdg : "(unset)") << "\n" << r.err;
    }
}

TEST_F(ProgramTest, SigtermQuitsCleanlyAndSaves) {
    // The log goes to standard error, which is written line by line.
    Child c = StartProgram(Headless({}), dir);
    // The wait is bounded: after 30 seconds the signal is sent anyway and the checks below report
    // what went wrong.
    auto until = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (ReadFile(c.errPath).find("first frame presented") == std::string::npos &&
           std::chrono::steady_clock::now() < until)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    ::kill(c.pid, SIGTERM);
    RunResult r = WaitProgram(c, 60);
    // Without --frames only the signal ends this run, and code 0 means the program returned by
    // itself instead of being killed by SIGTERM's default action.
    EXPECT_EQ(r.exitCode, 0) << r.err;
    EXPECT_NE(r.err.find("quit by signal"), std::string::npos) << r.err;
    EXPECT_TRUE(fs::exists(userDir + "/prefs.dat"));
}

} // namespace
