/*
 * Checks how an argument list becomes run options. The tests hand the arguments to P without a
 * program name and read the result, which is either ok with its options filled in or not ok with
 * an error text. The help text is checked separately, by searching it for each name.
 */
#include "platform/app/CommandLine.h"

#include <gtest/gtest.h>

using platform::CommandLine;

namespace {

CommandLine::Result P(std::vector<std::string> args) { return CommandLine::Parse(args); }

TEST(CommandLine, EveryOption) {
    // Mixes the two spellings, "--name value" and "--name=value". A repeated --screenshot adds to
    // the list in the order given instead of replacing the earlier one.
    auto r = P({"--headless", "--frames", "30", "--assets", "/a", "--user-dir=/u", "--title", "2", "--chapter=7",
                "--input", "in.txt", "--screenshot", "2:one.png", "--screenshot=10:dir/two.png", "--log", "l.txt"});
    ASSERT_TRUE(r.ok) << r.error;
    const auto& o = r.options;
    EXPECT_TRUE(o.headless);
    EXPECT_FALSE(o.help);
    EXPECT_EQ(o.frames, 30);
    EXPECT_EQ(o.assetsDir, "/a");
    EXPECT_EQ(o.userDir, "/u");
    EXPECT_EQ(o.title, 2);
    EXPECT_EQ(o.chapter, 7);
    EXPECT_EQ(o.inputFile, "in.txt");
    ASSERT_EQ(o.screenshots.size(), 2u);
    EXPECT_EQ(o.screenshots[0].frame, 2);
    EXPECT_EQ(o.screenshots[0].path, "one.png");
    EXPECT_EQ(o.screenshots[1].frame, 10);
    EXPECT_EQ(o.screenshots[1].path, "dir/two.png");
    EXPECT_EQ(o.logFile, "l.txt");
    EXPECT_TRUE(o.scene.empty());
}

TEST(CommandLine, Defaults) {
    auto r = P({});
    ASSERT_TRUE(r.ok);
    EXPECT_FALSE(r.options.headless);
    // Zero stands for "not given", which is why an explicit "--frames 0" is refused below.
    EXPECT_EQ(r.options.frames, 0);
    EXPECT_EQ(r.options.title, 0);
    EXPECT_TRUE(P({"--scene", "Top"}).ok);
    EXPECT_TRUE(P({"--help"}).options.help);
}

TEST(CommandLine, ScreenshotPathMayHoldAColon) {
    // Only the first colon separates: frame 3, then everything after it as the path.
    auto r = P({"--screenshot", "3:C:odd:name.png"});
    ASSERT_TRUE(r.ok);
    EXPECT_EQ(r.options.screenshots[0].path, "C:odd:name.png");
}

TEST(CommandLine, BadOptionsFailWithAMessage) {
    // Besides malformed numbers and missing values, this holds the rules between options: --title
    // and --chapter need each other, and neither pair nor scene may be given together. The
    // twenty-digit frame count is too large even for 64 bits, so it must fail and not wrap.
    const std::vector<std::vector<std::string>> bad = {
        {"--frobnicate"},
        {"stray"},
        {"--frames"},
        {"--frames", "0"},
        {"--frames", "-3"},
        {"--frames", "12x"},
        {"--frames", "99999999999999999999"},
        {"--headless=yes"},
        {"--assets"},
        {"--user-dir="},
        {"--title", "2"},
        {"--chapter", "1"},
        {"--title", "0", "--chapter", "1"},
        {"--title", "1", "--chapter", "abc"},
        {"--scene", "Top", "--title", "1", "--chapter", "1"},
        {"--screenshot", "out.png"},
        {"--screenshot", "0:out.png"},
        {"--screenshot", "2:"},
        {"--screenshot", ":out.png"},
        {"--input"},
    };
    for (const auto& args : bad) {
        auto r = P(args);
        std::string joined;
        for (auto& a : args) joined += a + " ";
        EXPECT_FALSE(r.ok) << joined;
        EXPECT_FALSE(r.error.empty()) << joined;
        EXPECT_EQ(r.error.find('\n'), std::string::npos) << joined;
    }
}

TEST(CommandLine, HelpNamesEveryOption) {
    std::string h = CommandLine::Help("adv");
    // The last two are keys, not options, but the help has to mention them too.
    for (const char* opt : {"--help", "--headless", "--frames", "--assets", "--user-dir", "--scene", "--title",
                            "--chapter", "--input", "--screenshot", "--log", "F11", "Alt+Enter"})
        EXPECT_NE(h.find(opt), std::string::npos) << opt;
}

} // namespace
