#pragma once
// The section chart from its real template over small diagram tables in a
// temporary streaming-assets folder and a fresh preference store, stepped
// frame by frame with keys fed into the platform input.
#include "adv/screens/chart/TitleSelectCtrl2.h"
#include "adv/screens/chart/TitleStartConfirmWindow.h"
#include "adv/screens/memo/DiagramObj.h"
#include "common/prefs/PlayerPrefsWrapper.h"
#include "frontend/GameSetup.h"
#include "platform/core/Paths.h"
#include "platform/input/Input.h"
#include "platform/render/SceneRenderer.h"
#include "platform/scene/SceneManager.h"
#include "platform/scene/SceneObject.h"
#include "support/HeadlessGraphics.h"
#include "support/PrefsTestEnv.h"
#include "support/ScreenTest.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

namespace Adv {

class ChartTest : public testsupport::ScreenTest {
protected:
    void SetUp() override {
        env = std::make_unique<testsupport::PrefsTestEnv>();
        oldStreaming = platform::Paths::StreamingAssetsDir();
        streaming = env->Dir() + "/streaming";
        std::filesystem::create_directories(streaming + "/Adv/Tbl");
        platform::Paths::SetStreamingAssetsDir(streaming);
        testsupport::HeadlessGraphics::Setup();
        platform::Input::Reset();
        GameSetup::RegisterGameTypes();
        // Title 1: a heading, three chapter buttons in two rows (the two of
        // the upper row at equal distance from the lower one), a picture
        // and a button far down the board. The board puts its elements 444
        // below its top edge, so a table's top row has a y of about 400.
        Table(1, R"([
          {"Name": "第一部", "Type": 1, "X": 0, "Y": 400, "W": 600, "H": 80, "Param": 1},
          {"Name": "Ui/SysMenu/chart_1_1", "Type": 2, "X": -300, "Y": 290, "Param": 1},
          {"Name": "Ui/SysMenu/chart_1_2", "Type": 2, "X": 300, "Y": 290, "Param": 2},
          {"Name": "Ui/SysMenu/chart_1_3", "Type": 2, "X": 0, "Y": 40, "Param": 3},
          {"Name": "Ui/SysMenu/link", "Type": 0, "X": 0, "Y": 165, "Param": 0},
          {"Name": "Ui/SysMenu/chart_1_4", "Type": 2, "X": 0, "Y": -960, "Param": 4}
        ])");
        // Title 2: one button.
        Table(2, R"([{"Name": "Ui/SysMenu/chart_2_1", "Type": 2, "X": 0, "Y": 290, "Param": 1}])");
    }
    void TearDown() override {
        platform::Input::Reset();
        testsupport::HeadlessGraphics::Teardown();
        platform::Paths::SetStreamingAssetsDir(oldStreaming);
        env.reset();
    }

    void Table(int title, const std::string& rows) const {
        std::ofstream(streaming + "/Adv/Tbl/diagram_info_ch" + std::to_string(title) + ".json") << "{\"data\": " << rows << "}";
    }
    static void Bits(const char* key, int bits) { Common::PlayerPrefsWrapper::SetInt(key, bits); }


    // Creates the chart (hidden, set up) and waits for it.
    void Build(int title, int chapter) {
        bool made = false;
        TitleSelectCtrl2::Create(nullptr, title, chapter, [this, &made](TitleSelectCtrl2* c) {
            chart = c;
            made = true;
        });
        for (int i = 0; i < 240 && !made; ++i) Frame();
        ASSERT_TRUE(made);
        ASSERT_TRUE(chart);
    }
    void Show() {
        chart->StartSelect([this](int t, int c) { results.push_back({t, c, frame}); });
        UntilInput();
    }
    void UntilInput() {
        for (int i = 0; i < 120 && !chart->IsEnabled(); ++i) Frame();
        ASSERT_TRUE(chart->IsEnabled());
    }
    int Param(int item) const { return chart->Items()[static_cast<size_t>(item)]->Param; }
    static void Shot(const std::string& name) { EXPECT_TRUE(ScreenTest::Shot("chart_" + name)) << name; }

    struct Result {
        int title, chapter, frame;
    };
    std::unique_ptr<testsupport::PrefsTestEnv> env;
    std::string oldStreaming, streaming;
    TitleSelectCtrl2* chart = nullptr;
    std::vector<Result> results;
};

} // namespace Adv
