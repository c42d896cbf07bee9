// The built-in demo story as the build makes it: the chapters assembled
// with their save tags and smoke routine, the tables loading cleanly with
// every picture they name present at its size, the music and effects
// readable, and both chapters played on the real stage stretch by stretch
// (from the start or a save tag to the next choice or the end). Screenshots go to <build>/screenshots/content_*.png.
#include "../adv/stage/graphics/StageFixture.h"

#include "adv/engine/tables/InfoList.h"
#include "adv/engine/tables/ScenarioTables.h"
#include "adv/screens/select/SelectScreenFactory.h"
#include "common/resources/ManagedResources.h"
#include "platform/audio/AudioClip.h"
#include "platform/core/Log.h"
#include "platform/core/Paths.h"
#include "platform/input/Input.h"
#include "platform/render/SceneRenderer.h"
#include "platform/render/Sprite.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <mutex>
#include <string>
#include <vector>

namespace Adv {
namespace {

namespace fs = std::filesystem;

fs::path Streaming() { return fs::path(ADV_BUILD_DIR) / "assets" / "StreamingAssets"; }

// A file that cannot be opened gives an empty vector and no error, so callers have to check the
// size or let a later step fail. Binary mode keeps the bytes as they are on disk.
std::vector<uint8_t> ReadAll(const fs::path& p) {
    std::ifstream f(p, std::ios::binary);
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(f), {});
}

// Reads four bytes, lowest first: 10 02 00 00 in hex gives 0x210, or 528. The top byte is widened
// to unsigned before the shift, since a value of 0x80 or more would run into the sign bit of an
// int. The caller makes sure that at + 3 is inside the buffer.
uint32_t Le32(const std::vector<uint8_t>& b, size_t at) {
    return b[at] | b[at + 1] << 8 | b[at + 2] << 16 | static_cast<uint32_t>(b[at + 3]) << 24;
}

// Save tags of a chapter file: tag -> code address.
std::vector<std::pair<int, int>> SaveTags(const std::vector<uint8_t>& b) {
    std::vector<std::pair<int, int>> tags;
    // The file opens with two little-endian words, the number of tags and the offset of their
    // table.
    const uint32_t n = Le32(b, 0), table = Le32(b, 4);
    // Stops at the last entry that fits whole. A table cut short thus gives fewer tags than its
    // count promises, which the caller's size check notices.
    for (uint32_t i = 0; i < n && table + 5 * i + 5 <= b.size(); ++i) {
        const size_t e = table + 5 * i;
        // Each entry is five bytes, two for the tag and three for the address, highest byte first,
        // unlike the header. In hex, 75 30 00 01 2C is tag 30000 at address 300.
        tags.emplace_back(b[e] << 8 | b[e + 1], b[e + 2] << 16 | b[e + 3] << 8 | b[e + 4]);
    }
    return tags;
}

TEST(DemoContent, ChaptersCarryTheirSaveTagsAndTheSmokeRoutine) {
    struct Case {
        const char* file;
        std::vector<int> tags;
    };
    for (const Case& c : {Case{"01-01.bin", {1, 10, 11, 12, 30000}}, Case{"01-02.bin", {20, 21, 22, 23, 29, 30000}},
                          Case{"01-03.bin", {30, 31, 32, 30000}}, Case{"01-04.bin", {40, 41, 42, 30000}},
                          Case{"01-05.bin", {50, 51, 52, 53, 30000}}, Case{"01-06.bin", {60, 61, 62, 63, 30000}},
                          Case{"01-07.bin", {70, 71, 72, 73, 30000}}}) {
        SCOPED_TRACE(c.file);
        auto b = ReadAll(Streaming() / "Adv" / "Bin" / c.file);
        // Has to pass before the header is read, because Le32 does no bounds check of its own.
        ASSERT_GT(b.size(), 8u);
        const uint32_t table = Le32(b, 4);
        ASSERT_LE(table, b.size());
        auto tags = SaveTags(b);
        // Fatal so that the loop can index both lists. The tags must also come in the order given
        // in the case, not merely be present.
        ASSERT_EQ(tags.size(), c.tags.size());
        for (size_t i = 0; i < tags.size(); ++i) {
            EXPECT_EQ(tags[i].first, c.tags[i]);
            // Code lies between the 8-byte header and the tag table, so an address below 8 or at
            // the table or later cannot be a statement.
            EXPECT_GE(tags[i].second, 8);
            EXPECT_LT(static_cast<uint32_t>(tags[i].second), table);
        }
        // The smoke routine ends with RET (0x43) before the table.
        EXPECT_EQ(b[table - 1], 0x43);
    }
    auto moji = ReadAll(Streaming() / "Adv" / "Bin" / "moji.tbl");
    // The size floor also catches a missing file: ReadAll would return 0 bytes, which passes the
    // even-size check below.
    EXPECT_GT(moji.size(), 200u);
    EXPECT_EQ(moji.size() % 2, 0u);
}

class DemoTables : public ::testing::Test {
protected:
    void SetUp() override {
        // Graphics come up first and go down last, with the folder switched and put back in
        // between.
        testsupport::HeadlessGraphics::Setup();
        oldAssets = platform::Paths::StreamingAssetsDir();
        platform::Paths::SetStreamingAssetsDir(Streaming().string());
    }
    void TearDown() override {
        platform::Paths::SetStreamingAssetsDir(oldAssets);
        testsupport::HeadlessGraphics::Teardown();
    }
    std::string oldAssets;
};

TEST_F(DemoTables, LoadWithoutWarningsAndEveryPictureIsThereAtItsSize) {
    std::vector<std::string> bad;
    std::mutex m;
    // The sink writes to two locals of this test by reference, so it must be taken out again
    // before they go out of scope. The lock covers lines logged from other threads.
    platform::Log::SetSink([&](platform::LogLevel level, std::string_view line) {
        std::lock_guard<std::mutex> lock(m);
        if (level >= platform::LogLevel::Warn) bad.emplace_back(line);
    });
    ScenarioTables::LoadForChapter(1);
    platform::Log::SetSink(nullptr);
    // The text after << is evaluated only when the check fails, so front() is never called on an
    // empty list.
    EXPECT_TRUE(bad.empty()) << bad.front();

    struct Want {
        std::string path;
        float w, h;
    };
    std::vector<Want> want;
    // The last background and character 21 are skeletal (templates); the
    // characters after it are the investigation records' pictures.
    const auto& bgs = BgInfoList::Instance()->Data();
    // The row ranges below are written for exactly this many rows. A row added to or removed from
    // a table means changing its count here and the ranges that go with it.
    ASSERT_EQ(bgs.size(), 12u);
    // With 12 rows this takes 1 to 10: row 0 is passed over and the last row is left out because
    // it is not a flat picture.
    for (size_t i = 1; i + 1 < bgs.size(); ++i) want.push_back({bgs[i].File1, 1920, 1080});
    const auto& chs = ChInfoList::Instance()->Data();
    ASSERT_EQ(chs.size(), 27u);
    // Rows 1 to 20 are full figures. Row 21 falls in the gap between the two loops, and rows 22 to
    // 26 have the smaller record size.
    for (size_t i = 1; i < 21; ++i) want.push_back({chs[i].File1, 900, 1000});
    for (size_t i = 22; i < chs.size(); ++i) want.push_back({chs[i].File1, 340, 255});
    const auto& faces = FaceInfoList::Instance()->Data();
    ASSERT_EQ(faces.size(), 21u);
    for (size_t i = 1; i < faces.size(); ++i) want.push_back({faces[i].File1, 220, 220});
    for (const auto& person : MemoChInfoList::Instance()->Data()) {
        want.push_back({person.File1, 180, 180});
        want.push_back({person.File1 + "_on", 180, 180});
        want.push_back({person.File1 + "_b", 360, 440});
    }
    want.push_back({MapInfoList::Instance()->At(1).File1, 1280, 760});
    want.push_back({"Init/fiction", 1920, 1080});
    for (const Want& w : want) {
        auto sprite = Common::ManagedResources::Load<platform::Sprite>(w.path);
        // Fatal, as the size checks below use the sprite.
        ASSERT_TRUE(sprite) << w.path;
        EXPECT_EQ(sprite->width(), w.w) << w.path;
        EXPECT_EQ(sprite->height(), w.h) << w.path;
    }
}

TEST(DemoContent, MusicLoopsAndEffectsAreReadable) {
    const fs::path sound = fs::path(ADV_BUILD_DIR) / "assets" / "Resources" / "Sound";
    char name[32];
    for (int i = 1; i <= 6; ++i) {
        std::snprintf(name, sizeof name, "BGM/BGM%02d.wav", i);
        // The clip is opened straight from its file by full path, not through the resource loader
        // the pictures go through.
        auto clip = platform::AudioClip::FromFile((sound / name).string());
        ASSERT_TRUE(clip) << name;
        EXPECT_GT(clip->length(), 10.0) << name;
    }
    // Effects 33 and 34 stand apart from the run of 1 to 11, so a new effect has to be added to
    // this list by hand to be checked.
    for (int i : {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 33, 34}) {
        std::snprintf(name, sizeof name, "SE/SE%02d.wav", i);
        auto clip = platform::AudioClip::FromFile((sound / name).string());
        ASSERT_TRUE(clip) << name;
        EXPECT_GT(clip->length(), 0.05) << name;
        EXPECT_LT(clip->length(), 2.0) << name;
    }
}

// The chapters on the real stage.
class DemoChapterRun : public StageTest {
protected:
    void SetUp() override {
        // The content folder and the choice screens are set before the stage is built, and
        // TearDown undoes the folder only after the stage is gone.
        oldAssets = platform::Paths::StreamingAssetsDir();
        platform::Paths::SetStreamingAssetsDir(Streaming().string());
        SelectScreenFactory::Install(); // the choice screens, as the game has them
        StageTest::SetUp();
        shots = fs::path(ADV_BUILD_DIR) / "screenshots";
        fs::create_directories(shots);
    }
    void TearDown() override {
        // The sink set by the test captures this fixture. It is cleared here too, because a fatal
        // check can leave the test body before its own reset.
        platform::Log::SetSink(nullptr);
        StageTest::TearDown();
        platform::Paths::SetStreamingAssetsDir(oldAssets);
    }
    // Runs one frame with the given key down. Press and release are sent only when the key
    // changes, so passing the same key twice holds it and does not press it again; a call without
    // a key lets it go.
    void Step(platform::KeyCode key = platform::KeyCode::None) {
        platform::Input::BeginFrame();
        if (held != platform::KeyCode::None && held != key) platform::Input::InjectKey(held, false);
        if (key != platform::KeyCode::None && key != held) platform::Input::InjectKey(key, true);
        held = key;
        Frame();
    }
    void Shot(const std::string& name) {
        auto& r = platform::SceneRenderer::Instance();
        // Asks for a redraw first, so that the saved picture comes from this render.
        r.ForceRedraw();
        r.Render();
        EXPECT_TRUE(r.SaveScreenshot((shots / ("content_" + name + ".png")).string())) << name;
    }
    // Searches for part of a line in what has been logged since trace was last cleared. Short
    // patterns match more than one thing: "SELECTX" is also found in a line with "SELECTX_SET".
    bool Traced(const std::string& s) {
        for (const std::string& l : trace)
            if (l.find(s) != std::string::npos) return true;
        return false;
    }

    std::string oldAssets;
    fs::path shots;
    platform::KeyCode held = platform::KeyCode::None;
    std::vector<std::string> trace;
};

// One stretch of a chapter: from its start or a save tag's address (the
// stage set as a restored record would set it) to the next choice or the
// chapter's end, pages turned with Return.
struct Stretch {
    const char* name;
    const char* file;
    int tag; // 0: from the start
    std::vector<std::pair<int, int>> bgAndChars; // row, slot (-1: background)
    // The exact number of page turns expected before the stop. Pages in shots count from 0, so a
    // stretch of 9 pages has pages 0 to 8.
    int pages;
    std::vector<std::pair<int, std::string>> shots; // page, name
    std::vector<const char*> traced;
    std::vector<int> endCodes; // empty: stops at a choice
};

TEST_F(DemoChapterRun, BothChaptersPlayStretchByStretchWithTheirPicturesAndEndCodes) {
    const std::vector<Stretch> stretches = {
        {"chapter 1 to the command menu", "01-01.bin", 0, {}, 9,
         {{0, "01_street"}, {1, "02_mina"}, {3, "03_shop"}, {4, "04_genzo"}, {6, "05_mina_surprised"}},
         {"# DRB 1 0", "# BGM ON 1 0", "# DRB 2 3", "# DRC 5 2 4", "# KAOWIN 8", "# EXP 3 0", "# SELECTX 6 0"}, {}},
        {"the cafe and back", "01-01.bin", 11, {}, 4, {{0, "06_cafe"}, {2, "07_kashiwagi_shaken"}},
         {"# DRB 3 12", "# SHAKE 3 20", "# SET F15 1", "# DRB 2 13", "# SELECTX 6 0"}, {}},
        {"the deduction into chapter 2", "01-01.bin", 12, {{2, -1}, {5, 2}, {1, 0}}, 2, {{1, "08_deduction"}},
         {"# FLASH 8 2 (255,240,200)", "# SET F154 1", "# ENDTO(1,2)"}, {-101}},
        {"chapter 2 to the first list", "01-02.bin", 0, {}, 3, {{0, "09_night_street"}, {2, "10_park"}},
         {"# DRB 6 20", "# BGM ON 3 0", "# DRB 4 10", "# SELECTX 0 0"}, {}},
        {"the workshop and the name list", "01-02.bin", 22, {}, 1, {{0, "11_workshop"}},
         {"# DRB 5 11", "# DRC 9 1 6", "# SELECTX 13 0"}, {}},
        {"the reveal to the end", "01-02.bin", 23, {{5, -1}, {5, 2}, {9, 1}}, 10,
         {{2, "12_saki_watch"}, {3, "13_genzo_smile"}, {6, "14_ending"}},
         {"# FLASH 6 2 (255,255,255)", "# EXP 6 2", "# ERB 1", "# END"}, {-1}},
    };
    // The run steers by the log, since it recognises a choice by its SELECTX line. The level is
    // therefore lowered for the whole run and set to Debug at the end.
    platform::Log::SetLevel(platform::LogLevel::Trace);
    ScenarioTables::LoadForChapter(1);
    auto moji = ReadAll(Streaming() / "Adv" / "Bin" / "moji.tbl");
    for (const Stretch& st : stretches) {
        SCOPED_TRACE(st.name);
        trace.clear();
        std::vector<int> ends;
        // Registered anew for each stretch, because the callback holds a reference to this round's
        // list.
        game->SetEndCallback([&ends](int code) { ends.push_back(code); });
        platform::Log::SetSink([this](platform::LogLevel, std::string_view line) { trace.emplace_back(line); });
        ASSERT_TRUE(game->StartChapter(ReadAll(Streaming() / "Adv" / "Bin" / st.file), moji));
        game->TitleNo = 1;
        game->initialized = true;
        stage->Selection().ClearSelect(); // the previous stretch's choice screen
        stage->Message().MessageClear();
        stage->Message().DispMessageWindow(true, false, false);
        // One stage serves all the stretches, so figures left by the one before are taken off
        // before the new ones are drawn.
        stage->Characters().EraseCH(0, 0);
        stage->Characters().EraseCH(1, 0);
        stage->Characters().EraseCH(2, 0);
        // For the last stretch, {5, -1}, {5, 2}, {9, 1} draws background 5, character 5 in slot 2
        // and character 9 in slot 1.
        for (const auto& [row, slot] : st.bgAndChars) {
            if (slot < 0) stage->Backgrounds().DrawBG(row, 0);
            else stage->Characters().DrawCH(row, slot, 0);
        }
        if (st.tag) {
            const uint32_t at = game->GetAddressBySaveTag(st.tag);
            ASSERT_GT(at, 8u) << "save tag " << st.tag;
            // Moves execution from the chapter's start to the tag. The code before the tag does
            // not run, which is why the stage had to be dressed by hand above.
            game->scriptExecPtr = static_cast<int32_t>(at);
            stage->Message().DispMessageWindow(true, false, false);
        }
        int page = 0;
        // Either an end code has arrived or a choice has been logged. The trace was cleared at the
        // top of the round, so a choice from the previous stretch cannot stop this one.
        auto stopped = [&] { return !ends.empty() || Traced("SELECTX"); };
        // Both loops have a limit, 30 pages and 900 frames a page, so a script that never stops
        // fails the test and does not hang it.
        while (!stopped() && page < 30) {
            for (int n = 0; n < 900 && !stopped(); ++n) {
                // Waiting for a page turn is not enough by itself; the message must have finished
                // as well before the page counts as complete.
                if (game->gamePhase == AdvGame::PHASE_PFWAIT && !stage->Message().IsMessageBusy()) break;
                Step();
            }
            if (stopped()) break;
            ASSERT_EQ(game->gamePhase, AdvGame::PHASE_PFWAIT) << "page " << page << " never finished";
            for (int i = 0; i < 45; ++i) Step(); // transitions and effects settle
            for (const auto& s : st.shots)
                if (s.first == page) Shot(s.second);
            // One frame with Return down and one with it released. Without the second, Step would
            // see the key as still held and send no new press for the next page.
            Step(platform::KeyCode::Return);
            Step();
            ++page;
        }
        // A few more frames while the sink is still in place, so that lines logged just after the
        // stop reach the trace.
        for (int i = 0; i < 3; ++i) Step();
        platform::Log::SetSink(nullptr);
        EXPECT_EQ(page, st.pages) << "pages";
        for (const char* line : st.traced) EXPECT_TRUE(Traced(line)) << line;
        // Only stretches that list end codes have them compared; for the others, stopping at the
        // choice is checked through the traced lines.
        if (!st.endCodes.empty()) {
            EXPECT_EQ(ends, st.endCodes);
        }
        std::string all;
        for (const std::string& l : trace) all += l + "\n";
        // The number comes from the entry's position in the vector, giving content_trace_1.txt to
        // content_trace_6.txt. This works only while st is a reference into stretches; a copy
        // would have an unrelated address.
        std::ofstream(shots / ("content_trace_" + std::to_string(&st - stretches.data() + 1) + ".txt")) << all;
    }
    platform::Log::SetLevel(platform::LogLevel::Debug);
}

} // namespace
} // namespace Adv
