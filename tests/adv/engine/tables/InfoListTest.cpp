/*
 * Checks how the JSON tables under Adv/Tbl become lists of typed rows, and what is left when a
 * file, a row or a field is bad. Each test writes its files first, then loads through SetTitle or
 * LoadForChapter, and reads the rows from Instance. A load puts a new list in place of the current
 * one, and a row's index is its place in the "data" array, so bad rows must not shift the ones
 * behind them. Problems go to the log, which the tests read through warnings_ and Logged.
 * TitleConfList differs: it reads its file on first use and keeps the result until Forget.
 */
#include "adv/engine/tables/InfoList.h"
#include "adv/engine/tables/ScenarioTables.h"
#include "adv/engine/tables/TitleConfList.h"

#include "TableFixture.h"

using namespace Adv;

class InfoListTest : public TableFixture {};

TEST_F(InfoListTest, EveryTableMapsItsFieldsByRowIndex) {
    // The first row fills every field, while the second has only File1 and so shows the defaults.
    // The second position has no Y, which must read as 0.
    Write("Adv/Tbl/bg_info_tarv.json", R"({"data":[
        {"File1":"Bg/bg001","File2":"Bg/bg001b","File3":"12","Positions":[{"X":10,"Y":20},{"X":-3}],"Type":2,"Anim":"idle"},
        {"File1":"Bg/bg002"}]})");
    // The empty first row puts the real one at index 1, which shows that empty rows are counted.
    Write("Adv/Tbl/ch_info_tarv.json", R"({"data":[{},{"File1":"Spine/ch01","File2":"talk","File3":"TRUE","X":-12.5,"Y":30}]})");
    Write("Adv/Tbl/it_info_tarv.json", R"({"data":[{"File1":"Item/it01","File2":"Item/it01_l"}]})");
    Write("Adv/Tbl/memo_ch_info_tarv.json", R"({"data":[{"File1":"Memo/ch01"}]})");
    // The text is given as raw bytes beyond ASCII and must come back byte for byte.
    Write("Adv/Tbl/bp_info_tarv.json", "{\"data\":[{\"Text\":\"\xE5\xB1\x8B\xE4\xB8\x8A\"}]}");
    Write("Adv/Tbl/map_info_tarv.json",
          R"({"data":[{"File1":"Map/m1","X1":1,"Y1":2,"File2":"","X2":3,"Y2":4,"File3":"Map/m3","X3":5,"Y3":6}]})");
    Write("Adv/Tbl/map_pos_info_tarv.json", R"({"data":[{"File":"pos","No":3,"X":7,"Y":8,"X2":9,"Y2":10}]})");
    Write("Adv/Tbl/face_info_tarv.json", R"({"data":[{"File1":"Face/f01"}]})");
    Write("Adv/Tbl/anim_info_tarv.json", R"({"data":[{"No1":40,"No2":41,"Pattern":1,"Life":3}]})");
    // This table has the chapter number in its file name, so LoadForChapter(3) must pick ch3.
    Write("Adv/Tbl/diagram_info_ch3.json", R"({"data":[{"Name":"label","Type":1,"X":1,"Y":2,"W":3,"H":4,"Param":1}]})");

    // All files have to be in place before this call, which fills every list checked below.
    ScenarioTables::LoadForChapter(3);

    const auto bg = BgInfoList::Instance();
    ASSERT_EQ(bg->Count(), 2);
    const BgInfo& b0 = bg->Data()[0];
    EXPECT_EQ(b0.File1, "Bg/bg001");
    EXPECT_EQ(b0.File2, "Bg/bg001b");
    EXPECT_EQ(b0.File3, "12");
    ASSERT_EQ(b0.Positions.size(), 2u);
    EXPECT_EQ(b0.Positions[0].X, 10);
    EXPECT_EQ(b0.Positions[0].Y, 20);
    EXPECT_EQ(b0.Positions[1].X, -3);
    EXPECT_EQ(b0.Positions[1].Y, 0);
    EXPECT_EQ(b0.Type, 2);
    EXPECT_EQ(b0.Anim, "idle");
    // A row without "Anim" and "Type" waits and loops.
    EXPECT_EQ(bg->Data()[1].Anim, "wait");
    EXPECT_EQ(bg->Data()[1].Type, 0);
    EXPECT_TRUE(bg->Data()[1].Positions.empty());

    const ChInfo& c1 = ChInfoList::Instance()->Data().at(1);
    EXPECT_EQ(ChInfoList::Instance()->Data()[0].File1, "");
    EXPECT_EQ(c1.File1, "Spine/ch01");
    EXPECT_EQ(c1.File2, "talk");
    EXPECT_EQ(c1.File3, "TRUE");
    EXPECT_FLOAT_EQ(c1.X, -12.5f);
    EXPECT_FLOAT_EQ(c1.Y, 30.0f);

    // at() throws on a table that came out empty, so a failed load fails the test instead of
    // reading outside the rows.
    EXPECT_EQ(ItInfoList::Instance()->Data().at(0).File2, "Item/it01_l");
    EXPECT_EQ(MemoChInfoList::Instance()->Data().at(0).File1, "Memo/ch01");
    EXPECT_EQ(BpInfoList::Instance()->Data().at(0).Text, "\xE5\xB1\x8B\xE4\xB8\x8A");
    const MapInfo& m = MapInfoList::Instance()->Data().at(0);
    EXPECT_EQ(m.File1 + "|" + m.File2 + "|" + m.File3, "Map/m1||Map/m3");
    // Each field gets its own decimal digit, so one comparison covers six fields: 1 + 20 + 300 +
    // 4000 + 50000 + 600000 = 654321. Two swapped fields would change the number.
    EXPECT_EQ(m.X1 + m.Y1 * 10 + m.X2 * 100 + m.Y2 * 1000 + m.X3 * 10000 + m.Y3 * 100000, 654321);
    const MapPosInfo& mp = MapPosInfoList::Instance()->Data().at(0);
    EXPECT_EQ(mp.File, "pos");
    // The same digit scheme, but Y2 is 10 and so adds 100000 at the top.
    EXPECT_EQ(mp.No + mp.X * 10 + mp.Y * 100 + mp.X2 * 1000 + mp.Y2 * 10000, 3 + 70 + 800 + 9000 + 100000);
    EXPECT_EQ(FaceInfoList::Instance()->Data().at(0).File1, "Face/f01");
    const AnimInfo& a = AnimInfoList::Instance()->Data().at(0);
    EXPECT_EQ(a.No1, 40);
    EXPECT_EQ(a.No2, 41);
    EXPECT_EQ(a.Pattern, 1);
    EXPECT_EQ(a.Life, 3);
    const DiagramInfo& d = DiagramInfoList::Instance()->Data().at(0);
    EXPECT_EQ(d.Name, "label");
    // Type 1, X 1, Y 2, W 3, H 4 and Param 1, read from the lowest digit up, give 143211.
    EXPECT_EQ(d.Type + d.X * 10 + d.Y * 100 + d.W * 1000 + d.H * 10000 + d.Param * 100000, 143211);
    // Empty rows and left-out fields are normal input and must not be logged.
    EXPECT_TRUE(warnings_.empty());
}

TEST_F(InfoListTest, LoadingReplacesTheListAndOldHoldersKeepTheirRows) {
    Write("Adv/Tbl/diagram_info_ch1.json", R"({"data":[{"Name":"a"},{"Name":"b"}]})");
    Write("Adv/Tbl/diagram_info_ch2.json", R"({"data":[{"Name":"c"}]})");
    DiagramInfoList::SetTitle(1);
    // This holder has to be taken before the second load. It keeps its two rows afterwards,
    // because loading builds a new list and does not edit the one already handed out.
    auto first = DiagramInfoList::Instance();
    DiagramInfoList::SetTitle(2);
    auto second = DiagramInfoList::Instance();
    ASSERT_EQ(second->Count(), 1);
    EXPECT_EQ(second->Data()[0].Name, "c");
    ASSERT_EQ(first->Count(), 2);
    EXPECT_EQ(first->Data()[1].Name, "b");
}

TEST_F(InfoListTest, AMissingFileGivesAnEmptyTableNotTheEarlierRows) {
    Write("Adv/Tbl/face_info_tarv.json", R"({"data":[{"File1":"Face/f01"}]})");
    FaceInfoList::SetTitle(1);
    ASSERT_EQ(FaceInfoList::Instance()->Count(), 1);
    Remove("Adv/Tbl/face_info_tarv.json");
    // The file name does not depend on the title, so title 2 looks for the file just removed. The
    // count must drop from 1 to 0, or rows of the earlier title would live on.
    FaceInfoList::SetTitle(2);
    EXPECT_EQ(FaceInfoList::Instance()->Count(), 0);
    EXPECT_TRUE(Logged("face_info"));
}

TEST_F(InfoListTest, RowNumbersOutsideTheTableGiveADefaultRow) {
    Write("Adv/Tbl/bg_info_tarv.json", R"({"data":[{"File1":"Bg/bg001"}]})");
    BgInfoList::SetTitle(1);
    auto bg = BgInfoList::Instance();
    EXPECT_EQ(bg->At(0).File1, "Bg/bg001");
    EXPECT_TRUE(warnings_.empty());
    // With one row, only 0 is valid. The values tried are the first number past the end, one below
    // zero, and one far too large.
    for (int no : {1, -1, 1 << 30}) {
        // Clearing here ties the log line found below to this row number alone.
        warnings_.clear();
        const BgInfo& row = bg->At(no);
        EXPECT_EQ(row.File1, "") << no;
        // The row handed back has the defaults of a BgInfo, so Anim is "wait" and not an empty
        // string.
        EXPECT_EQ(row.Anim, "wait") << no;
        EXPECT_TRUE(Logged("no row " + std::to_string(no))) << no;
    }
}

// Files that are not a table at all: no rows, and a log line.
TEST_F(InfoListTest, TextWithoutTheTableShapeGivesAnEmptyTable) {
    // One bad spot rejects the whole file: the row before the cut, the trailing text or the broken
    // byte is not kept.
    const std::string cases[] = {
        "",
        "not json",
        R"({"data":[{"No1":1},)",                  // cut short
        R"({"data":[{"No1":1}]} trailing)",        // text after the object
        R"([{"No1":1}])",                          // an array at the top
        R"("data")",
        R"({"rows":[{"No1":1}]})",                 // no "data"
        R"({"data":{"No1":1}})",                   // "data" not an array
        R"({"data":7})",
        "{\"data\":[{\"No1\":1,\"x\":\"\xff\"}]}", // not UTF-8
    };
    for (const auto& text : cases) {
        // A good table is loaded first in each round, so a count of 0 afterwards shows that the
        // bad text emptied the list and not that it was empty all along.
        Write("Adv/Tbl/anim_info_tarv.json", R"({"data":[{"No1":5}]})");
        AnimInfoList::SetTitle(1);
        ASSERT_EQ(AnimInfoList::Instance()->Count(), 1);
        warnings_.clear();
        Write("Adv/Tbl/anim_info_tarv.json", text);
        AnimInfoList::SetTitle(1);
        EXPECT_EQ(AnimInfoList::Instance()->Count(), 0) << text;
        EXPECT_TRUE(Logged("anim_info")) << text;
    }
}

// Rows with wrong pieces keep their place; the bad field keeps its default.
TEST_F(InfoListTest, MalformedRowsKeepTheirPlaceWithDefaults) {
    // The file starts with a UTF-8 byte order mark, which must be skipped. The "data" inside
    // "other" must not be taken for the table, nor the deep "No" inside "Unknown" for the field of
    // row 3, which stays 3.
    Write("Adv/Tbl/map_pos_info_tarv.json", "\xEF\xBB\xBF" R"({"other":{"data":1},"data":[
        {"File":"a","No":2,"X":"12","Y":true,"X2":null,"Y2":[1]},
        17,
        ["File","b"],
        {"File":5,"No":3.0,"X":2.5,"Y":4294967296,"X2":-2147483648,"Unknown":{"deep":[1,{"No":9}]}},
        {"File":"e","No":9}
    ]})");
    MapPosInfoList::SetTitle(1);
    auto list = MapPosInfoList::Instance();
    // The number and the array standing in for rows 1 and 2 still count, so the last row stays at
    // index 4.
    ASSERT_EQ(list->Count(), 5);
    const auto& r = list->Data();
    EXPECT_EQ(r[0].File, "a");
    EXPECT_EQ(r[0].No, 2);
    EXPECT_EQ(r[0].X, 0);
    EXPECT_EQ(r[0].Y, 0);
    EXPECT_EQ(r[0].X2, 0);
    EXPECT_EQ(r[0].Y2, 0);
    EXPECT_EQ(r[1].File, "");
    EXPECT_EQ(r[2].File, "");
    EXPECT_EQ(r[3].File, "");
    EXPECT_EQ(r[3].No, 3); // a whole number written as 3.0
    EXPECT_EQ(r[3].X, 0);
    EXPECT_EQ(r[3].Y, 0);
    // The lowest 32-bit value is still in range, unlike the Y of this row, which is 4294967296.
    EXPECT_EQ(r[3].X2, -2147483648);
    EXPECT_EQ(r[4].File, "e");
    EXPECT_EQ(r[4].No, 9);
    EXPECT_TRUE(Logged("row 0: X is text"));
    EXPECT_TRUE(Logged("row 1 is a number, not an object"));
    EXPECT_TRUE(Logged("row 3: X is not a whole number in range"));
    // Row 0 gives four problems, rows 1 and 2 one each, and File and X of row 3 make eight, so Y
    // is the first one past the limit.
    EXPECT_FALSE(Logged("row 3: Y ")); // the ninth problem is only counted
    // Eight problems are listed one by one, the rest counted.
    EXPECT_TRUE(Logged("more problems not listed"));
}

// Points follow the same rule as rows: a bad one becomes a default point in its place, and a bad
// field leaves its neighbour intact.
TEST_F(InfoListTest, BadExaminePointsKeepTheirIndex) {
    Write("Adv/Tbl/bg_info_tarv.json",
          R"({"data":[{"Positions":[{"X":1,"Y":2}, 5, {"X":"3","Y":4}, [], {"Y":6}]},{"Positions":"none"}]})");
    BgInfoList::SetTitle(1);
    auto bg = BgInfoList::Instance();
    ASSERT_EQ(bg->Count(), 2);
    const auto& p = bg->Data()[0].Positions;
    ASSERT_EQ(p.size(), 5u);
    // X is the tens digit and Y the units digit, so 12 means X 1 and Y 2. The third point has X as
    // text and gives 4: X falls back to 0 and Y is kept.
    EXPECT_EQ(p[0].X * 10 + p[0].Y, 12);
    EXPECT_EQ(p[1].X * 10 + p[1].Y, 0);
    EXPECT_EQ(p[2].X * 10 + p[2].Y, 4);
    EXPECT_EQ(p[3].X * 10 + p[3].Y, 0);
    EXPECT_EQ(p[4].X * 10 + p[4].Y, 6);
    // Text in place of the array leaves the row without points, but the row itself remains.
    EXPECT_TRUE(bg->Data()[1].Positions.empty());
    EXPECT_TRUE(Logged("row 1: Positions is text"));
}

class TitleConfListTest : public TableFixture {
protected:
    void TearDown() override {
        // The list outlives a test, so it is dropped here to keep these rows out of whatever runs
        // next.
        TitleConfList::Forget();
        TableFixture::TearDown();
    }
};

TEST_F(TitleConfListTest, ReadOnceAndRowsByTitle) {
    // Another test in the same process may already have caused the one read, so the cache is
    // emptied before the file is written.
    TitleConfList::Forget();
    // Titles are used directly as row numbers; the empty row 0 makes title 1 land on -400 and
    // title 2 on -380.
    Write("Adv/Tbl/title_conf.json", R"({"data":[{},{"Ch1X":-400,"Ch2X":0,"Ch3X":400},{"Ch1X":-380}]})");
    auto conf = TitleConfList::Instance();
    ASSERT_EQ(conf->Count(), 3);
    EXPECT_EQ(conf->At(1).Ch1X, -400);
    EXPECT_EQ(conf->At(1).Ch3X, 400);
    EXPECT_EQ(conf->At(2).Ch1X, -380);
    EXPECT_EQ(conf->At(2).Ch2X, 0);
    // Read once per run: a later change of the file is not seen.
    Write("Adv/Tbl/title_conf.json", R"({"data":[]})");
    // Still three rows, although the file now has none.
    EXPECT_EQ(TitleConfList::Instance()->Count(), 3);
    // A title without a row gets offsets 0.
    const TitleConf& none = TitleConfList::Instance()->At(5);
    // Title 5 lies past the last row, 2, and gets a default row plus a log line instead of an
    // error.
    EXPECT_EQ(none.Ch1X + none.Ch2X + none.Ch3X, 0);
    EXPECT_TRUE(Logged("no row for title 5"));
}

// A failed read counts as the one read too: the file written afterwards is not picked up, and the
// list stays empty until Forget.
TEST_F(TitleConfListTest, MissingFileGivesAnEmptyListForTheRun) {
    TitleConfList::Forget();
    EXPECT_EQ(TitleConfList::Instance()->Count(), 0);
    Write("Adv/Tbl/title_conf.json", R"({"data":[{"Ch1X":1}]})");
    EXPECT_EQ(TitleConfList::Instance()->Count(), 0);
}
