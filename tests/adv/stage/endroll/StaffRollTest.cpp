// The end roll on the real stage: rows made by the stage, the start wait,
// the band's movement, what is shown where, the length of the roll for the
// fixed and for replacement lists, and the rows' removal. Screenshot:
// <build>/screenshots/endroll.png.
#include "../graphics/StageFixture.h"

#include "adv/stage/endroll/StaffRoll.h"
#include "asm/Assembler.h"
#include "platform/render/SceneRenderer.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

#include <filesystem>

namespace Adv {
namespace {

namespace fs = std::filesystem;

class StaffRollTest : public StageTest {
protected:
    std::unique_ptr<StaffRoll> Make(const std::vector<std::string>* list = nullptr) {
        return std::make_unique<StaffRoll>([this](int i) { return stage->CreateStaffRollText(i); }, list);
    }
    // Row shown at band position k (0 at the top of the screen).
    static platform::SceneObject* AtBand(StaffRoll& r, int k) { return r.Row((r.curPos + k) % 25); }
    static float Y(platform::SceneObject* o) { return platform::RectTransform::Of(o)->anchoredPosition().y; }
    static std::string Text(platform::SceneObject* o) { return o->GetComponent<platform::Text>()->text(); }
    // Frames until Exec answers true.
    static int RunOut(StaffRoll& r, int limit = 5000) {
        int n = 1;
        while (!r.Exec() && n < limit) ++n;
        return n;
    }
};

TEST_F(StaffRollTest, RowsAreEmptyLabelsUnderTheInterfaceCanvas) {
    auto roll = Make();
    platform::SceneObject* ui = stage->uiCanvas->gameObject();
    for (int i = 0; i < 25; ++i) {
        platform::SceneObject* row = roll->Row(i);
        ASSERT_TRUE(row) << i;
        EXPECT_EQ(row->name(), "StaffRollText" + std::to_string(i));
        EXPECT_EQ(row->parent(), ui);
        auto* label = row->GetComponent<platform::Text>();
        ASSERT_TRUE(label);
        EXPECT_EQ(label->text(), "");
        EXPECT_EQ(label->fontSize(), 45);
        EXPECT_EQ(platform::RectTransform::Of(row)->sizeDelta(), (platform::Vec2{1920, 45}));
    }
    EXPECT_EQ(StaffRoll::CreditLines().size(), 52u);
}

TEST_F(StaffRollTest, WaitsThenScrollsOnePixelAFrame) {
    auto roll = Make();
    for (int f = 1; f <= 60; ++f) {
        EXPECT_FALSE(roll->Exec());
        for (int k = 0; k < 25; ++k) {
            platform::SceneObject* row = AtBand(*roll, k);
            ASSERT_EQ(Y(row), 518.0f - 45.0f * static_cast<float>(k)) << "frame " << f << " row " << k;
            EXPECT_EQ(row->activeSelf(), k < 24) << "y' = 1080 is below the screen";
        }
    }
    // Frame 61: the first entry goes into the row just below the screen.
    roll->Exec();
    platform::SceneObject* first = AtBand(*roll, 24);
    EXPECT_EQ(Text(first), StaffRoll::CreditLines()[0]);
    EXPECT_FALSE(first->activeSelf());
    // Frame 62: one pixel up, on screen.
    roll->Exec();
    EXPECT_TRUE(first->activeSelf());
    EXPECT_FLOAT_EQ(Y(first), 518.0f - 1079.0f);
    // It reaches the top after 24 row steps of 46 frames.
    for (int f = 0; f < 24 * 46 - 1; ++f) roll->Exec();
    EXPECT_FLOAT_EQ(Y(first), 518.0f);
    EXPECT_FLOAT_EQ(roll->wy, 0);
    // 44 pixels above the top it is still shown, at 45 it has gone.
    for (int f = 0; f < 44; ++f) roll->Exec();
    EXPECT_FLOAT_EQ(roll->wy, -44);
    EXPECT_TRUE(first->activeSelf());
    EXPECT_FLOAT_EQ(Y(first), 518.0f + 44.0f);

    Frame();
    const fs::path dir = fs::path(ADV_BUILD_DIR) / "screenshots";
    fs::create_directories(dir);
    auto& r = platform::SceneRenderer::Instance();
    r.ForceRedraw();
    r.Render();
    EXPECT_TRUE(r.SaveScreenshot((dir / "endroll.png").string()));
}

TEST_F(StaffRollTest, LastsOneRowStepPerEntryPlusTheRunOut) {
    const std::vector<std::string> empty, three{"a", "", "c"};
    struct Case {
        const std::vector<std::string>* list;
        int frames;
    } cases[] = {{nullptr, 3602}, {&empty, 1210}, {&three, 60 + 28 * 46}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.frames);
        auto roll = Make(c.list);
        EXPECT_EQ(RunOut(*roll), c.frames);
        for (int i = 0; i < 25; ++i) EXPECT_FALSE(roll->Row(i)->activeSelf()) << "all hidden when done";
        EXPECT_TRUE(roll->Exec()) << "done stays done";
        std::vector<platform::WeakPtr<platform::SceneObject>> rows;
        for (int i = 0; i < 25; ++i) rows.emplace_back(roll->Row(i));
        roll->Finish();
        for (auto& row : rows) EXPECT_FALSE(row);
    }
}

// A row destroyed by someone else is skipped, not touched.
TEST_F(StaffRollTest, ARowRemovedElsewhereIsSkipped) {
    auto roll = Make();
    platform::SceneObject::DestroyImmediate(roll->Row(3));
    for (int f = 0; f < 200; ++f) roll->Exec();
    roll->Finish();
}

} // namespace
} // namespace Adv

namespace Adv {
namespace {

// The end-roll instruction through the engine: the engine waits in its
// end-roll phase until the roll has run out, removes the rows and goes on
// with the script.
TEST_F(StaffRollTest, TheInstructionRollsToTheEndAndTheScriptGoesOn) {
    Assembler assembler;
    std::vector<uint8_t> bytes = assembler.AssembleOrThrow(R"(
        MCMD_05 7
        PUSH 1
        SET 0, 300
        END
    )");
    ASSERT_TRUE(game->StartChapter(bytes, assembler.Characters().Bytes()));
    game->TitleNo = 1;
    game->initialized = true;
    std::vector<int> ends;
    game->SetEndCallback([&ends](int code) { ends.push_back(code); });
    platform::SceneObject* ui = stage->uiCanvas->gameObject();
    Frame();
    ASSERT_EQ(game->gamePhase, AdvGame::PHASE_ENDROLL);
    EXPECT_TRUE(ui->FindChild("StaffRollText0"));
    EXPECT_TRUE(ui->FindChild("StaffRollText24"));
    // The engine advances the roll once a frame ...
    Frames(100);
    ASSERT_TRUE(game->staffRoll);
    auto* roll = dynamic_cast<StaffRoll*>(game->staffRoll.get());
    ASSERT_TRUE(roll);
    EXPECT_EQ(roll->taskNo, 11);
    EXPECT_FLOAT_EQ(roll->wy, -39) << "60 frames of wait, then a fill and 39 pixels";
    EXPECT_EQ(game->uflag[300], 0) << "no instruction runs during the roll";
    // ... and is brought here, without the frames' cost, to 21 frames
    // before its end (3602 advances in all, 100 made so far).
    for (int k = 101; k < 3602 - 20; ++k) ASSERT_FALSE(roll->Exec());
    int frames = 0;
    while (game->gamePhase == AdvGame::PHASE_ENDROLL && frames < 100) {
        Frame();
        ++frames;
    }
    EXPECT_EQ(frames, 21);
    EXPECT_FALSE(game->staffRoll);
    EXPECT_FALSE(ui->FindChild("StaffRollText0")) << "rows removed";
    Frames(2);
    EXPECT_EQ(game->uflag[300], 1);
    EXPECT_EQ(ends, std::vector<int>{-1});
}

} // namespace
} // namespace Adv
