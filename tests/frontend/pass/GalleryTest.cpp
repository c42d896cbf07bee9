// The gallery from its template with the game's table and pictures:
// entries unlocked by the stored words, the neighbour tables of the grid,
// locked entries, the scroll that follows the cursor, the viewer opening
// and closing, and leaving and coming back.
#include "PassFixture.h"

#include "adv/stage/RenderTextureSpine.h"
#include "common/dialog/LoadingView.h"
#include "common/prefs/PrefKey.h"
#include "frontend/pass/GalleryImageCtrl.h"
#include "frontend/pass/GalleryItems.h"
#include "frontend/pass/GalleryListCtrl.h"
#include "frontend/pass/GalleryListItem.h"
#include "platform/input/Input.h"
#include "platform/render/Sprite.h"
#include "platform/render/Texture.h"
#include "platform/resources/Resources.h"
#include "platform/ui/Image.h"
#include "platform/ui/RawImage.h"
#include "platform/ui/Text.h"

namespace passtest {
namespace {

using platform::KeyCode;

// Make waits only until the list is built, while Open also starts it, waits until it takes input
// and throws away the sounds heard so far. Tests that need to see the build or the start itself
// use Make or call Create directly.
class GalleryTest : public PassTest {
protected:
    // Creation answers through a callback some frames later. The separate flag ends the wait even
    // when the answer is a null list, so callers check the pointer before they use it. The
    // callback writes to locals of this method and therefore has to run before it returns.
    GalleryListCtrl* Make(const std::vector<GalleryItem>& table = GalleryItems::Data()) {
        GalleryListCtrl* made = nullptr;
        bool called = false;
        GalleryListCtrl::Create(MakeCanvas(), table, GalleryListType::NORMAL, [&](GalleryListCtrl* l) {
            made = l;
            called = true;
        });
        Until([&] { return called; });
        return made;
    }
    // The sounds are drained last, so the first TakeSE of a test reports only what the test itself
    // caused. The result is null if the list could not be made.
    GalleryListCtrl* Open() {
        GalleryListCtrl* g = Make();
        if (!g) return nullptr;
        g->StartMenu([this](int v) { ends.push_back({v, frame}); });
        Until([g] { return g->IsEnabled(); });
        TakeSE();
        return g;
    }
    // The index is not checked: it has to be below the size of buttonList.
    static GalleryListItem* Entry(GalleryListCtrl* g, int i) {
        return g->buttonList[static_cast<size_t>(i)]->GetComponent<GalleryListItem>();
    }
    // The tests store the word before they build the list, so that the entries find it when they
    // are set up.
    static void SetWord(int value) { Common::PlayerPrefsWrapper::SetInt(Common::PrefKey::GalleryKey(0, 0), value); }
    // No overlay instance counts as not busy.
    bool Busy() {
        Common::LoadingView* v = Common::LoadingView::Instance();
        return v && v->Visible();
    }
    // What the closing callback received and the frame it came in, which lets a test compare that
    // frame with the one where the fade-out reached zero.
    struct End {
        int value, frame;
    };
    // A member rather than a local of Open, because the callback runs long after Open has
    // returned.
    std::vector<End> ends;
};

// Each case starts from empty preferences, builds a whole gallery and compares every entry with
// one bit of the expected mask. Of -1, which has all bits set, the 14 entries see the low 14 bits,
// 16383. 1 << 20 sets only bit 20, past the last entry's bit 13, so nothing opens.
TEST_F(GalleryTest, EntriesShowTheirPicturesOnlyWithTheirUnlockBit) {
    struct Case {
        const char* what;
        int store; // 0 nothing, 1 an int, 2 a text under the key
        int word;
        int unlocked; // bit mask over the 14 entries
    } cases[] = {
        {"no word stored", 0, 0, 0},
        {"bit 0", 1, 1, 1},
        {"bits 0 to 13", 1, 16383, 16383},
        {"every bit, as the flag 9999 stores", 1, -1, 16383},
        {"bits above the table only", 1, 1 << 20, 0},
        {"a text where a number belongs", 2, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Without this the word or text of the previous case would still be stored and decide the
        // result of this one.
        Common::PlayerPrefsWrapper::DeleteAll();
        if (c.store == 1) SetWord(c.word);
        // The key is meant for a number. Text under it has to count like no word at all, with
        // every entry locked.
        if (c.store == 2) Common::PlayerPrefsWrapper::SetString(Common::PrefKey::GalleryKey(0, 0), "many");
        GalleryListCtrl* g = Make();
        ASSERT_NE(g, nullptr);
        ASSERT_EQ(g->buttonList.size(), 14u);
        // 14 entries in 4 columns fill three rows and leave two entries for a fourth.
        EXPECT_EQ(g->rows, 4);
        for (int i = 0; i < 14; ++i) {
            GalleryListItem* e = Entry(g, i);
            // Entry i belongs to bit i: with the mask 1, entry 0 gives 1 and is open, while entry
            // 1 gives 0 and is locked.
            const bool open = (c.unlocked >> i) & 1;
            const GalleryItem& row = GalleryItems::Data()[static_cast<size_t>(i)];
            EXPECT_EQ(e->Status, open ? 1 : 0) << i;
            EXPECT_EQ(e->Name->text(), open ? row.Name : std::string("？？？？？？？？")) << i;
            // The table's thumbnail is expected on open entries only; for locked ones the status
            // and the masked name are checked.
            if (open) {
                EXPECT_EQ(e->Thumbnail->sprite(), platform::Resources::Load<platform::Sprite>(row.ThumbnailPath)) << i;
            }
            // Entry 13, for example, stands in column 1 of row 3.
            EXPECT_EQ(e->Column, i % 4);
            EXPECT_EQ(e->Row, i / 4);
        }
        // The list goes together with the canvas above it, and a frame passes before the next case
        // builds its own.
        platform::SceneObject::Destroy(g->gameObject()->parent());
        Frame();
    }
}

TEST_F(GalleryTest, BuildsFivePerFrameIntoAGridWithItsNeighbourTables) {
    // Make would return only after the build is complete, so Create is called directly and the
    // frames are stepped by hand.
    GalleryListCtrl::Create(MakeCanvas(), GalleryItems::Data(), GalleryListType::NORMAL, [](GalleryListCtrl*) {});
    GalleryListCtrl* g = nullptr;
    std::vector<size_t> perFrame;
    // The list is looked up in the scene after each frame because the callback would hand it over
    // too late to see the partial sizes. The limit of 20 frames turns a build that does not finish
    // into a failed check below instead of an endless loop.
    for (int i = 0; i < 20 && !(g && g->IsReady()); ++i) {
        Frame();
        g = platform::SceneManager::Instance().FindObjectOfType<GalleryListCtrl>(true);
        if (g) perFrame.push_back(g->buttonList.size());
    }
    ASSERT_TRUE(g && g->IsReady());
    EXPECT_EQ(perFrame.front(), 5u) << "the build pauses after five entries";
    EXPECT_EQ(g->Cursor(), 0);
    EXPECT_EQ(Alpha(g), 0.0f);
    EXPECT_FALSE(g->IsEnabled());
    // The index is the entry the cursor is on, the value the entry the key leads to. Vertical
    // moves wrap between the first and last row, and where the short last row has no such column
    // they go to its last entry: up from 2 and down from 10 both give 13. Horizontal moves stay in
    // their row: left from 0 gives 3, and 12 and 13 lead to each other.
    const std::vector<int> up{12, 13, 13, 13, 0, 1, 2, 3, 4, 5, 6, 7, 8, 9};
    const std::vector<int> down{4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 13, 13, 0, 1};
    const std::vector<int> left{3, 0, 1, 2, 7, 4, 5, 6, 11, 8, 9, 10, 13, 12};
    const std::vector<int> right{1, 2, 3, 0, 5, 6, 7, 4, 9, 10, 11, 8, 13, 12};
    EXPECT_EQ(g->cursorUpMat, up);
    EXPECT_EQ(g->cursorDownMat, down);
    EXPECT_EQ(g->cursorLeftMat, left);
    EXPECT_EQ(g->cursorRightMat, right);
    // Columns are 416 apart and rows 264, with y falling downwards: entry 5, in column 1 of row 1,
    // lies at -208, -396.
    for (int i = 0; i < 14; ++i)
        EXPECT_EQ(platform::RectTransform::Of(g->buttonList[static_cast<size_t>(i)].Get())->anchoredPosition(),
                  (platform::Vec2{-624.0f + 416.0f * (i % 4), -132.0f - 264.0f * (i / 4)}));
}

// The word 1 unlocks entry 0 alone, so the neighbour on its right is locked.
TEST_F(GalleryTest, ALockedEntryTakesTheCursorButOpensNothing) {
    SetWord(1);
    GalleryListCtrl* g = Open();
    ASSERT_TRUE(g && g->IsEnabled());
    Key(KeyCode::RightArrow);
    EXPECT_EQ(g->Cursor(), 1);
    EXPECT_EQ(TakeSE(), 3);
    EXPECT_EQ(Entry(g, 1)->Thumbnail->tint(), (platform::Color{1, 1, 1, 1})) << "the cursor entry in its own colours";
    EXPECT_NE(Entry(g, 0)->Thumbnail->tint(), (platform::Color{1, 1, 1, 1})) << "the others greyed";
    Key(KeyCode::Return);
    EXPECT_EQ(TakeSE(), 0) << "A on a locked entry is silent";
    // TakeSE gives the last sound only, so the 3 read next also shows that no decision sound
    // followed the pointer's enter.
    TapObject(g->buttonList[1].Get());
    EXPECT_EQ(TakeSE(), 3) << "only the pointer's enter sounds, not the click";
    EXPECT_TRUE(g->IsEnabled());
    // A hidden viewer and a picture number still at -1 together show that no opening was begun.
    EXPECT_EQ(Alpha(g->imageCtrl.Get()), 0.0f);
    EXPECT_EQ(g->curBGNo, -1);
}

TEST_F(GalleryTest, TheViewerShowsThePictureAfterTheBusyOverlayAndClosesOnce) {
    // Bit 3 opens entry 3 only, which one press to the left reaches from entry 0.
    SetWord(1 << 3);
    // Music is started first so that the end of the test can tell whether the viewer stopped,
    // changed or faded it.
    Common::SoundSystemManager::instance().PlayBGM(2);
    GalleryListCtrl* g = Open();
    ASSERT_TRUE(g);
    Key(KeyCode::LeftArrow); // wraps in the row to entry 3
    ASSERT_EQ(g->Cursor(), 3);
    TakeSE();
    GalleryImageCtrl* viewer = g->imageCtrl.Get();
    ASSERT_NE(viewer, nullptr);
    // The key is injected by hand with a single frame, so that the checks below see the state
    // right after the press, with the load still covered.
    platform::Input::InjectKey(KeyCode::Return, true);
    Frame();
    platform::Input::InjectKey(KeyCode::Return, false);
    EXPECT_EQ(TakeSE(), 1);
    EXPECT_FALSE(g->IsEnabled());
    EXPECT_TRUE(Busy()) << "the busy overlay covers the load";
    EXPECT_EQ(g->curBGNo, 3);
    int readyAt = -1, shownAt = -1;
    // Samples are taken before each frame: readyAt is the first frame without the overlay, shownAt
    // the first with the viewer's alpha above zero.
    for (int i = 0; i < 120 && !viewer->IsEnabled(); ++i) {
        if (readyAt < 0 && !Busy()) readyAt = frame;
        if (shownAt < 0 && Alpha(viewer) > 0) shownAt = frame;
        if (i == 3) Key(KeyCode::Escape); // ignored while it fades in
        Frame();
    }
    ASSERT_TRUE(viewer->IsEnabled());
    EXPECT_GE(readyAt, 0);
    // A fade-in that was not seen leaves shownAt at -1 and fails here as well, since readyAt is at
    // least 0.
    EXPECT_LT(readyAt, shownAt) << "the overlay goes before the fade-in";
    EXPECT_EQ(Alpha(viewer), 1.0f);
    ASSERT_TRUE(viewer->ImageObject->texture());
    EXPECT_EQ(viewer->ImageObject->texture()->width(), 1920);
    EXPECT_EQ(viewer->ImageObject->texture()->height(), 1080);
    EXPECT_EQ(viewer->Data.Path, "Bg/bg055");
    EXPECT_FALSE(g->IsEnabled());

    int ended = 0;
    // This replaces the callback set when the viewer was opened, so the test can count the
    // closings itself. The viewer has to be fully transparent by the time it reports.
    viewer->endCallback = [&](int v) {
        EXPECT_EQ(v, 0);
        EXPECT_EQ(Alpha(viewer), 0.0f);
        ++ended;
    };
    Key(KeyCode::Return);
    Key(KeyCode::Escape); // a second press while it fades out
    ASSERT_TRUE(Until([&] { return ended > 0; }));
    // The extra frames give a second report, caused by the second key, time to arrive and be
    // counted.
    Frames(20);
    EXPECT_EQ(ended, 1);
    EXPECT_EQ(TakeSE(), 0) << "the viewer closes silently";
    EXPECT_EQ(Common::SoundSystemManager::instance().PlayingBgmNo(), 2);
    EXPECT_FALSE(Common::SoundSystemManager::instance().IsFadingOut()) << "a still picture leaves the music alone";
}

// The end callback is left in place here, so closing the viewer has to bring the list's input
// back. Opening and closing are both done with the pointer.
TEST_F(GalleryTest, TheViewerReturnsInputToTheListAndAClickClosesIt) {
    SetWord(1);
    GalleryListCtrl* g = Open();
    ASSERT_TRUE(g);
    TapObject(g->buttonList[0].Get());
    GalleryImageCtrl* viewer = g->imageCtrl.Get();
    ASSERT_TRUE(Until([&] { return viewer->IsEnabled(); }));
    Tap(300, 300);
    ASSERT_TRUE(Until([&] { return g->IsEnabled(); }));
    EXPECT_EQ(Alpha(viewer), 0.0f);
    EXPECT_TRUE(viewer->ImageObject->texture()) << "a still picture stays until the next opening";
}

// Scroll position 1 is the top and 0 the bottom. The test walks the first column down, over the
// wrap and back to the top, and checks at each stage whether the move needed a scroll.
TEST_F(GalleryTest, TheViewKeepsTheCursorEntryInSightWithInputOffWhileItScrolls) {
    SetWord(16383);
    GalleryListCtrl* g = Open();
    ASSERT_TRUE(g);
    ASSERT_GT(g->GetUnit(), 0) << "four rows do not fit";
    EXPECT_EQ(g->ScrollPosition(), 1.0f);
    Key(KeyCode::DownArrow);
    Key(KeyCode::DownArrow);
    // Two steps down lead from 0 over 4 to 8, the third row, which is visible without scrolling.
    EXPECT_EQ(g->Cursor(), 8);
    EXPECT_EQ(TakeSE(), 3);
    EXPECT_TRUE(g->IsEnabled()) << "three rows are in view";
    EXPECT_EQ(g->ScrollPosition(), 1.0f);
    Key(KeyCode::DownArrow);
    // Entry 12 is in the fourth row, so this step does start a scroll.
    EXPECT_EQ(g->Cursor(), 12);
    EXPECT_FALSE(g->IsEnabled()) << "no input while the view scrolls";
    ASSERT_TRUE(Until([g] { return g->IsEnabled(); }));
    EXPECT_NEAR(g->ScrollPosition(), 0.0f, 0.01f) << "the last row in view";
    // Down from the last row wraps to the top row, whose extra 128 brings
    // the space above it into view too.
    Key(KeyCode::DownArrow);
    ASSERT_TRUE(Until([g] { return g->IsEnabled(); }));
    EXPECT_EQ(g->Cursor(), 0);
    EXPECT_NEAR(g->ScrollPosition(), 1.0f, 0.01f);
    // Leaving and coming back keeps the cursor and the scroll.
    Key(KeyCode::RightArrow);
    Key(KeyCode::Escape);
    EXPECT_EQ(TakeSE(), 2);
    // The loop notes the first frame with alpha 0 and runs on until the callback comes. The limit
    // on the frame counter keeps a missing callback from hanging the test.
    int zeroAt = -1;
    while (ends.empty() && frame < 10000) {
        if (zeroAt < 0 && Alpha(g) == 0.0f) zeroAt = frame;
        Frame();
    }
    ASSERT_EQ(ends.size(), 1u);
    EXPECT_EQ(ends[0].value, 0);
    // The result comes one frame after full transparency, not in the same frame.
    EXPECT_EQ(ends[0].frame, zeroAt + 1);
    const float scroll = g->ScrollPosition();
    g->Resume([this](int v) { ends.push_back({v, frame}); });
    ASSERT_TRUE(Until([g] { return g->IsEnabled(); }));
    // The cursor was moved to 1 before leaving, so that a kept cursor differs from the 0 of a
    // fresh list.
    EXPECT_EQ(g->Cursor(), 1);
    EXPECT_EQ(g->ScrollPosition(), scroll);
}

// The wheel anywhere over the grid scrolls it, also over the gaps
// between the thumbnails.
TEST_F(GalleryTest, TheWheelScrollsTheGrid) {
    SetWord(16383);
    GalleryListCtrl* g = Open();
    ASSERT_TRUE(g);
    ASSERT_GT(g->GetUnit(), 0);
    EXPECT_EQ(g->ScrollPosition(), 1.0f);
    // The middle of the 1920 by 1080 screen; a frame passes so that the pointer is there before
    // the wheel turns.
    platform::Input::InjectMousePosition({960, 540});
    Frame();
    for (int i = 0; i < 3; ++i) {
        platform::Input::InjectScroll({0, -1});
        Frame();
    }
    // The scroll is given time to play out before the position is read.
    Frames(30);
    const float down = g->ScrollPosition();
    EXPECT_LT(down, 1.0f);
    platform::Input::InjectScroll({0, 1});
    Frames(30);
    // Only the direction is checked, against the position reached before, not the distance of one
    // wheel step.
    EXPECT_GT(g->ScrollPosition(), down);
}

TEST_F(GalleryTest, AnEmptyTableAnswersOnlyTheBackKey) {
    // The braces pass an empty table; they do not select the default argument.
    GalleryListCtrl* g = Make({});
    ASSERT_NE(g, nullptr);
    g->StartMenu([this](int v) { ends.push_back({v, frame}); });
    ASSERT_TRUE(Until([g] { return g->IsEnabled(); }));
    // With no entries there is nothing to move to or open, so these keys must neither sound nor
    // show the viewer.
    for (KeyCode k : {KeyCode::DownArrow, KeyCode::LeftArrow, KeyCode::Return}) Key(k);
    EXPECT_EQ(TakeSE(), 0);
    EXPECT_EQ(Alpha(g->imageCtrl.Get()), 0.0f);
    g->OnCancelClick();
    ASSERT_TRUE(Until([&] { return !ends.empty(); }));
    EXPECT_EQ(ends[0].value, 0);
}

// Pictures a table names but the resources lack: the entry keeps its
// placeholder, and the viewer opens empty so that it can be closed again.
TEST_F(GalleryTest, MissingPicturesLeaveAPlaceholderAndAnEmptyViewer) {
    // No unlock word is stored in this test; the entry is open through its title 0 alone.
    const GalleryItem row("No.1", 0, "Gallery/th/nothing", "Bg/nothing", "wait", 0, 0);
    GalleryListCtrl* g = Make({row});
    ASSERT_TRUE(g);
    GalleryListItem* e = Entry(g, 0);
    EXPECT_EQ(e->Status, 1) << "title 0 needs no unlock bit";
    EXPECT_EQ(e->Name->text(), "No.1");
    EXPECT_EQ(e->Thumbnail->sprite(), platform::Resources::Load<platform::Sprite>("Ui/Pass/thumb_locked"));
    g->StartMenu([](int) {});
    ASSERT_TRUE(Until([g] { return g->IsEnabled(); }));
    Key(KeyCode::Return);
    GalleryImageCtrl* viewer = g->imageCtrl.Get();
    ASSERT_TRUE(Until([&] { return viewer->IsEnabled(); }));
    // The overlay has to go after a failed load too, and the viewer has to take input, or the
    // player could not get back to the list.
    EXPECT_FALSE(Busy());
    EXPECT_FALSE(viewer->ImageObject->texture());
    Key(KeyCode::Return);
    ASSERT_TRUE(Until([g] { return g->IsEnabled(); }));
    // Both failures are logged with the path that was asked for.
    const std::string log = prefs->AllLog();
    EXPECT_NE(log.find("thumbnail Gallery/th/nothing could not be loaded"), std::string::npos);
    EXPECT_NE(log.find("picture Bg/nothing could not be loaded"), std::string::npos);
}

// A skeletal entry: its music starts with the picture; after the one-shot
// animation the viewer waits the tail time, closes by itself with the music
// fading over 9 frames, and lets the picture go.
TEST_F(GalleryTest, ASkeletalEntryClosesByItselfAfterItsTail) {
    // A copy of the table's row, so setting the music number leaves the shared table as it is.
    GalleryItem spine = GalleryItems::Data3()[0];
    spine.SoundNo = 2;
    GalleryListCtrl* g = Make({spine});
    ASSERT_TRUE(g);
    GalleryImageCtrl* viewer = g->imageCtrl.Get();
    int loaded = 0, ended = 0, endedAt = -1;
    // The viewer is driven directly, without starting the list. The first callback reports the
    // closing, the second the finished load.
    viewer->StartDisp([&](int) { ++ended, endedAt = frame; }, [&](int) { ++loaded; }, spine);
    ASSERT_TRUE(Until([&] { return loaded > 0; }));
    ASSERT_NE(viewer->spine.Get(), nullptr);
    EXPECT_EQ(Common::SoundSystemManager::instance().PlayingBgmNo(), 2);
    EXPECT_EQ(viewer->ImageObject->texture(), viewer->spine->RenderTexture());
    ASSERT_TRUE(Until([&] { return viewer->IsEnabled(); }));
    int completedAt = -1;
    // Two moments are looked for: the viewer losing its input marks the end of the animation, and
    // the music starting to fade marks the end of the tail. At 60 frames a second the 3 s between
    // them are 180 frames.
    for (int i = 0; i < 1200 && ended == 0; ++i) {
        if (completedAt < 0 && !viewer->IsEnabled()) {
            completedAt = frame;
            EXPECT_FALSE(Common::SoundSystemManager::instance().IsFadingOut()) << "the tail keeps the music";
        }
        if (Common::SoundSystemManager::instance().IsFadingOut()) {
            // 3 s of tail after the animation's end.
            EXPECT_NEAR(frame - completedAt, 180, 2);
            break;
        }
        Frame();
    }
    // The loop stops as soon as the music fades, so the rest of the closing is waited for here.
    ASSERT_TRUE(Until([&] { return ended > 0; }));
    EXPECT_EQ(ended, 1);
    EXPECT_EQ(viewer->spine.Get(), nullptr) << "the picture is let go";
    EXPECT_FALSE(viewer->ImageObject->texture());
}

} // namespace
} // namespace passtest
