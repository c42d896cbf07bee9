// The built-in demo story as the build makes it: both chapters assembled
// with their save tags and smoke routine, the tables loading cleanly with
// every picture they name present at its size, the music and effects
// readable, and chapter 1 played on the real stage from its first page to
// the first command menu. Screenshots go to <build>/screenshots/content_*.png.
#include "../adv/stage/graphics/StageFixture.h"

#include "adv/engine/tables/InfoList.h"
#include "adv/engine/tables/ScenarioTables.h"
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

std::vector<uint8_t> ReadAll(const fs::path& p) {
    std::ifstream f(p, std::ios::binary);
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(f), {});
}

uint32_t Le32(const std::vector<uint8_t>& b, size_t at) {
    return b[at] | b[at + 1] << 8 | b[at + 2] << 16 | static_cast<uint32_t>(b[at + 3]) << 24;
}

// Save tags of a chapter file: tag -> code address.
std::vector<std::pair<int, int>> SaveTags(const std::vector<uint8_t>& b) {
    std::vector<std::pair<int, int>> tags;
    const uint32_t n = Le32(b, 0), table = Le32(b, 4);
    for (uint32_t i = 0; i < n && table + 5 * i + 5 <= b.size(); ++i) {
        const size_t e = table + 5 * i;
        tags.emplace_back(b[e] << 8 | b[e + 1], b[e + 2] << 16 | b[e + 3] << 8 | b[e + 4]);
    }
    return tags;
}

TEST(DemoContent, ChaptersCarryTheirSaveTagsAndTheSmokeRoutine) {
    struct Case {
        const char* file;
        std::vector<int> tags;
    };
    for (const Case& c : {Case{"01-01.bin", {1, 10, 30000}}, Case{"01-02.bin", {20, 21, 30000}}}) {
        SCOPED_TRACE(c.file);
        auto b = ReadAll(Streaming() / "Adv" / "Bin" / c.file);
        ASSERT_GT(b.size(), 8u);
        const uint32_t table = Le32(b, 4);
        ASSERT_LE(table, b.size());
        auto tags = SaveTags(b);
        ASSERT_EQ(tags.size(), c.tags.size());
        for (size_t i = 0; i < tags.size(); ++i) {
            EXPECT_EQ(tags[i].first, c.tags[i]);
            EXPECT_GE(tags[i].second, 8);
            EXPECT_LT(static_cast<uint32_t>(tags[i].second), table);
        }
        // The smoke routine ends with RET (0x43) before the table.
        EXPECT_EQ(b[table - 1], 0x43);
    }
    auto moji = ReadAll(Streaming() / "Adv" / "Bin" / "moji.tbl");
    EXPECT_GT(moji.size(), 200u);
    EXPECT_EQ(moji.size() % 2, 0u);
}

class DemoTables : public ::testing::Test {
protected:
    void SetUp() override {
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
    platform::Log::SetSink([&](platform::LogLevel level, std::string_view line) {
        std::lock_guard<std::mutex> lock(m);
        if (level >= platform::LogLevel::Warn) bad.emplace_back(line);
    });
    ScenarioTables::LoadForChapter(1);
    platform::Log::SetSink(nullptr);
    EXPECT_TRUE(bad.empty()) << bad.front();

    struct Want {
        std::string path;
        float w, h;
    };
    std::vector<Want> want;
    const auto& bgs = BgInfoList::Instance()->Data();
    ASSERT_EQ(bgs.size(), 7u);
    for (size_t i = 1; i < bgs.size(); ++i) want.push_back({bgs[i].File1, 1920, 1080});
    const auto& chs = ChInfoList::Instance()->Data();
    ASSERT_EQ(chs.size(), 17u);
    for (size_t i = 1; i < chs.size(); ++i) want.push_back({chs[i].File1, 900, 1000});
    const auto& faces = FaceInfoList::Instance()->Data();
    ASSERT_EQ(faces.size(), 17u);
    for (size_t i = 1; i < faces.size(); ++i) want.push_back({faces[i].File1, 220, 220});
    want.push_back({"Init/fiction", 1920, 1080});
    for (const Want& w : want) {
        auto sprite = Common::ManagedResources::Load<platform::Sprite>(w.path);
        ASSERT_TRUE(sprite) << w.path;
        EXPECT_EQ(sprite->width(), w.w) << w.path;
        EXPECT_EQ(sprite->height(), w.h) << w.path;
    }
}

TEST(DemoContent, MusicLoopsAndEffectsAreReadable) {
    const fs::path sound = fs::path(ADV_BUILD_DIR) / "assets" / "Resources" / "Sound";
    char name[32];
    for (int i = 1; i <= 3; ++i) {
        std::snprintf(name, sizeof name, "BGM/BGM%02d.wav", i);
        auto clip = platform::AudioClip::FromFile((sound / name).string());
        ASSERT_TRUE(clip) << name;
        EXPECT_GT(clip->length(), 10.0) << name;
    }
    for (int i = 1; i <= 8; ++i) {
        std::snprintf(name, sizeof name, "SE/SE%02d.wav", i);
        auto clip = platform::AudioClip::FromFile((sound / name).string());
        ASSERT_TRUE(clip) << name;
        EXPECT_GT(clip->length(), 0.05) << name;
        EXPECT_LT(clip->length(), 2.0) << name;
    }
}

// Chapter 1 on the real stage, pages turned with Return, up to the first
// command menu (the trace names SELECTX there, wired or not).
class DemoChapterRun : public StageTest {
protected:
    void SetUp() override {
        oldAssets = platform::Paths::StreamingAssetsDir();
        platform::Paths::SetStreamingAssetsDir(Streaming().string());
        StageTest::SetUp();
        shots = fs::path(ADV_BUILD_DIR) / "screenshots";
        fs::create_directories(shots);
    }
    void TearDown() override {
        platform::Log::SetSink(nullptr);
        StageTest::TearDown();
        platform::Paths::SetStreamingAssetsDir(oldAssets);
    }
    void Step(platform::KeyCode key = platform::KeyCode::None) {
        platform::Input::BeginFrame();
        if (held != platform::KeyCode::None && held != key) platform::Input::InjectKey(held, false);
        if (key != platform::KeyCode::None && key != held) platform::Input::InjectKey(key, true);
        held = key;
        Frame();
    }
    void Shot(const std::string& name) {
        auto& r = platform::SceneRenderer::Instance();
        r.ForceRedraw();
        r.Render();
        EXPECT_TRUE(r.SaveScreenshot((shots / ("content_" + name + ".png")).string())) << name;
    }
    // Steps until the page is typed out and waits for a press (or the
    // script has stopped waiting for pages); returns false on a stall.
    bool ToPageEnd(int limit = 900) {
        for (int n = 0; n < limit; ++n) {
            if (game->gamePhase == AdvGame::PHASE_PFWAIT && !stage->IsMessageBusy()) return true;
            if (Traced("SELECTX")) return true;
            Step();
        }
        return false;
    }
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

TEST_F(DemoChapterRun, ChapterOnePlaysFromTheStreetIntoTheShopUpToTheCommandMenu) {
    platform::Log::SetLevel(platform::LogLevel::Trace);
    platform::Log::SetSink([this](platform::LogLevel, std::string_view line) { trace.emplace_back(line); });
    ScenarioTables::LoadForChapter(1);
    auto bytes = ReadAll(Streaming() / "Adv" / "Bin" / "01-01.bin");
    auto moji = ReadAll(Streaming() / "Adv" / "Bin" / "moji.tbl");
    ASSERT_TRUE(game->StartChapter(bytes, moji));
    game->TitleNo = 1;
    game->initialized = true;

    // Page by page; pictures of chosen pages.
    const std::vector<std::pair<int, std::string>> shotsAt = {
        {0, "01_street"}, {1, "02_mina"}, {3, "03_shop"}, {4, "04_genzo"}, {6, "05_mina_surprised"}};
    int page = 0;
    while (!Traced("SELECTX") && page < 20) {
        ASSERT_TRUE(ToPageEnd()) << "page " << page << " never finished";
        if (Traced("SELECTX")) break;
        for (int i = 0; i < 45; ++i) Step(); // let transitions settle
        for (const auto& s : shotsAt)
            if (s.first == page) Shot(s.second);
        Step(platform::KeyCode::Return);
        Step();
        ++page;
    }
    platform::Log::SetSink(nullptr);
    platform::Log::SetLevel(platform::LogLevel::Debug);
    std::ofstream(shots / "content_chapter1_trace.txt") << [this] {
        std::string all;
        for (const std::string& l : trace) all += l + "\n";
        return all;
    }();
    EXPECT_EQ(page, 9) << "pages before the command menu";
    for (const char* line : {"# DRB 1 0", "# BGM ON 1 0", "# DRB 2 3", "# DRC 5 2 4", "# KAOWIN 8",
                             "# EXP 3 0", "# BGM ON 2 0"})
        EXPECT_TRUE(Traced(line)) << line;
}

} // namespace
} // namespace Adv
