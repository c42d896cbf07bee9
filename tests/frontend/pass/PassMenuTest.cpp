// The bonus menu from its template: the music room's lock, the cursor's
// wrap and sounds, keys pressed together, the pointer, and results that
// come only after the fade-out.
#include "PassFixture.h"

#include "common/prefs/PrefKey.h"
#include "frontend/pass/PassMenuCtrl.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

namespace passtest {
namespace {

using platform::KeyCode;

// Open returns a menu that already takes input and whose opening sounds are dropped; what the
// player decides arrives later in results.
class PassMenuTest : public PassTest {
protected:
    // Value 0 means back, 1 the gallery and 2 the music room.
    struct Result {
        int value;
        int frame;
    };
    // A menu under a fresh canvas, opened and taking input.
    PassMenuCtrl* Open() {
        // Unlike the lists, the menu is returned by Create directly, without a callback to wait
        // for.
        PassMenuCtrl* m = PassMenuCtrl::Create(MakeCanvas());
        if (!m) return nullptr;
        m->StartMenu([this](int v) { results.push_back({v, frame}); });
        Until([m] { return m->IsEnabled(); });
        TakeSE();
        return m;
    }
    // Returns the picture on display as a plain pointer, to be compared by identity and not kept.
    // It is null if the button has no image.
    static const platform::Sprite* Shown(platform::Button* b) {
        auto* pic = b->gameObject()->GetComponent<platform::Image>();
        return pic ? pic->activeSprite().get() : nullptr;
    }
    std::vector<Result> results;
};

// The border lies at 7: six chapters, zero, a negative number and no entry keep the lock, while 7
// and anything above, such as 12, open the room.
TEST_F(PassMenuTest, TheMusicRoomOpensOnlyOnceTitleFiveIsCleared) {
    struct Case {
        const char* what;
        bool store;
        int value;
        bool locked;
    } cases[] = {
        {"nothing stored", false, 0, true}, {"progress 0", true, 0, true}, {"six chapters", true, 6, true},
        {"a negative value", true, -7, true}, {"all seven", true, 7, false}, {"beyond the title", true, 12, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Common::PlayerPrefsWrapper::DeleteAll();
        if (c.store) Common::PlayerPrefsWrapper::SetInt(Common::PrefKey::TitleKey(5), c.value);
        // The results belong to the test and not to the menu, so those of the previous case would
        // otherwise count for this one.
        results.clear();
        PassMenuCtrl* m = Open();
        ASSERT_TRUE(m && m->IsEnabled());
        EXPECT_EQ(m->isMusicLocked, c.locked);
        const platform::Sprite* lock = m->imageMusicLock->sprite().get();
        // A null here would match a button without a picture and make the comparisons below
        // meaningless.
        ASSERT_NE(lock, nullptr);
        // The lock shows whether or not the cursor is on the entry.
        EXPECT_EQ(Shown(m->buttonMusic.Get()) == lock, c.locked);
        Key(KeyCode::DownArrow);
        EXPECT_EQ(m->Cursor(), 1);
        EXPECT_EQ(TakeSE(), 3);
        EXPECT_EQ(Shown(m->buttonMusic.Get()) == lock, c.locked);
        Key(KeyCode::Return);
        if (c.locked) {
            EXPECT_EQ(TakeSE(), 2);
            // Gives a result sent by mistake time to arrive before the list is checked for being
            // empty.
            Frames(30);
            EXPECT_TRUE(results.empty());
            EXPECT_TRUE(m->IsEnabled()) << "the menu stays and takes input";
            EXPECT_EQ(Alpha(m), 1.0f);
        } else {
            EXPECT_EQ(TakeSE(), 1);
            ASSERT_TRUE(Until([&] { return !results.empty(); }));
            EXPECT_EQ(results[0].value, 2);
        }
        platform::SceneObject::Destroy(m->gameObject()->parent());
        Frame();
    }
}

// With two entries each step leads to the other one, so up from 0 already wraps to 1, and 1 -
// cursor is the entry without the cursor.
TEST_F(PassMenuTest, TheCursorWrapsBothWaysWithTheCursorSoundAndTheCursorPicture) {
    PassMenuCtrl* m = Open();
    ASSERT_TRUE(m);
    struct Step {
        KeyCode key;
        int cursor;
    } steps[] = {{KeyCode::UpArrow, 1}, {KeyCode::UpArrow, 0}, {KeyCode::DownArrow, 1}, {KeyCode::DownArrow, 0}};
    for (const Step& s : steps) {
        Key(s.key);
        EXPECT_EQ(m->Cursor(), s.cursor);
        EXPECT_EQ(TakeSE(), 3);
        platform::Button* current = m->buttonList[static_cast<size_t>(s.cursor)].Get();
        EXPECT_EQ(platform::RectTransform::Of(m->imageCursor->gameObject())->anchoredPosition(),
                  platform::RectTransform::Of(current->gameObject())->anchoredPosition());
        // The menu takes its pictures from the button's sprite slots: the pressed one for the
        // entry under the cursor, the disabled one for the other.
        EXPECT_EQ(Shown(current), current->spriteState().pressedSprite.get());
        EXPECT_EQ(Shown(m->buttonList[static_cast<size_t>(1 - s.cursor)].Get()),
                  m->buttonList[static_cast<size_t>(1 - s.cursor)]->spriteState().disabledSprite.get());
    }
}

// B wins over A, and a decide key makes the frame ignore a direction.
TEST_F(PassMenuTest, KeysPressedTogetherAndTheResultOneFrameAfterTheFadeOut) {
    struct Case {
        std::initializer_list<KeyCode> keys;
        int result, se, cursor;
    } cases[] = {
        {{KeyCode::Escape, KeyCode::Return}, 0, 2, 0},
        {{KeyCode::Return, KeyCode::DownArrow}, 1, 1, 0},
    };
    // In the first case Escape decides, with result 0 and sound 2. In the second Return opens the
    // gallery and the cursor stays on 0 although the down key was pressed in the same frame.
    for (const Case& c : cases) {
        results.clear();
        PassMenuCtrl* m = Open();
        ASSERT_TRUE(m);
        Keys(c.keys);
        EXPECT_EQ(TakeSE(), c.se);
        EXPECT_EQ(m->Cursor(), c.cursor);
        // Input goes off with the decision, so later keys cannot add a second result during the
        // fade.
        EXPECT_FALSE(m->IsEnabled());
        int zeroAt = -1;
        while (results.empty() && frame < 10000) {
            if (zeroAt < 0 && Alpha(m) == 0.0f) zeroAt = frame;
            Frame();
        }
        ASSERT_EQ(results.size(), 1u);
        EXPECT_EQ(results[0].value, c.result);
        EXPECT_EQ(results[0].frame, zeroAt + 1) << "one frame after the alpha reached 0";
        // More frames pass to show that the result is reported once only.
        Frames(20);
        EXPECT_EQ(results.size(), 1u);
        platform::SceneObject::Destroy(m->gameObject()->parent());
        Frame();
    }
}

TEST_F(PassMenuTest, HoverMovesTheCursorEvenOntoItselfAndAClickDecides) {
    PassMenuCtrl* m = Open();
    ASSERT_TRUE(m);
    HoverObject(m->buttonMusic->gameObject());
    EXPECT_EQ(m->Cursor(), 1);
    EXPECT_EQ(TakeSE(), 3);
    // Back to the other entry, so that the small movement below starts with the pointer already
    // inside it.
    HoverObject(m->buttonGallery->gameObject());
    EXPECT_EQ(m->Cursor(), 0);
    EXPECT_EQ(TakeSE(), 3);
    const platform::Vec2 gallery = ScreenCentre(m->buttonGallery->gameObject());
    Hover(gallery.x + 40, gallery.y);
    EXPECT_EQ(TakeSE(), 0) << "moving within the entry is no new enter";
    Tap(gallery.x, gallery.y);
    ASSERT_TRUE(Until([&] { return !results.empty(); }));
    EXPECT_EQ(results[0].value, 1);
    // The resume keeps the cursor; only StartMenu returns it to the gallery.
    m->SetCursor(1);
    // The cursor was set to 1 beforehand because the menu's start value is 0. The resume takes no
    // callback, and its result reaches the one given to the first StartMenu.
    m->ResumeMenuSeq();
    ASSERT_TRUE(Until([m] { return m->IsEnabled(); }));
    EXPECT_EQ(m->Cursor(), 1);
    m->OnCancelClick();
    ASSERT_TRUE(Until([&] { return results.size() == 2; }));
    EXPECT_EQ(results[1].value, 0);
    // The cursor is back on 0 as soon as StartMenu returns, without waiting for the fade-in.
    m->StartMenu([](int) {});
    EXPECT_EQ(m->Cursor(), 0);
}

} // namespace
} // namespace passtest
