// The examine markers on the real stage: markers on the current
// background's look points, the label side, the spatial cursor and its
// orders, the reports of a marker, the back item and the notebook shortcut,
// the pointer and the name plate, and the fades.
#include "adv/screens/item/ItemScreensFixture.h"

#include "adv/engine/screens_api/SelectKind.h"
#include "platform/skeleton/SkeletonPlayer.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace Adv {
namespace {

using platform::KeyCode;

TEST(LookOrderTest, TruncatedDifferencesOrderTheMarkers) {
    using P = LookCtrl::IndexedPos;
    EXPECT_EQ(LookCtrl::CompareLeftToRight(P{0, 100.0f}, P{1, 100.7f}), 0);
    EXPECT_EQ(LookCtrl::CompareLeftToRight(P{0, 100.2f}, P{1, 100.9f}), 0);
    EXPECT_LT(LookCtrl::CompareLeftToRight(P{0, 100.0f}, P{1, 101.0f}), 0);
    EXPECT_LT(LookCtrl::CompareTopToBottom(P{0, 300.0f}, P{1, -200.0f}), 0);
    EXPECT_GT(LookCtrl::CompareTopToBottom(P{0, -200.0f}, P{1, 300.0f}), 0);
    // Neighbours wrap at both ends; an index not in the order stays.
    const std::vector<int> order = {2, 0, 1};
    EXPECT_EQ(LookCtrl::Previous(order, 2), 1);
    EXPECT_EQ(LookCtrl::Next(order, 1), 2);
    EXPECT_EQ(LookCtrl::Next(order, 0), 1);
    EXPECT_EQ(LookCtrl::Previous(order, 7), 7);
    EXPECT_EQ(LookCtrl::Next({}, -1), -1);
}

class LookCtrlTest : public ItemScreensTest {
protected:
    void SetUp() override {
        ItemScreensTest::SetUp();
        game->saveDRB = 1; // background 1 and its look points
    }
    LookCtrl* Look(int n = 0) { return dynamic_cast<LookCtrl*>(Screen(n)); }
    // Markers on look points 0..5 of background 1 at addresses 100, 110, ...
    std::vector<Item> Markers(int count = 6) {
        static const char* const names[] = {"窓", "机", "本棚", "床の染み", "時計", "絵画"};
        std::vector<Item> items;
        for (int i = 0; i < count; ++i) items.push_back({names[i], 100 + 10 * i, i, 0});
        return items;
    }
    static platform::SceneObject* Part(const SelectItem& item, const char* name) { return item.Obj->FindChild(name); }
    static bool LabelShown(const SelectItem& item) {
        return Part(item, "Plate")->activeSelf() && Part(item, "Text")->activeSelf();
    }
};

TEST_F(LookCtrlTest, MarkersStandOnTheLookPointsWithTheirLabelSide) {
    Open(SelectKind::LOOK, 0, Markers());
    LookCtrl* look = Look();
    ASSERT_TRUE(look);
    EXPECT_EQ(stage->GuideMode(), "Look");
    ASSERT_EQ(look->Items().size(), 6u);
    struct Case {
        int index;
        platform::Vec2 at; // anchored: (X - 960, 540 - Y)
        bool left;
    } cases[] = {
        {0, {-560, 240}, false}, {1, {40, 20}, false},   {2, {640, 140}, true},
        {3, {-260, -260}, false}, {4, {540, -160}, true}, {5, {539, 340}, false},
    };
    for (const Case& c : cases) {
        const SelectItem& item = look->Items()[static_cast<size_t>(c.index)];
        EXPECT_EQ(Anchored(item.Obj).x, c.at.x) << c.index;
        EXPECT_EQ(Anchored(item.Obj).y, c.at.y) << c.index;
        auto* text = platform::RectTransform::Of(Part(item, "Text"));
        auto* label = Part(item, "Text")->GetComponent<platform::Text>();
        EXPECT_EQ(text->offsetMin().x < 0, c.left) << c.index;
        EXPECT_EQ(label->alignment(),
                  c.left ? platform::TextAnchor::UpperRight : platform::TextAnchor::UpperLeft) << c.index;
        EXPECT_EQ(Anchored(Part(item, "Plate")).x < 0, c.left) << c.index;
        EXPECT_EQ(Part(item, "Plate")->localScale().x < 0, c.left) << c.index;
        EXPECT_EQ(Part(item, "Obj")->localScale().x < 0, c.left) << c.index;
        EXPECT_EQ(label->text(), Markers()[static_cast<size_t>(c.index)].name);
    }
    // Left to right: 窓 (-560), 床の染み (-260), 机 (40), 絵画 (539), 時計 (540),
    // 本棚 (640); top to bottom: 絵画, 窓, 本棚, 机, 時計, 床の染み.
    EXPECT_EQ(look->XList(), (std::vector<int>{0, 3, 1, 5, 4, 2}));
    EXPECT_EQ(look->YList(), (std::vector<int>{5, 0, 2, 1, 4, 3}));
    UntilEnabled(0);
    Shot("look_markers");
    Key(KeyCode::LeftArrow); // from 窓, the leftmost, to 本棚, the rightmost
    Shot("look_markers_left_label");

    // The same screen reused on another background: each marker takes the
    // side its new point asks for.
    game->saveDRB = 2;
    Open(SelectKind::LOOK, 0, {{"扉", 200, 0, 0}, {"棚", 210, 1, 0}});
    ASSERT_EQ(Look(), look);
    const SelectItem& door = look->Items()[0];  // x 1700: left
    const SelectItem& shelf = look->Items()[1]; // x 200: back to the right
    EXPECT_LT(Anchored(Part(door, "Plate")).x, 0);
    EXPECT_LT(Part(door, "Obj")->localScale().x, 0);
    EXPECT_GT(Anchored(Part(shelf, "Plate")).x, 0);
    EXPECT_GT(Part(shelf, "Obj")->localScale().x, 0);
    EXPECT_GT(platform::RectTransform::Of(Part(shelf, "Text"))->offsetMin().x, 0);
    EXPECT_FALSE(look->itemSelect[2]->activeSelf()); // the other markers are put away
}

TEST_F(LookCtrlTest, KeysMoveSpatiallyAndWrap) {
    Open(SelectKind::LOOK, 0, Markers());
    UntilEnabled(0);
    LookCtrl* look = Look();
    EXPECT_EQ(look->Cursor(), 0);
    EXPECT_TRUE(LabelShown(look->Items()[0]));
    EXPECT_FALSE(LabelShown(look->Items()[1]));
    struct Step {
        KeyCode key;
        int cursor;
    } steps[] = {
        {KeyCode::LeftArrow, 2},  // leftmost wraps to the rightmost
        {KeyCode::RightArrow, 0}, // and back
        {KeyCode::RightArrow, 3}, {KeyCode::UpArrow, 4}, {KeyCode::UpArrow, 1},
        {KeyCode::UpArrow, 2},    {KeyCode::UpArrow, 0}, {KeyCode::UpArrow, 5},
        {KeyCode::UpArrow, 3},    // the topmost wraps to the bottommost
        {KeyCode::DownArrow, 5},  // and back
    };
    for (const Step& s : steps) {
        Key(s.key);
        EXPECT_EQ(look->Cursor(), s.cursor);
        for (int i = 0; i < 6; ++i) EXPECT_EQ(LabelShown(look->Items()[static_cast<size_t>(i)]), i == s.cursor);
    }
    // The current marker is drawn above the others.
    platform::SceneObject* holder = look->Items()[5].Obj->parent();
    EXPECT_EQ(holder->GetSiblingIndex(), static_cast<int>(holder->parent()->childCount()) - 1);
    EXPECT_EQ(results(), 0u);
}

TEST_F(LookCtrlTest, ReportsAfterTheFadeOut) {
    struct Case {
        const char* what;
        std::vector<Item> items;
        KeyCode key;
        Report want;
    } cases[] = {
        {"marker", Markers(3), KeyCode::Return, {"result", 19, 100, 1, 0, 0}},
        {"back", {{"窓", 100, 0, 0}, {"戻る", 900, 255, 0}}, KeyCode::Escape, {"result", 19, 900, 0, 0, 0}},
        {"notebook", {{"窓", 100, 0, 0}, {"手帳", 800, 252, 0}}, KeyCode::R, {"result", 19, 800, 1, -1, 0}},
        {"notebook as back", {{"窓", 100, 0, 0}, {"手帳", 800, 252, 1}}, KeyCode::R, {"result", 19, 800, 0, -1, 0}},
    };
    for (const Case& c : cases) {
        stage->Selection().ClearSelect();
        Open(SelectKind::LOOK, 0, c.items);
        SelectCtrl* s = Screen(0);
        ASSERT_TRUE(s) << c.what;
        UntilEnabled(0);
        s->Clear();
        for (const Item& it : c.items) s->SetItem(it.name, it.addr, it.no, it.key, 0, 0);
        std::vector<Report> got;
        s->StartSelect([&](int k, int ptr, int param, int cur) { got.push_back({"result", k, ptr, param, cur, frame}); },
                       [&](int k, int param) { got.push_back({"end", k, 0, param, 0, frame}); }, -1, false);
        UntilEnabled(0);
        Key(c.key);
        for (int i = 0; i < 60 && got.size() < 2; ++i) Frame();
        ASSERT_EQ(got.size(), 2u) << c.what;
        EXPECT_EQ(got[0].what, "end");
        EXPECT_EQ(got[0].param, c.want.param) << c.what;
        Report want = c.want;
        want.frame = got[1].frame;
        EXPECT_EQ(got[1], want) << c.what;
        // 1/6 s of fading, the frame before it and the one after.
        EXPECT_GE(got[1].frame - got[0].frame, 11) << c.what;
        EXPECT_LE(got[1].frame - got[0].frame, 13) << c.what;
        EXPECT_FLOAT_EQ(Alpha(s), 0.0f);
        // Choosing the notebook hides the current marker's label first.
        EXPECT_EQ(LabelShown(s->Items()[0]), c.want.cur == 0) << c.what;
    }
}

// Input switched on again while the back item is being reported (as the
// host does when the system menu lets go mid-fade): B is not taken twice.
TEST_F(LookCtrlTest, BackIsReportedOnceWhenInputComesBackDuringTheFade) {
    std::vector<Item> items = Markers(2);
    items.push_back({"戻る", 900, 255, 0});
    Open(SelectKind::LOOK, 0, items);
    SelectCtrl* s = Screen(0);
    ASSERT_TRUE(s);
    UntilEnabled(0);
    s->Clear();
    for (const Item& it : items) s->SetItem(it.name, it.addr, it.no, it.key, 0, 0);
    std::vector<Report> got;
    s->StartSelect([&](int k, int ptr, int param, int cur) { got.push_back({"result", k, ptr, param, cur, frame}); },
                   [&](int k, int param) { got.push_back({"end", k, 0, param, 0, frame}); }, -1, false);
    UntilEnabled(0);
    Key(KeyCode::Escape);
    ASSERT_EQ(got.size(), 1u);
    s->SetIsEnabled(true);
    Key(KeyCode::Escape);
    Tap(960 + 780, 540 - 470);
    Frames(60);
    ASSERT_EQ(got.size(), 2u);
    EXPECT_EQ(got[1].ptr, 900);
    EXPECT_EQ(got[1].param, 0);
}

// The screen's own back button (top right): shown only with a back item,
// and a tap on it does what B does.
TEST_F(LookCtrlTest, TheBackButtonTakesTheBackItemByATap) {
    std::vector<Item> items = Markers(2);
    items.push_back({"戻る", 900, 255, 0});
    Open(SelectKind::LOOK, 0, items);
    ASSERT_TRUE(Look() && Look()->buttonBack);
    UntilEnabled(0);
    EXPECT_TRUE(Look()->buttonBack->activeSelf());
    Frames(5);
    Shot("look_back");
    Tap(960 + 780, 540 - 470);
    UntilResult();
    EXPECT_EQ(LastResult(), (Report{"result", SelectKind::LOOK, 900, 0, 0, LastResult().frame}));
}

TEST_F(LookCtrlTest, WithoutBackOrNotebookBAndRDoNothing) {
    Open(SelectKind::LOOK, 0, Markers(2));
    UntilEnabled(0);
    EXPECT_FALSE(Look()->buttonM->activeSelf());
    EXPECT_FALSE(Look()->buttonBack->activeSelf());
    Tap(960 + 780, 540 - 470);
    Key(KeyCode::Escape);
    Key(KeyCode::R);
    Key(KeyCode::L);
    Frames(20);
    EXPECT_EQ(results(), 0u);
    EXPECT_TRUE(Look()->IsEnabled());
}

TEST_F(LookCtrlTest, NotebookMarkAnimatesOnlyWhileTheNotebookIsUsable) {
    for (int flag : {0, 1}) {
        stage->Selection().ClearSelect();
        game->uflag[290] = flag;
        Open(SelectKind::LOOK, 0, {{"窓", 100, 0, 0}, {"手帳", 800, 252, 0}});
        UntilEnabled(0);
        LookCtrl* look = Look();
        EXPECT_TRUE(look->buttonM->activeSelf());
        EXPECT_EQ(look->markM->activeSelf(), flag != 0);
        auto* player = look->markM->GetComponent<platform::SkeletonPlayer>();
        ASSERT_TRUE(player);
        EXPECT_EQ(player->state()->Current() != nullptr, flag != 0);
        if (flag) Shot("look_notebook_button");
    }
    // A click on the notebook button chooses it.
    Tap(960 + 820, 540 + 420);
    UntilResult(1);
    EXPECT_EQ(LastResult().ptr, 800);
    EXPECT_EQ(LastResult().cur, -1);
}

TEST_F(LookCtrlTest, PointerMovesTheLabelAndDecides) {
    Open(SelectKind::LOOK, 0, Markers());
    UntilEnabled(0);
    LookCtrl* look = Look();
    // Hovering over 机 (layout 1000, 520) shows its label and hides 窓's.
    Hover(1000, 520);
    EXPECT_EQ(look->Cursor(), 1);
    EXPECT_TRUE(LabelShown(look->Items()[1]));
    EXPECT_FALSE(LabelShown(look->Items()[0]));
    // Where 窓's label was (right of 400, 300), nothing answers now.
    Tap(400 + 236, 300);
    Frames(20);
    EXPECT_EQ(results(), 0u);
    // 机's own plate decides it.
    Tap(1000 + 236, 520);
    UntilResult(1);
    EXPECT_EQ(LastResult(), (Report{"result", 19, 110, 1, 1, LastResult().frame}));
}

TEST_F(LookCtrlTest, PlateTapWhileFadingOutDoesNothing) {
    Open(SelectKind::LOOK, 0, Markers(2));
    UntilEnabled(0);
    Key(KeyCode::Return);
    Tap(400 + 236, 300);
    UntilResult(1);
    Frames(20);
    EXPECT_EQ(results(), 1u);
    EXPECT_EQ(LastResult().ptr, 100);
}

TEST_F(LookCtrlTest, MarkersBeyondNineOrWithoutALookPointAreLeftOut) {
    std::vector<Item> items = {{"戻る", 900, 255, 0}, {"手帳", 800, 252, 0}, {"無い場所", 50, 17, 0}};
    for (int i = 0; i < 11; ++i) items.push_back({"印" + std::to_string(i), 100 + i, i % 6, 0});
    Open(SelectKind::LOOK, 0, items);
    LookCtrl* look = Look();
    ASSERT_TRUE(look);
    EXPECT_EQ(look->Items().size(), 9u);
    EXPECT_EQ(look->Items()[0].Name, "印0");
    EXPECT_EQ(look->Items()[8].Name, "印8");
    EXPECT_TRUE(look->IsEnabledCancel());
    EXPECT_TRUE(look->NotebookItem().has_value());
    EXPECT_TRUE(Logged("has no look point 17"));
    UntilEnabled(0);
}

} // namespace
} // namespace Adv
