// The game from its first scene, headless: the start-up picture, the
// fiction notice, the title screen (a press opens its menu, Return on its
// first entry starts a new game), chapter 1-1 of a test story to its end,
// and chapter 1-2 starting with the system flags of 1-1. Screenshots of both start-up pictures go to <build>/screenshots/.
#include "e2e/PngReader.h"
#include "e2e/Program.h"

#include "asm/Assembler.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace fs = std::filesystem;

namespace {

void WriteBytes(const fs::path& path, const std::vector<uint8_t>& bytes) {
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

// Mean brightness of a block around (x, y).
int Brightness(const e2e::Picture& p, int x, int y) {
    int sum = 0, n = 0;
    for (int j = y - 20; j < y + 20; ++j)
        for (int i = x - 20; i < x + 20; ++i) {
            const auto px = p.At(i, j);
            sum += px.r + px.g + px.b;
            ++n;
        }
    return sum / (3 * n);
}

TEST(GameFlow, StartUpNoticeTitleAndTwoChaptersWithTheSystemFlagsCarried) {
    const std::string dir = e2e::ScratchDir("GameFlow");
    const fs::path bin = fs::path(dir) / "assets" / "Adv" / "Bin";
    fs::create_directories(bin);
    Adv::Assembler assembler;
    WriteBytes(bin / "01-01.bin", assembler.AssembleOrThrow(R"(
        PUSH 4242
        SET 1, 5             ; a system flag for the next chapter
        SAVETAG 1
        WAIT 2, 0
        END
    .savetag 1
    )", "01-01.asm"));
    WriteBytes(bin / "01-02.bin", assembler.AssembleOrThrow(R"(
        PUSHS 5
        SET 0, 20            ; shows the carried value in the trace
        WAIT 250, 0
        END
    )", "01-02.asm"));
    WriteBytes(bin / "moji.tbl", assembler.Characters().Bytes());

    const fs::path shots = fs::path(ADV_BUILD_DIR) / "screenshots";
    fs::create_directories(shots);
    const std::string first = (shots / "startup_first.png").string();
    const std::string notice = (shots / "startup_notice.png").string();
    const std::string logPath = dir + "/debug.log";
    // Return every 10 frames once the notice has been photographed: presses
    // before the title screen takes input, and while its menu fades in, are
    // let go; the first opens the menu, the next after its fade-in starts.
    const std::string inputPath = dir + "/input.txt";
    {
        std::ofstream in(inputPath);
        for (int f = 380; f <= 600; f += 10) in << f << " press Return\n" << f + 1 << " release Return\n";
    }
    const e2e::RunResult r = e2e::RunProgram(
        {"--headless", "--user-dir", dir + "/user", "--assets", (fs::path(dir) / "assets").string(), "--log", logPath,
         "--frames", "660", "--input", inputPath, "--screenshot", "90:" + first, "--screenshot", "300:" + notice},
        120);
    ASSERT_EQ(r.exitCode, 0) << r.err;
    const std::string log = e2e::ReadFile(logPath);

    const char* expected[] = {
        "scene \"Init\" loaded",
        "scene \"Top\" loaded",
        "title screen: waiting for a button",
        "title menu: taking input",
        "title screen: new game at title 1, chapter 1",
        "scene \"Adv\" loaded",
        "TitleNo=1 ChapterNo=1(init)",
        "# SET SF5 4242",
        "# #00001",
        "end code -1 in title 1: next scene Adv",
        "scene \"Adv\" loaded",
        "TitleNo=1 ChapterNo=2(init)",
        "# SET F20 4242",
    };
    ASSERT_EQ(e2e::MissingInOrder(log, expected), "") << log;

    // The first picture: the gold emblem and title on a dark ground; the
    // notice: light lettering on a darker one.
    e2e::Picture a, b;
    std::string why;
    ASSERT_TRUE(e2e::ReadPng(first, a, why)) << why;
    ASSERT_TRUE(e2e::ReadPng(notice, b, why)) << why;
    EXPECT_EQ(a.width, 1920);
    EXPECT_EQ(a.height, 1080);
    EXPECT_LT(Brightness(a, 100, 100), 40);
    const auto gold = a.At(960, 260); // the top of the lens ring
    EXPECT_GT(gold.r, 150);
    EXPECT_GT(gold.r, gold.b + 50);
    EXPECT_LT(Brightness(b, 100, 100), 40);
    int lit = 0;
    for (int x = 400; x < 1520; ++x)
        for (int y = 300; y < 800; y += 4)
            if (b.At(x, y).r > 180) ++lit;
    EXPECT_GT(lit, 500) << "the notice's lettering";
    EXPECT_NE(a.rgba, b.rgba);
    fs::remove_all(dir);
}

} // namespace
