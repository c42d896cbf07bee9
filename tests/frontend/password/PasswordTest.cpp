// The password keyboard and list on the front-end screens' fixture: real
// templates, the encrypted preference store in a fresh folder, and the
// sound effects that were started.
#include "common/prefs/PlayerPrefsWrapper.h"
#include "common/prefs/PrefKey.h"
#include "frontend/password/KBCtrl.h"
#include "frontend/password/PassListCtrl.h"
#include "frontend/password/PasswordListItem.h"
#include "frontend/password/Passwords.h"
#include "platform/core/Settings.h"
#include "platform/input/Input.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "support/ScreenSoundTest.h"

#include <string>
#include <vector>

namespace Password {
namespace {

using platform::KeyCode;

// Exercises the password keyboard, the password list and the password table. The two derived
// fixtures build their control under a fresh canvas in SetUp; Open then starts it with callbacks
// that record into vectors, waits until it takes input and throws away the sounds made so far.
// From there a test sends keys or clicks and compares cursor, word, results and sounds. TakeSounds
// empties the record, so each call covers just what happened since the one before. The list copies
// its statuses from the preferences, so these must be written before it is created or started.
class PasswordTest : public testsupport::ScreenSoundTest {
protected:
    platform::SceneObject* MakeCanvas() {
        platform::SceneObject* c = platform::SceneObject::Create("Canvas");
        c->AddComponent<platform::RectTransform>();
        c->AddComponent<platform::Canvas>();
        return c;
    }
    static float Alpha(platform::Component* c) {
        return c->gameObject()->GetComponent<platform::CanvasGroup>()->alpha();
    }
    // Layout position (y down from the top-left) of a button's centre.
    static platform::Vec2 ScreenPos(platform::Button* b) {
        // The anchored position counts from the canvas centre with y upwards, while the pointer
        // counts from the top-left with y downwards. On the 1920 by 1080 layout a button at (-300,
        // 100) is therefore at (660, 440). This holds only for buttons whose parents add no offset
        // of their own.
        platform::Vec2 p = platform::RectTransform::Of(b->gameObject())->anchoredPosition();
        return {960 + p.x, 540 - p.y};
    }
    void Click(platform::Button* b) {
        platform::Vec2 p = ScreenPos(b);
        Tap(p.x, p.y);
    }
};

// --- keyboard ---

class KeyboardTest : public PasswordTest {
protected:
    void SetUp() override {
        PasswordTest::SetUp();
        kb = KBCtrl::Create(MakeCanvas());
        ASSERT_TRUE(kb);
    }
    void Open(std::vector<std::string> accepted = {"CLUE"}) {
        // The callbacks run long after Open has returned, so the accepted words are captured by
        // value; a reference to the parameter would dangle by then.
        kb->StartMenu([this](int r) { results.push_back(r); },
                      [this, accepted](const std::string& w) {
                          // Noted before the comparison, so refused words show up in checked as
                          // well.
                          checked.push_back(w);
                          for (const auto& a : accepted)
                              if (a == w) return true;
                          return false;
                      });
        ASSERT_TRUE(Until([this] { return kb->IsEnabled(); }));
        // Drops whatever sounded during the opening, so a test's first TakeSounds holds its own
        // input only.
        TakeSounds();
    }
    void Type(const std::string& letters) {
        // Maps by distance from A: 'C' is 2 past 'A' and becomes the key code two past KeyCode::A.
        // It takes capitals only. Letters go through Key one by one, since the keyboard accepts a
        // single letter per frame.
        for (char ch : letters) Key(static_cast<KeyCode>(ch - 'A' + static_cast<int>(KeyCode::A)));
    }

    KBCtrl* kb = nullptr;
    std::vector<int> results;
    std::vector<std::string> checked;
};

TEST_F(KeyboardTest, LettersFromTheDeviceKeyboardFillFourThenTheCursorSitsOnOK) {
    Open();
    EXPECT_EQ(kb->Cursor(), 0);
    Type("CLU");
    EXPECT_EQ(kb->CurrentInputWord(), "CLU");
    // Keys are numbered along the rows from Q at 0, which puts U, the seventh of the first row, at
    // 6.
    EXPECT_EQ(kb->Cursor(), 6); // on the last letter typed, U
    Type("E");
    EXPECT_EQ(kb->CurrentInputWord(), "CLUE");
    EXPECT_EQ(kb->Cursor(), KBCtrl::KEY_OK);
    // One sound per letter that was accepted; the jump to OK adds none.
    EXPECT_EQ(TakeSounds(), (std::vector<int>{6, 6, 6, 6}));
    // A fifth letter appends nothing and plays nothing, but goes to OK again.
    Type("Z");
    EXPECT_EQ(kb->CurrentInputWord(), "CLUE");
    EXPECT_EQ(kb->Cursor(), KBCtrl::KEY_OK);
    EXPECT_TRUE(TakeSounds().empty());
    Shot("password_keyboard");
}

TEST_F(KeyboardTest, OKReportsOneOnlyForAnAcceptedWord) {
    Open({"CLUE"});
    Type("CLOK");
    EXPECT_EQ(TakeSounds(), (std::vector<int>{6, 6, 6, 6}));
    Key(KeyCode::Return); // OK, refused: nothing at all
    EXPECT_TRUE(kb->IsEnabled());
    EXPECT_EQ(kb->CurrentInputWord(), "CLOK");
    EXPECT_EQ(kb->Cursor(), KBCtrl::KEY_OK);
    EXPECT_TRUE(TakeSounds().empty());
    // B with letters typed: the last one goes, with the cancel sound, and
    // the cursor rests on backspace.
    Key(KeyCode::Escape);
    // The two presses take K and then O, leaving CL. A press on an empty word would close the
    // keyboard instead, so the count matters.
    Key(KeyCode::Escape);
    EXPECT_EQ(kb->CurrentInputWord(), "CL");
    EXPECT_EQ(kb->Cursor(), KBCtrl::KEY_BS);
    EXPECT_EQ(TakeSounds(), (std::vector<int>{2, 2}));
    Type("UE");
    Key(KeyCode::Return);
    // Input stops with the key press itself, but the result arrives later, when the keyboard has
    // faded out; hence the wait that follows.
    EXPECT_FALSE(kb->IsEnabled());
    ASSERT_TRUE(Until([this] { return !results.empty(); }));
    EXPECT_EQ(results, (std::vector<int>{1}));
    // The word is checked when OK is pressed and not while letters are typed, so the list holds
    // exactly the two attempts.
    EXPECT_EQ(checked, (std::vector<std::string>{"CLOK", "CLUE"}));
    EXPECT_EQ(TakeSounds(), (std::vector<int>{6, 6})); // OK itself is silent
    EXPECT_EQ(Alpha(kb), 0.0f);
    EXPECT_EQ(kb->CurrentInputWord(), "CLUE"); // readable after closing
}

TEST_F(KeyboardTest, BOnAnEmptyWordCancelsWithZero) {
    Open();
    Key(KeyCode::Escape);
    EXPECT_FALSE(kb->IsEnabled());
    EXPECT_EQ(TakeSounds(), (std::vector<int>{2}));
    ASSERT_TRUE(Until([this] { return !results.empty(); }));
    EXPECT_EQ(results, (std::vector<int>{0}));
    // Cancelling must not consult the check at all.
    EXPECT_TRUE(checked.empty());
}

TEST_F(KeyboardTest, CursorMovesFollowTheKeyTable) {
    Open();
    // Up and Down need not undo each other, which is why both directions are listed: T (4) goes
    // down to F (13), but F goes up to R (3). Likewise backspace (26) goes down to R although T
    // leads up to it.
    struct Move {
        int from;
        KeyCode key;
        int to;
    } moves[] = {
        {25, KeyCode::RightArrow, 19}, // M -> Z
        {10, KeyCode::LeftArrow, 18},  // A -> L
        {4, KeyCode::UpArrow, 26},     // T -> backspace
        {5, KeyCode::UpArrow, 27},     // Y -> OK
        {26, KeyCode::DownArrow, 3},   // backspace -> R
        {27, KeyCode::DownArrow, 5},   // OK -> Y
        {26, KeyCode::RightArrow, 27}, {27, KeyCode::RightArrow, 26},
        {26, KeyCode::LeftArrow, 27},  {4, KeyCode::DownArrow, 13}, // T -> F
        {13, KeyCode::UpArrow, 3},     // F -> R
        {11, KeyCode::DownArrow, 19},  {19, KeyCode::UpArrow, 11},
    };
    for (const Move& m : moves) {
        kb->SetCursor(m.from);
        // Discards anything SetCursor may have sounded, so the single 3 expected below belongs to
        // the key press.
        TakeSounds();
        Key(m.key);
        EXPECT_EQ(kb->Cursor(), m.to) << m.from;
        EXPECT_EQ(TakeSounds(), (std::vector<int>{3})) << m.from;
    }
    // Every move of the tables stays on a key.
    for (const auto* mat : {&KBCtrl::cursorUpMat, &KBCtrl::cursorDownMat, &KBCtrl::cursorLeftMat,
                            &KBCtrl::cursorRightMat})
        for (int to : *mat) EXPECT_TRUE(to >= 0 && to < KBCtrl::KEY_COUNT);
}

TEST_F(KeyboardTest, APadButtonWinsOverALetterInTheSameFrame) {
    Open();
    // Injected by hand because Key would spend frames between the two, and both have to be down in
    // the same one. The frame after the release lets the next press count as new.
    platform::Input::InjectKey(KeyCode::Q, true);
    platform::Input::InjectKey(KeyCode::RightArrow, true);
    Frame();
    platform::Input::InjectKey(KeyCode::Q, false);
    platform::Input::InjectKey(KeyCode::RightArrow, false);
    Frame();
    // Right moved the cursor from Q to W, and the letter Q was dropped rather than kept for the
    // following frame.
    EXPECT_EQ(kb->Cursor(), 1);
    EXPECT_EQ(kb->CurrentInputWord(), "");
    // Two letters in one frame: only the first in table order (Q before A).
    platform::Input::InjectKey(KeyCode::A, true);
    // Q is injected after A on purpose: the order of injection must not decide which letter is
    // taken.
    platform::Input::InjectKey(KeyCode::Q, true);
    Frame();
    platform::Input::InjectKey(KeyCode::A, false);
    platform::Input::InjectKey(KeyCode::Q, false);
    Frame();
    EXPECT_EQ(kb->CurrentInputWord(), "Q");
}

TEST_F(KeyboardTest, PointerHoverMovesTheCursorAndAClickTypes) {
    Open();
    platform::Button* m = kb->keys[25].Get();
    platform::Vec2 p = ScreenPos(m);
    MouseTo(p.x, p.y);
    Frame();
    EXPECT_EQ(kb->Cursor(), 25);
    // Hovering alone sounds once, and is read off before the click so that the two do not mix.
    EXPECT_EQ(TakeSounds(), (std::vector<int>{3}));
    Click(m);
    EXPECT_EQ(kb->CurrentInputWord(), "M");
    // The key under the cursor shows its pressed picture, the others their disabled one.
    auto* pic = m->gameObject()->GetComponent<platform::Image>();
    EXPECT_EQ(pic->overrideSprite(), m->spriteState().pressedSprite);
    auto* q = kb->keys[0].Get();
    EXPECT_EQ(q->gameObject()->GetComponent<platform::Image>()->overrideSprite(), q->spriteState().disabledSprite);
    Click(kb->keys[KBCtrl::KEY_BS].Get());
    EXPECT_EQ(kb->CurrentInputWord(), "");
}

TEST_F(KeyboardTest, KeysAreIgnoredUntilTheKeyboardHasFadedIn) {
    // Calls StartMenu directly, as Open would wait until the keyboard already takes input.
    kb->StartMenu([this](int r) { results.push_back(r); }, [](const std::string&) { return true; });
    Frame();
    Type("AB");
    EXPECT_EQ(kb->CurrentInputWord(), "");
    ASSERT_TRUE(Until([this] { return kb->IsEnabled(); }));
    EXPECT_EQ(Alpha(kb), 1.0f);
}

// --- list ---

class PassListTest : public PasswordTest {
protected:
    void SetUp() override {
        PasswordTest::SetUp();
        // Slots count from 1, but preference keys and list positions count from 0: slots 2, 3 and
        // 11 are keys 1, 2 and 10, and key 15 below is slot 16. All of it has to be stored before
        // Create reads it.
        for (int slot : {2, 3, 11}) Common::PlayerPrefsWrapper::SetInt(Common::PrefKey::PasswordKey(slot - 1), 1);
        Common::PlayerPrefsWrapper::SetInt(Common::PrefKey::PasswordKey(15), 2);
        list = PassListCtrl::Create(MakeCanvas());
        ASSERT_TRUE(list);
    }
    void Open() {
        list->StartMenu([this](int r) { results.push_back(r); });
        ASSERT_TRUE(Until([this] { return list->IsEnabled(); }));
        TakeSounds();
    }
    PassListCtrl* list = nullptr;
    std::vector<int> results;
};

TEST_F(PassListTest, StatusesComeFromThePreferencesAtSetup) {
    ASSERT_EQ(list->Buttons().size(), 16u);
    std::vector<int> expected(16, 0);
    expected[1] = expected[2] = expected[10] = 1;
    expected[15] = 2;
    EXPECT_EQ(list->StatusList(), expected);
    // Obtained later: seen at the next StartMenu only.
    Common::PlayerPrefsWrapper::SetInt(Common::PrefKey::PasswordKey(0), 1);
    // The list works on its own copy, so the new value stays unseen until StartMenu reads the
    // preferences again.
    EXPECT_EQ(list->StatusList()[0], 0);
    Open();
    EXPECT_EQ(list->StatusList()[0], 1);
    EXPECT_EQ(list->Cursor(), 0);
}

TEST_F(PassListTest, ColumnsWrapAndLeftOrRightSwapsColumns) {
    Open();
    // The 16 slots form two columns of eight, positions 0 to 7 and 8 to 15. Up and Down wrap
    // within a column, so 0 goes up to 7 and not to 15; Left and Right both change the position by
    // eight, 2 to 10 and back.
    struct Move {
        int from;
        KeyCode key;
        int to;
    } moves[] = {
        {0, KeyCode::UpArrow, 7},     // slot 1 -> 8
        {7, KeyCode::DownArrow, 0},   // slot 8 -> 1
        {8, KeyCode::UpArrow, 15},    // slot 9 -> 16
        {2, KeyCode::LeftArrow, 10},  // slot 3 -> 11
        {10, KeyCode::LeftArrow, 2},  // and back
        {2, KeyCode::RightArrow, 10},
    };
    for (const Move& m : moves) {
        list->SetCursor(m.from);
        Key(m.key);
        EXPECT_EQ(list->Cursor(), m.to) << m.from;
        EXPECT_EQ(TakeSounds(), (std::vector<int>{3})) << m.from;
    }
    // The cursor picture stands on the current slot.
    EXPECT_EQ(platform::RectTransform::Of(list->imageCursor.Get())->anchoredPosition().x,
              platform::RectTransform::Of(list->Buttons()[10]->gameObject())->anchoredPosition().x);
}

TEST_F(PassListTest, OnlyObtainedSlotsCanBeChosen) {
    Open();
    // Slot 1 not obtained: the click moves the cursor, nothing more.
    Click(list->Buttons()[0].Get());
    EXPECT_TRUE(list->IsEnabled());
    std::vector<int> moved = TakeSounds();
    EXPECT_TRUE(moved.empty() || moved == std::vector<int>{3}); // the hover on the way
    EXPECT_EQ(list->Cursor(), 0);
    EXPECT_TRUE(results.empty());
    Shot("password_list");
    // Slot 3 obtained: sound 6, the number after the fade-out.
    Click(list->Buttons()[2].Get());
    EXPECT_FALSE(list->IsEnabled());
    ASSERT_TRUE(Until([this] { return !results.empty(); }));
    // The result is the slot number, one more than the position clicked: position 2 reports 3.
    EXPECT_EQ(results, (std::vector<int>{3}));
    std::vector<int> s = TakeSounds();
    // Only the last sound is compared, since the hover on the way to the slot may have sounded
    // first. The check for emptiness must come before back().
    ASSERT_FALSE(s.empty());
    EXPECT_EQ(s.back(), 6);

    // Resumed: the cursor stays; A on slot 3 again, then B.
    list->Resume();
    ASSERT_TRUE(Until([this] { return list->IsEnabled(); }));
    EXPECT_EQ(list->Cursor(), 2);
    Key(KeyCode::Escape);
    ASSERT_TRUE(Until([this] { return results.size() == 2; }));
    // Zero can mean cancel because slot numbers start at 1. It reaches the same vector, so Resume
    // still reports to the callback given to StartMenu.
    EXPECT_EQ(results.back(), 0);
    EXPECT_EQ(TakeSounds().back(), 2);
}

TEST_F(PassListTest, SlotItemsShowStarsTheWordAndTheMark) {
    auto* item = list->Buttons()[0]->gameObject()->GetComponent<PasswordListItem>();
    ASSERT_TRUE(item);
    // A status of -1 looks like 0: stars in place of the word. From 1 on the word is shown, and 2
    // adds the mark.
    struct Case {
        int st;
        const char* shown;
        bool mark;
    } cases[] = {{-1, "★★★★", false}, {0, "★★★★", false}, {1, "人物紹介①", false}, {2, "人物紹介①", true}};
    for (const Case& c : cases) {
        item->SetStatus(c.st, "人物紹介①");
        // The status is kept as given, so -1 stays -1 although it is drawn like 0.
        EXPECT_EQ(item->Status, c.st);
        EXPECT_EQ(item->word->text(), c.shown) << c.st;
        EXPECT_EQ(item->mark->gameObject()->activeSelf(), c.mark) << c.st;
    }
}

// --- the password table ---

TEST_F(PasswordTest, PasswordsComeFromTheSettingAndBadEntriesStayEmpty) {
    Passwords::Reload();
    const auto& data = Passwords::Data();
    for (const std::string& w : data) {
        // The configured table itself is held to the format: exactly four capital letters in every
        // entry. The size is asserted first, since an empty entry would pass the letter loop.
        ASSERT_EQ(w.size(), 4u);
        for (char ch : w) EXPECT_TRUE(ch >= 'A' && ch <= 'Z');
    }
    EXPECT_EQ(Passwords::Data2()[0], "パスワードとは");
    EXPECT_EQ(Passwords::Data2()[15], "サブストーリー③");
    EXPECT_EQ(Passwords::Data2()[16], data[16] + "です");

    // Settings are shared by the whole process, so the configured value is kept and put back at
    // the end.
    const std::string configured = platform::Settings::Instance().GetString(Passwords::SETTING);
    // A rejected entry leaves an empty string in its own place instead of moving the later ones
    // up. Lower case fails at 1, a wrong length at 2 and an empty text at 3, so EFGH stays at 4.
    platform::Settings::Instance().Set(Passwords::SETTING, "ABCD,abcd,TOOLONG,,EFGH");
    Passwords::Reload();
    EXPECT_EQ(Passwords::Data()[0], "ABCD");
    EXPECT_EQ(Passwords::Data()[1], "");
    EXPECT_EQ(Passwords::Data()[2], "");
    EXPECT_EQ(Passwords::Data()[4], "EFGH");
    // Positions beyond the end of a short setting are empty too, and the text built from such an
    // entry is just its ending.
    EXPECT_EQ(Passwords::Data()[19], "");
    EXPECT_EQ(Passwords::Data2()[19], "です");
    EXPECT_TRUE(Logged("entry 1 of the setting bonusPasswords"));
    // The log may name the entry by its position, but must not reveal the rejected password.
    EXPECT_FALSE(Logged("abcd"));
    platform::Settings::Instance().Set(Passwords::SETTING, configured);
    // Restoring the setting is not enough, because the table keeps the parsed words until it is
    // reloaded.
    Passwords::Reload();
}

} // namespace
} // namespace Password
