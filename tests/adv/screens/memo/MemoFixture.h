#pragma once
// The stage from its real template with the notebook's screens, the
// notebook-people and relationship-diagram tables written to a temporary
// streaming-assets folder, an assembled chapter run by the engine, and
// screenshots into <build>/screenshots/notebook_*.png.
#include "../select/SelectFixture.h"

#include "adv/engine/tables/InfoList.h"
#include "adv/screens/memo/MemoScreens.h"
#include "adv/screens/memo/MemoTopScreen.h"
#include "asm/Assembler.h"
#include "platform/core/Paths.h"
#include "platform/render/SceneRenderer.h"
#include "platform/ui/CanvasGroup.h"

#include <filesystem>
#include <fstream>
#include <unistd.h>

namespace Adv {

class MemoTest : public SelectTest {
protected:
    void SetUp() override {
        SelectTest::SetUp();
        MemoScreens::RegisterTemplateTypes();
        shots = std::filesystem::path(ADV_BUILD_DIR) / "screenshots";
        std::filesystem::create_directories(shots);
        savedStreaming = platform::Paths::StreamingAssetsDir();
        // One folder per process: CTest runs the cases side by side, and a
        // fixture's address is the same in each of them.
        tables = std::filesystem::temp_directory_path() /
                 ("notebook_tables_" + std::to_string(::getpid()) + "_" +
                  std::to_string(reinterpret_cast<uintptr_t>(this)));
        std::filesystem::create_directories(tables / "Adv" / "Tbl");
        platform::Paths::SetStreamingAssetsDir(tables.string());
        WriteTable("memo_ch_info_tarv.json",
                   R"({"data": [{"File1": "Memo/Ch/mc01"}, {"File1": "Memo/Ch/mc02"}, {"File1": "Memo/Ch/mc03"},
                                {"File1": "Memo/Ch/mc04"}, {"File1": "Memo/Ch/mc05"}, {"File1": "Memo/Ch/mc06"}]})");
        MemoChInfoList::SetTitle(1);
        top = dynamic_cast<MemoTopScreen*>(stage->memoTopCtrl.Get());
        ASSERT_TRUE(top);
    }
    void TearDown() override {
        platform::Paths::SetStreamingAssetsDir(savedStreaming);
        MemoChInfoList::SetTitle(1);
        DiagramInfoList::SetTitle(1);
        std::error_code ec;
        std::filesystem::remove_all(tables, ec);
        platform::Log::SetLevel(platform::LogLevel::Debug);
        SelectTest::TearDown();
    }
    void WriteTable(const std::string& name, const std::string& json) {
        std::ofstream(tables / "Adv" / "Tbl" / name) << json;
    }
    // The chapter runs on the engine's own frames from here on.
    void StartChapter(const char* source) {
        platform::Log::SetLevel(platform::LogLevel::Trace);
        runSelectExec = false;
        std::vector<uint8_t> bytes = assembler.AssembleOrThrow(source);
        ASSERT_TRUE(game->StartChapter(bytes, assembler.Characters().Bytes()));
        game->TitleNo = 1;
        game->initialized = true;
    }
    // Frames until the screen at level n is of the kind and takes input.
    void UntilScreen(int kind, int n) {
        for (int i = 0; i < 240 && !(Screen(n) && Screen(n)->Kind() == kind && Screen(n)->IsEnabled()); ++i) Frame();
        ASSERT_TRUE(Screen(n) && Screen(n)->Kind() == kind && Screen(n)->IsEnabled()) << kind;
    }
    // Frames until the trace shows the route (the text instruction ran).
    void UntilRoute(const std::string& route) {
        for (int i = 0; i < 240 && !HasRoute(route); ++i) Frame();
        ASSERT_TRUE(HasRoute(route)) << route;
    }
    bool HasRoute(const std::string& route) const {
        for (const auto& l : log)
            if (l.rfind("# ", 0) == 0 && l.find("ROUTE " + route) != std::string::npos) return true;
        return false;
    }
    size_t CountLogged(const std::string& part) const {
        size_t n = 0;
        for (const auto& l : log) n += l.find(part) != std::string::npos;
        return n;
    }
    float FrameAlpha() const { return top->gameObject()->GetComponent<platform::CanvasGroup>()->alpha(); }
    void Shot(const std::string& name) {
        auto& r = platform::SceneRenderer::Instance();
        r.ForceRedraw();
        r.Render();
        EXPECT_TRUE(r.SaveScreenshot((shots / ("notebook_" + name + ".png")).string())) << name;
    }
    // A layout position (origin at the centre, y up) as a pointer position
    // (origin top-left, y down).
    void TapAt(float x, float y) { Tap(960 + x, 540 - y); }
    void HoverAt(float x, float y) { Hover(960 + x, 540 - y); }

    Assembler assembler;
    MemoTopScreen* top = nullptr;
    std::filesystem::path shots, tables;
    std::string savedStreaming;
};

} // namespace Adv
