#pragma once
// The selection fixture with the inventory, use panel and examine screens
// registered, an item table of the demo belongings, a background table with
// look points, and the stage's notebook frame (the inventory's tests open it
// as the notebook's tab screen does).
#include "adv/engine/tables/InfoList.h"
#include "adv/screens/item/ItemScreen.h"
#include "adv/screens/item/UseItemScreen.h"
#include "adv/screens/look/LookCtrl.h"
#include "adv/screens/memo/MemoTopScreen.h"
#include "adv/screens/select/SelectFixture.h"
#include "asm/Assembler.h"
#include "platform/core/Paths.h"
#include "platform/render/SceneRenderer.h"
#include "platform/skeleton/SkeletonTypes.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RectTransform.h"

#include <unistd.h>

#include <algorithm>
#include <array>
#include <filesystem>
#include <fstream>

namespace Adv {

class ItemScreensTest : public SelectTest {
protected:
    // Look points of background 1, in layout pixels (origin top left).
    static constexpr const char* kBgTable = R"({"data": [
        {"File1": "Bg/bg000"},
        {"File1": "Bg/bg101", "Positions": [{"X": 400, "Y": 300}, {"X": 1000, "Y": 520}, {"X": 1600, "Y": 400},
                                            {"X": 700, "Y": 800}, {"X": 1500, "Y": 700}, {"X": 1499, "Y": 200}]},
        {"File1": "Bg/bg102", "Positions": [{"X": 1700, "Y": 300}, {"X": 200, "Y": 300}]}
    ]})";

    void SetUp() override {
        SelectTest::SetUp();
        platform::SkeletonTypes::Register(); // the notebook button's mark
        ItemScreen::RegisterTemplateType();
        UseItemScreen::RegisterTemplateType();
        LookCtrl::RegisterTemplateType();
        tables = std::filesystem::temp_directory_path() /
                 ("items_" + std::to_string(::getpid()) + "_" +
                  ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(tables / "Adv/Tbl");
        std::string items = R"({"data": [)";
        for (int i = 0; i < 6; ++i) {
            char stem[32];
            std::snprintf(stem, sizeof stem, "Ui/Item/it%03d", i);
            items += std::string(i ? "," : "") + "{\"File1\": \"" + stem + "\", \"File2\": \"" + stem + "_l\"}";
        }
        items += "]}";
        std::ofstream(tables / "Adv/Tbl/it_info_tarv.json") << items;
        std::ofstream(tables / "Adv/Tbl/bg_info_tarv.json") << kBgTable;
        oldStreaming = platform::Paths::StreamingAssetsDir();
        platform::Paths::SetStreamingAssetsDir(tables.string());
        ItInfoList::SetTitle(1);
        BgInfoList::SetTitle(1);
        platform::Paths::SetStreamingAssetsDir(oldStreaming);

        top = dynamic_cast<MemoTopScreen*>(stage->memoTopCtrl.Get());
        ASSERT_TRUE(top);
        shots = std::filesystem::path(ADV_BUILD_DIR) / "screenshots";
        std::filesystem::create_directories(shots);
    }
    void TearDown() override {
        platform::Log::SetLevel(platform::LogLevel::Debug);
        std::error_code ec;
        std::filesystem::remove_all(tables, ec);
        SelectTest::TearDown();
    }

    // Chapter runs: the engine runs the screens of an assembled chapter and
    // its trace shows the way the story took.
    void StartChapter(const char* source) {
        platform::Log::SetLevel(platform::LogLevel::Trace);
        runSelectExec = false;
        game->SetEndCallback([this](int code) { endCodes.push_back(code); });
        std::vector<uint8_t> bytes = assembler.AssembleOrThrow(source);
        ASSERT_TRUE(game->StartChapter(bytes, assembler.Characters().Bytes()));
        game->TitleNo = 1;
        game->initialized = true;
    }
    // Frames until the screen of a kind at level n takes input.
    void UntilScreen(int kind, int n) {
        for (int i = 0; i < 240 && !(Screen(n) && Screen(n)->Kind() == kind && Screen(n)->IsEnabled()); ++i) Frame();
        ASSERT_TRUE(Screen(n) && Screen(n)->Kind() == kind && Screen(n)->IsEnabled()) << kind;
    }
    // Frames until the page waits, then turns it.
    void TurnPage() {
        for (int i = 0; i < 600 && !(game->gamePhase == AdvGame::PHASE_PFWAIT && !stage->Message().IsMessageBusy()); ++i)
            Frame();
        ASSERT_EQ(game->gamePhase, AdvGame::PHASE_PFWAIT);
        Key(platform::KeyCode::Return);
    }
    // The routes the trace shows ("ROUTE name：..."), in order.
    std::vector<std::string> Routes() const {
        std::vector<std::string> out;
        for (const auto& l : log)
            if (auto p = l.find("ROUTE "); p != std::string::npos && l.rfind("# ", 0) == 0) {
                std::string r = l.substr(p + 6);
                // The name ends at its colon or at the closing quote (whole
                // characters: find_first_of would match single bytes).
                out.push_back(r.substr(0, std::min(r.find("："), r.find('"'))));
            }
        return out;
    }

    void Shot(const std::string& name) {
        auto& r = platform::SceneRenderer::Instance();
        r.ForceRedraw();
        r.Render();
        EXPECT_TRUE(r.SaveScreenshot((shots / (name + ".png")).string())) << name;
    }
    static float Alpha(SelectCtrl* s) {
        auto* g = s ? s->gameObject()->GetComponent<platform::CanvasGroup>() : nullptr;
        return g ? g->alpha() : -1.0f;
    }
    static platform::Vec2 Anchored(platform::SceneObject* o) {
        return platform::RectTransform::Of(o)->anchoredPosition();
    }
    std::vector<Report> Results() const {
        std::vector<Report> out;
        for (const Report& r : reports)
            if (r.what == "result") out.push_back(r);
        return out;
    }

    Assembler assembler;
    std::vector<int> endCodes;
    std::filesystem::path tables, shots;
    std::string oldStreaming;
    MemoTopScreen* top = nullptr;
};

} // namespace Adv
