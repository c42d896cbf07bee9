// The music room from its template with the game's table and the demo
// music: the first opening, the two-column cursor, choosing a track, the
// silence of the room, and leaving with the music playing.
#include "PassFixture.h"

#include "frontend/pass/MusicItems.h"
#include "frontend/pass/MusicListCtrl.h"
#include "frontend/pass/MusicListItem.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Text.h"

namespace passtest {
namespace {

using platform::KeyCode;

// Open leaves the recorded sounds alone, so a test can also check that entering the room made
// none. Like the gallery's tests, these collect closing results with their frame.
class MusicRoomTest : public PassTest {
protected:
    // The wait ends on the callback and not on the pointer, so a failed creation returns null
    // instead of using up the whole wait.
    MusicListCtrl* Make(const std::vector<MusicItem>& table = MusicItems::Data()) {
        MusicListCtrl* made = nullptr;
        bool called = false;
        MusicListCtrl::Create(MakeCanvas(), table, MusicListType::NORMAL, [&](MusicListCtrl* l) {
            made = l;
            called = true;
        });
        Until([&] { return called; });
        return made;
    }
    // Starting the room also starts its music, so what a test sees afterwards depends on the music
    // that was playing before Open.
    MusicListCtrl* Open(const std::vector<MusicItem>& table = MusicItems::Data()) {
        MusicListCtrl* m = Make(table);
        if (!m) return nullptr;
        m->StartMenu([this](int v) { ends.push_back({v, frame}); });
        Until([m] { return m->IsEnabled(); });
        return m;
    }
    static platform::Vec2 At(MusicListCtrl* m, int i) {
        return platform::RectTransform::Of(m->buttonList[static_cast<size_t>(i)]->gameObject())->anchoredPosition();
    }
    static platform::Vec2 MarkAt(MusicListCtrl* m) { return platform::RectTransform::Of(m->mark.Get())->anchoredPosition(); }
    // The mark fades through the alpha of its text colour, so the fixture's Alpha, which reads a
    // canvas group, does not fit here.
    static float MarkAlpha(MusicListCtrl* m) { return m->mark->GetComponentInChildren<platform::Text>(true)->color().a; }
    static std::string Label(MusicListCtrl* m, int i) {
        return m->buttonList[static_cast<size_t>(i)]->GetComponent<MusicListItem>()->Title->text();
    }
    // The frame is kept with the value to check that the result follows the fade-out by one frame.
    struct End {
        int value, frame;
    };
    std::vector<End> ends;
};

// The size counts bytes, which equal characters in these plain labels; the space in "No. 1" makes
// it as long as "No.10". Numbers start at 1, so entry i carries music i + 1, which the other tests
// rely on.
TEST_F(MusicRoomTest, TheTableLabelsAreFiveCharactersAndEveryEntryPlays) {
    ASSERT_EQ(MusicItems::Data().size(), 12u);
    for (size_t i = 0; i < 12; ++i) {
        const MusicItem& row = MusicItems::Data()[i];
        EXPECT_EQ(row.Title.size(), 5u) << row.Title;
        EXPECT_EQ(row.No, static_cast<int>(i) + 1);
        EXPECT_FALSE(row.IsVoice);
        EXPECT_EQ(row.Description, row.Title);
    }
    EXPECT_EQ(MusicItems::Data()[0].Title, "No. 1");
    EXPECT_EQ(MusicItems::Data()[9].Title, "No.10");
    EXPECT_EQ(MusicItems::Data4()[0].Description, "さてと…");
}

// The first opening plays entry 0; music 1 already playing (the title's)
// goes on without a restart.
TEST_F(MusicRoomTest, TheFirstOpeningPlaysTheFirstEntry) {
    for (bool titleMusic : {false, true}) {
        SCOPED_TRACE(titleMusic);
        // Stops what the previous pass left playing, so the first pass starts in silence and the
        // second with a fresh start of music 1.
        Common::SoundSystemManager::instance().StopBGM();
        double before = 0;
        if (titleMusic) {
            Common::SoundSystemManager::instance().PlayBGM(1);
            // Half a second at 60 frames a second, enough for the playing time to pass 0.3.
            Frames(30);
            before = Music()->time();
            ASSERT_GT(before, 0.3);
        }
        MusicListCtrl* m = Open();
        ASSERT_TRUE(m && m->IsEnabled());
        EXPECT_EQ(Common::SoundSystemManager::instance().PlayingBgmNo(), 1);
        EXPECT_TRUE(Music()->isPlaying());
        if (titleMusic) {
            EXPECT_GT(Music()->time(), before) << "no restart";
        }
        EXPECT_EQ(m->curBGMNo, 1);
        EXPECT_EQ(m->message->text(), "No. 1再生中...");
        // The mark stands 40 to the left of the playing entry, at the same height.
        EXPECT_EQ(MarkAt(m), (platform::Vec2{At(m, 0).x - 40, At(m, 0).y}));
        EXPECT_EQ(m->Cursor(), 0);
        EXPECT_EQ(platform::RectTransform::Of(m->imageCursor->gameObject())->anchoredPosition(), At(m, 0));
        // The entry under the cursor is white and the others are grey.
        EXPECT_EQ(m->buttonList[0]->GetComponent<MusicListItem>()->Title->color(), (platform::Color{1, 1, 1, 1}));
        EXPECT_EQ(m->buttonList[1]->GetComponent<MusicListItem>()->Title->color(),
                  (platform::Color{0.5f, 0.5f, 0.5f, 1}));
        // The room is removed with its canvas, so the next pass opens a new one and not a resumed
        // one.
        platform::SceneObject::Destroy(m->gameObject()->parent());
        Frame();
    }
}

// Entries run in pairs, even ones on the left. With 12 entries, up from 0 wraps to 10 and down
// from 11 to 1. With 11, entry 10 is alone in the last row: up from 1 and down from 9 both land on
// it, and left or right from it stays there.
TEST_F(MusicRoomTest, TheCursorMovesOverTwoColumnsWithTheLastRowHalfFull) {
    struct Step {
        size_t count;
        int from;
        KeyCode key;
        int to;
    } steps[] = {
        {12, 0, KeyCode::UpArrow, 10},    {12, 11, KeyCode::DownArrow, 1}, {12, 4, KeyCode::LeftArrow, 5},
        {12, 5, KeyCode::RightArrow, 4},  {12, 2, KeyCode::DownArrow, 4},  {11, 9, KeyCode::DownArrow, 10},
        {11, 10, KeyCode::LeftArrow, 10}, {11, 10, KeyCode::RightArrow, 10}, {11, 1, KeyCode::UpArrow, 10},
        {11, 10, KeyCode::DownArrow, 0},
    };
    std::vector<MusicItem> eleven(MusicItems::Data().begin(), MusicItems::Data().begin() + 11);
    MusicListCtrl* rooms[2] = {Open(), nullptr};
    ASSERT_TRUE(rooms[0]);
    // Both rooms exist at the same time, so the first must stop taking input or it would react to
    // keys meant for the second.
    rooms[0]->SetIsEnabled(false);
    rooms[1] = Open(eleven);
    ASSERT_TRUE(rooms[1]);
    for (const Step& s : steps) {
        MusicListCtrl* m = rooms[s.count == 12 ? 0 : 1];
        m->SetIsEnabled(false);
        m->SetCursor(s.from);
        // Placing the cursor may start a scroll. Its tweens have to end before input is switched
        // on by hand, so that the key meets a list at rest.
        ASSERT_TRUE(Until([m] { return platform::Tween::Count(m->gameObject()) == 0; }));
        m->SetIsEnabled(true);
        Key(s.key);
        EXPECT_EQ(m->Cursor(), s.to) << s.count << " entries, from " << s.from;
        // The key may scroll the list as well, which holds input back; the room is switched off
        // again only after that.
        ASSERT_TRUE(Until([m] { return m->IsEnabled(); }));
        m->SetIsEnabled(false);
    }
}

TEST_F(MusicRoomTest, ChoosingSwitchesTheMusicAtOnceAndTheSameChoiceChangesNothing) {
    MusicListCtrl* m = Open();
    ASSERT_TRUE(m);
    // Lets the mark's first fade-in of 0.5 s, 30 frames, finish, so that a new fade can be told
    // from the old one.
    Frames(40);
    ASSERT_EQ(MarkAlpha(m), 1.0f);
    // One step down in two columns leads from entry 0 to entry 2, which carries music 3.
    Key(KeyCode::DownArrow);
    Key(KeyCode::Return);
    EXPECT_EQ(Common::SoundSystemManager::instance().PlayingBgmNo(), 3) << "at once, without a fade";
    EXPECT_EQ(m->message->text(), "No. 3再生中...");
    EXPECT_EQ(MarkAt(m), (platform::Vec2{At(m, 2).x - 40, At(m, 2).y}));
    EXPECT_LT(MarkAlpha(m), 0.2f);
    // Together with the frames of the key press this is about 15 of the fade's 30, hence an alpha
    // near one half.
    Frames(14);
    EXPECT_NEAR(MarkAlpha(m), 0.5f, 0.1f) << "the mark fades in over 0.5 s";
    Frames(30);
    EXPECT_EQ(MarkAlpha(m), 1.0f);
    const double playing = Music()->time();
    Key(KeyCode::Return);
    // A repeated start would show twice: the mark would drop to a low alpha and the playing time
    // would fall back.
    EXPECT_EQ(MarkAlpha(m), 1.0f) << "the same entry again changes nothing";
    EXPECT_GT(Music()->time(), playing);
    // A click chooses too; a hover only moves the cursor.
    HoverObject(m->buttonList[5]->gameObject());
    EXPECT_EQ(m->Cursor(), 5);
    // The hover moved the cursor to entry 5, yet the music chosen before plays on.
    EXPECT_EQ(Common::SoundSystemManager::instance().PlayingBgmNo(), 3);
    TapObject(m->buttonList[1]->gameObject());
    EXPECT_EQ(m->Cursor(), 1);
    EXPECT_EQ(Common::SoundSystemManager::instance().PlayingBgmNo(), 2);
    EXPECT_EQ(m->message->text(), "No. 2再生中...");
}

TEST_F(MusicRoomTest, TheRoomIsSilentAndLeavesTheMusicPlayingForTheNextVisit) {
    MusicListCtrl* m = Open();
    ASSERT_TRUE(m);
    EXPECT_EQ(TakeSE(), 0);
    // The keys lead from 0 over 1 to 3 and choose it, with every step checked for silence.
    for (KeyCode k : {KeyCode::RightArrow, KeyCode::DownArrow, KeyCode::Return}) {
        Key(k);
        EXPECT_EQ(TakeSE(), 0);
        // A step may scroll the list, and a key pressed while input is off would be lost.
        ASSERT_TRUE(Until([m] { return m->IsEnabled(); }));
    }
    EXPECT_EQ(m->Cursor(), 3);
    EXPECT_EQ(Common::SoundSystemManager::instance().PlayingBgmNo(), 4) << "no music 4 in the demo: only recorded";
    HoverObject(m->buttonList[2]->gameObject());
    EXPECT_EQ(TakeSE(), 0);
    TapObject(m->buttonList[2]->gameObject());
    EXPECT_EQ(TakeSE(), 0);
    EXPECT_EQ(Common::SoundSystemManager::instance().PlayingBgmNo(), 3);
    // Moves the cursor from 2 to 0 without choosing, so that the return to 2 below can only come
    // from the music chosen last.
    Key(KeyCode::UpArrow);
    Key(KeyCode::Escape);
    EXPECT_EQ(TakeSE(), 0);
    // Same measurement as in the gallery: the first frame with alpha 0 is noted, and the callback
    // is due one frame later.
    int zeroAt = -1;
    while (ends.empty() && frame < 10000) {
        if (zeroAt < 0 && Alpha(m) == 0.0f) zeroAt = frame;
        Frame();
    }
    ASSERT_EQ(ends.size(), 1u);
    EXPECT_EQ(ends[0].value, 0);
    EXPECT_EQ(ends[0].frame, zeroAt + 1);
    EXPECT_TRUE(Music()->isPlaying()) << "closing leaves the music on";
    EXPECT_FALSE(Common::SoundSystemManager::instance().IsFadingOut());
    const double playing = Music()->time();
    m->Resume([this](int v) { ends.push_back({v, frame}); });
    // Checked right after Resume, before the fade-in: the cursor is set at once.
    EXPECT_EQ(m->Cursor(), 2) << "back on the music last chosen";
    ASSERT_TRUE(Until([m] { return m->IsEnabled(); }));
    EXPECT_GT(Music()->time(), playing) << "and it was not restarted";
    EXPECT_EQ(m->message->text(), "No. 3再生中...");
}

TEST_F(MusicRoomTest, TheCursorEntryScrollsIntoViewWithInputOffMeanwhile) {
    MusicListCtrl* m = Open();
    ASSERT_TRUE(m);
    ASSERT_GT(m->GetUnit(), 0) << "six rows do not fit";
    EXPECT_EQ(m->ScrollPosition(), 1.0f);
    // Whether an entry lies wholly inside the view at the scroll position.
    auto inView = [m](int i) {
        // Positions inside the list fall downwards from 0. Scroll position 1 puts the view's upper
        // edge at 0 and position 0 puts it at minus GetUnit; with a unit of 100, position 0.25
        // gives -75. An entry reaches 42 above and below its centre, and half a unit is allowed
        // for rounding.
        const float top = -(1.0f - m->ScrollPosition()) * m->GetUnit();
        const float y = At(m, i).y;
        return y + 42 <= top + 0.5f && y - 42 >= top - m->ViewHeight() - 0.5f;
    };
    EXPECT_FALSE(inView(10));
    // From the top row this wraps to entry 10 in the last row, outside the view, so the list has
    // to scroll and input goes off.
    Key(KeyCode::UpArrow);
    EXPECT_EQ(m->Cursor(), 10);
    EXPECT_FALSE(m->IsEnabled());
    ASSERT_TRUE(Until([m] { return m->IsEnabled(); }));
    EXPECT_TRUE(inView(10));
    Key(KeyCode::DownArrow);
    EXPECT_FALSE(m->IsEnabled());
    ASSERT_TRUE(Until([m] { return m->IsEnabled(); }));
    EXPECT_EQ(m->Cursor(), 0);
    EXPECT_TRUE(inView(0));
}

TEST_F(MusicRoomTest, AnEmptyTableAnswersOnlyTheBackKey) {
    // The braces give an empty table, so the first opening has no entry to play and the music
    // number stays at -1.
    MusicListCtrl* m = Open({});
    ASSERT_TRUE(m && m->IsEnabled());
    EXPECT_EQ(Common::SoundSystemManager::instance().PlayingBgmNo(), -1);
    for (KeyCode k : {KeyCode::DownArrow, KeyCode::RightArrow, KeyCode::Return}) Key(k);
    EXPECT_TRUE(m->IsEnabled());
    Key(KeyCode::Escape);
    ASSERT_TRUE(Until([&] { return !ends.empty(); }));
}

} // namespace
} // namespace passtest
