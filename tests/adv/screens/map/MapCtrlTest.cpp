// The map screen on the real stage, with small map and destination tables
// written into a streaming-assets folder of the test's own; made, filled and
// started through the stage's selection host, answered by keys and clicks.
#include "adv/screens/select/SelectFixture.h"

#include "adv/engine/screens_api/SelectKind.h"
#include "adv/engine/tables/InfoList.h"
#include "adv/screens/map/MapCtrl.h"
#include "asm/Assembler.h"
#include "platform/core/Paths.h"
#include "platform/render/SceneRenderer.h"
#include "platform/skeleton/SkeletonPlayer.h"
#include "platform/skeleton/SkeletonTypes.h"
#include "platform/ui/RectTransform.h"

#include <filesystem>
#include <fstream>

#include <unistd.h>

namespace Adv {
namespace {

namespace fs = std::filesystem;
using platform::KeyCode;

// Row 1: the town (1280 x 760) at (0, 40), the district (800 x 600) at
// (100, -50), the inset (521 x 301) at (500, 300). Row 2: the town alone,
// layer 2 named at (100, -50) but without a picture.
const char* const kMapInfo = R"({"data": [
  {},
  {"File1": "Ui/Map/town", "X1": 0, "Y1": 40, "File2": "Ui/Map/district", "X2": 100, "Y2": -50,
   "File3": "Ui/Map/inset", "X3": 500, "Y3": 300},
  {"File1": "Ui/Map/town", "X1": 0, "Y1": 40, "File2": "", "X2": 100, "Y2": -50, "File3": ""}
]})";

// Destinations and where row 1 puts them:
// 1 district (40, 30) -> (-260, 220); 2 town (200, 600) -> (-440, -180);
// 3 town (1100, 300) -> (460, 120); 4 inset (100, 100) -> (339.5, 350.5);
// 5 town (979, 100) -> (339, 320); 6 town (600, 380) with its own picture.
const char* const kMapPosInfo = R"({"data": [
  {},
  {"File": "", "No": 2, "X": 40, "Y": 30},
  {"File": "", "No": 1, "X": 200, "Y": 600},
  {"File": "", "No": 1, "X": 1100, "Y": 300},
  {"File": "", "No": 3, "X": 100, "Y": 100},
  {"File": "", "No": 1, "X": 979, "Y": 100},
  {"File": "Ui/Map/plate", "No": 1, "X": 600, "Y": 380}
]})";

struct Dest {
    std::string name;
    int addr, no, key;
};

class MapTest : public SelectTest {
protected:
    void SetUp() override {
        SelectTest::SetUp();
        MapCtrl::RegisterTemplateType();
        platform::SkeletonTypes::Register(); // the notebook button's mark
        oldStreaming = platform::Paths::StreamingAssetsDir();
        // One folder per test process: CTest runs the tests side by side.
        dir = fs::temp_directory_path() / ("map_tables_" + std::to_string(::getpid()));
        fs::create_directories(dir / "Adv" / "Tbl");
        std::ofstream(dir / "Adv" / "Tbl" / "map_info_tarv.json") << kMapInfo;
        std::ofstream(dir / "Adv" / "Tbl" / "map_pos_info_tarv.json") << kMapPosInfo;
        platform::Paths::SetStreamingAssetsDir(dir.string());
        MapInfoList::SetTitle(1);
        MapPosInfoList::SetTitle(1);
        ASSERT_EQ(MapPosInfoList::Instance()->Count(), 7);
        game->mapNo = 1;
    }
    void TearDown() override {
        platform::Paths::SetStreamingAssetsDir(oldStreaming);
        std::error_code ec;
        fs::remove_all(dir, ec);
        SelectTest::TearDown();
    }
    MapCtrl* OpenMap(const std::vector<Dest>& dests) {
        bool ready = false;
        stage->Selection().CreateSelect(SelectKind::MAP, 0, "", [&ready] { ready = true; });
        for (int i = 0; i < 10 && !ready; ++i) Frame();
        EXPECT_TRUE(ready);
        auto* m = dynamic_cast<MapCtrl*>(Screen(0));
        EXPECT_TRUE(m);
        if (!m) return nullptr;
        for (const Dest& d : dests) stage->Selection().SetSelectItem(0, d.name, d.addr, d.no, d.key, 0, 0);
        stage->Selection().StartSelect(0, [this](int k, int ptr, int param, int cur) {
            reports.push_back({"result", k, ptr, param, cur, frame});
        });
        return m;
    }
    static platform::Vec2 At(platform::SceneObject* o) { return platform::RectTransform::Of(o)->anchoredPosition(); }
    void Shot(const std::string& name) {
        fs::path shots = fs::path(ADV_BUILD_DIR) / "screenshots";
        fs::create_directories(shots);
        auto& r = platform::SceneRenderer::Instance();
        r.ForceRedraw();
        r.Render();
        EXPECT_TRUE(r.SaveScreenshot((shots / ("map_" + name + ".png")).string())) << name;
    }

    std::string oldStreaming;
    fs::path dir;
};

TEST_F(MapTest, LayersDestinationsAndTheCurrentPlaceMarker) {
    MapCtrl* m = OpenMap({{"駅", 10, 1, 0}, {"公園", 20, 2, 0}, {"港", 30, 3, 0}});
    ASSERT_TRUE(m);
    for (auto* layer : {m->file1.Get(), m->file2.Get(), m->file3.Get()}) EXPECT_TRUE(layer->activeSelf());
    EXPECT_EQ(At(m->file2.Get()).x, 100);
    EXPECT_EQ(platform::RectTransform::Of(m->file2.Get())->sizeDelta().x, 800); // native size

    // The district is centred at (100, -50): 40, 30 from its top-left corner.
    EXPECT_EQ(At(m->Items()[0].Obj).x, -260);
    EXPECT_EQ(At(m->Items()[0].Obj).y, 220);
    EXPECT_EQ(At(m->Items()[1].Obj).x, -440);
    EXPECT_EQ(At(m->Items()[1].Obj).y, -180);
    // The marker (64 high) stands on the current place, the shadow under it.
    EXPECT_EQ(m->PosNoHere(), 1);
    EXPECT_EQ(m->IndexHere(), 0);
    EXPECT_TRUE(m->itemSelectHere->activeSelf());
    EXPECT_EQ(At(m->itemSelectHere.Get()).x, -260);
    EXPECT_EQ(At(m->itemSelectHere.Get()).y, 252);
    EXPECT_EQ(At(m->shadowHere.Get()).y, 220);
    UntilEnabled(0);
    Shot("town");

    // Row 2 has no picture for layer 2: the screen's own rectangle, centred
    // at (100, -50), stands in for it.
    stage->Selection().ClearSelect();
    Frame();
    game->mapNo = 2;
    m = OpenMap({{"駅", 10, 1, 0}});
    ASSERT_TRUE(m);
    EXPECT_TRUE(m->file1->activeSelf());
    EXPECT_FALSE(m->file2->activeSelf());
    EXPECT_FALSE(m->file3->activeSelf());
    EXPECT_EQ(At(m->Items()[0].Obj).x, -820);
    EXPECT_EQ(At(m->Items()[0].Obj).y, 460);
}

TEST_F(MapTest, TheCursorOpensOnTheCurrentPlaceAndWalksByPosition) {
    // Added: 港 (460, 120) is the current place, then 駅 (-260, 220) and 公園 (-440, -180).
    const std::vector<Dest> dests{{"港", 30, 3, 0}, {"駅", 10, 1, 0}, {"公園", 20, 2, 0}};
    MapCtrl* m = OpenMap(dests);
    ASSERT_TRUE(m);
    EXPECT_EQ(m->XList(), (std::vector<int>{2, 1, 0}));
    EXPECT_EQ(m->YList(), (std::vector<int>{1, 0, 2}));
    UntilEnabled(0);
    EXPECT_EQ(m->Cursor(), 0);
    struct Step {
        KeyCode key;
        int cursor;
    } steps[] = {
        {KeyCode::RightArrow, 2}, // from the rightmost round to the leftmost
        {KeyCode::RightArrow, 1}, {KeyCode::LeftArrow, 2}, {KeyCode::LeftArrow, 0},
        {KeyCode::DownArrow, 2},  // the lowest
        {KeyCode::DownArrow, 1},  // round to the highest
        {KeyCode::UpArrow, 2},
    };
    for (const Step& s : steps) {
        Key(s.key);
        EXPECT_EQ(m->Cursor(), s.cursor);
    }
    Key(KeyCode::Return);
    UntilResult();
    EXPECT_EQ(LastResult(), (Report{"result", SelectKind::MAP, 20, 1, 2, LastResult().frame}));

    // The same list again: the host remembers cursor 2, the map still opens
    // on the current place.
    m = OpenMap(dests);
    ASSERT_TRUE(m);
    EXPECT_EQ(m->Cursor(), 0);
}

TEST_F(MapTest, PositionsLessThanAPixelApartCompareEqual) {
    // 4 at x 339.5 and 5 at x 339: equal in the left-to-right order, so
    // they keep the order they were added in, whichever comes first.
    for (bool fourFirst : {true, false}) {
        std::vector<Dest> dests{{"駅", 10, 1, 0}};
        if (fourFirst)
            dests.insert(dests.end(), {{"灯台", 40, 4, 0}, {"市場", 50, 5, 0}});
        else
            dests.insert(dests.end(), {{"市場", 50, 5, 0}, {"灯台", 40, 4, 0}});
        MapCtrl* m = OpenMap(dests);
        ASSERT_TRUE(m);
        EXPECT_EQ(At(m->Items()[fourFirst ? 1 : 2].Obj).x, 339.5f);
        EXPECT_EQ(m->XList(), (std::vector<int>{0, 1, 2})) << fourFirst;
        stage->Selection().ClearSelect();
        Frame();
    }
}

TEST_F(MapTest, BackNotebookAndL) {
    struct Case {
        const char* what;
        std::vector<Dest> dests;
        KeyCode key;
        int addr, param, cursor; // addr -1: nothing happens
    } cases[] = {
        {"B", {{"駅", 10, 1, 0}, {"公園", 20, 2, 0}, {"戻る", 99, 255, 0}}, KeyCode::Escape, 99, 0, 0},
        {"B, Key 1", {{"駅", 10, 1, 0}, {"やめる", 98, 7, 1}}, KeyCode::Escape, 98, 0, 0},
        {"B without a back item", {{"駅", 10, 1, 0}}, KeyCode::Escape, -1, 0, 0},
        {"R", {{"駅", 10, 1, 0}, {"手帳", 77, 252, 0}}, KeyCode::R, 77, 1, -1},
        {"R without the notebook", {{"駅", 10, 1, 0}}, KeyCode::R, -1, 0, 0},
        {"L", {{"駅", 10, 1, 0}, {"手帳", 77, 252, 0}}, KeyCode::L, -1, 0, 0},
    };
    for (const Case& c : cases) {
        reports.clear();
        MapCtrl* m = OpenMap(c.dests);
        ASSERT_TRUE(m) << c.what;
        UntilEnabled(0);
        Key(c.key);
        if (c.addr < 0) {
            Frames(30);
            EXPECT_TRUE(m->IsEnabled()) << c.what;
            EXPECT_EQ(results(), 0u) << c.what;
        } else {
            UntilResult();
            EXPECT_EQ(LastResult(), (Report{"result", SelectKind::MAP, c.addr, c.param, c.cursor, LastResult().frame}))
                << c.what;
        }
        stage->Selection().ClearSelect();
        Frame();
    }
}

// The screen's own back button (top right): shown only with a back item,
// and a tap on it does what B does.
TEST_F(MapTest, TheBackButtonTakesTheBackItemByATap) {
    MapCtrl* m = OpenMap({{"駅", 10, 1, 0}, {"公園", 20, 2, 0}, {"戻る", 99, 255, 0}});
    ASSERT_TRUE(m && m->buttonBack);
    UntilEnabled(0);
    EXPECT_TRUE(m->buttonBack->activeSelf());
    Shot("back");
    Tap(960 + 780, 540 - 470);
    UntilResult();
    EXPECT_EQ(LastResult(), (Report{"result", SelectKind::MAP, 99, 0, 0, LastResult().frame}));

    m = OpenMap({{"駅", 10, 1, 0}, {"公園", 20, 2, 0}});
    ASSERT_TRUE(m);
    UntilEnabled(0);
    EXPECT_FALSE(m->buttonBack->activeSelf());
    Tap(960 + 780, 540 - 470);
    Frames(20);
    EXPECT_EQ(results(), 1u);
}

TEST_F(MapTest, ClicksOnADestinationAndOnTheNotebookButton) {
    game->uflag[290] = 1; // the notebook's mark animates
    MapCtrl* m = OpenMap({{"駅", 10, 1, 0}, {"港", 30, 3, 0}, {"手帳", 77, 252, 0}});
    ASSERT_TRUE(m);
    UntilEnabled(0);
    EXPECT_TRUE(m->buttonM->activeSelf());
    EXPECT_TRUE(m->markM->activeSelf());
    ASSERT_TRUE(m->markM->GetComponent<platform::SkeletonPlayer>());
    EXPECT_TRUE(m->markM->GetComponent<platform::SkeletonPlayer>()->HasSkeleton());
    Shot("notebook");
    // 港 at (460, 120): layout (1420, 420) from the top-left.
    Hover(1420, 420);
    EXPECT_EQ(m->Cursor(), 1);
    Tap(1420, 420);
    UntilResult();
    EXPECT_EQ(LastResult(), (Report{"result", SelectKind::MAP, 30, 1, 1, LastResult().frame}));

    m = OpenMap({{"駅", 10, 1, 0}, {"港", 30, 3, 0}, {"手帳", 77, 252, 0}});
    ASSERT_TRUE(m);
    UntilEnabled(0);
    Tap(960 + 820, 540 + 420); // the notebook button
    UntilResult(2);
    EXPECT_EQ(LastResult(), (Report{"result", SelectKind::MAP, 77, 1, -1, LastResult().frame}));
}

TEST_F(MapTest, ABackItemFirstLeavesNoCurrentPlaceAndATenthDestinationIsDropped) {
    std::vector<Dest> dests{{"戻る", 99, 255, 0}};
    for (int i = 0; i < 10; ++i) dests.push_back({"d" + std::to_string(i), i, 1 + i % 6, 0});
    MapCtrl* m = OpenMap(dests);
    ASSERT_TRUE(m);
    EXPECT_EQ(m->PosNoHere(), 255);
    EXPECT_EQ(m->IndexHere(), -1);
    EXPECT_FALSE(m->itemSelectHere->activeSelf());
    EXPECT_EQ(m->Items().size(), 9u);
    EXPECT_TRUE(Logged("more than 9 destinations"));
    EXPECT_TRUE(m->IsEnabledCancel());
    UntilEnabled(0);
    EXPECT_EQ(m->Cursor(), 0);
}

// The map in a chapter: the script sets the map number, asks, and the
// player walks right and decides; the stage shows the "Map" hints.
TEST_F(MapTest, AskedByAnAssembledChapter) {
    runSelectExec = false;
    platform::Log::SetLevel(platform::LogLevel::Trace);
    Assembler assembler;
    std::vector<uint8_t> bytes = assembler.AssembleOrThrow(R"(
    MSGWIN 255
    PUSH 1
    SET 0, 121
ask:
    SELECTX 4, 0, 1, "どこへ行く？"
    PUSH 1
    SELECTX_SET station, 1, 0, "駅"
    PUSH 1
    SELECTX_SET park, 2, 0, "公園"
    PUSH 1
    SELECTX_SET port, 3, 0, "港"
    PUSH 1
    SELECTX_SET back, 255, 0, "戻る"
    SELECTX_EXEC
station:
    TEXT "ROUTE station"
    PF
    END
park:
    TEXT "ROUTE park"
    PF
    END
port:
    TEXT "ROUTE port"
    PF
    END
back:
    TEXT "ROUTE back"
    PF
    END
)");
    game->SetEndCallback([](int) {});
    ASSERT_TRUE(game->StartChapter(bytes, assembler.Characters().Bytes()));
    game->TitleNo = 1;
    game->initialized = true;
    for (int i = 0; i < 240 && !(Screen(0) && Screen(0)->IsEnabled()); ++i) Frame();
    ASSERT_TRUE(Screen(0) && Screen(0)->Kind() == SelectKind::MAP && Screen(0)->IsEnabled());
    EXPECT_EQ(game->MapNo(), 1);
    EXPECT_EQ(GuideBar::Instance()->Mode(), "Map");
    Key(KeyCode::RightArrow); // 駅 (-260) -> 港 (460)
    Shot("chapter");
    Key(KeyCode::Return);
    for (int i = 0; i < 120 && !Logged("ROUTE port"); ++i) Frame();
    EXPECT_TRUE(Logged("ROUTE port"));
    platform::Log::SetLevel(platform::LogLevel::Debug);
}

} // namespace
} // namespace Adv
