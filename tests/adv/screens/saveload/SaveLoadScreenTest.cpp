// The save and load screen against the real encrypted preference store:
// banners, pages, saving into empty and used slots, loading, leaving, and
// slots whose text is damaged. Screenshots go to <build>/screenshots/.
#include "SaveLoadFixture.h"

#include "adv/screens/chart/TitleInfoList.h"
#include "adv/screens/saveload/SaveLoadBanner.h"
#include "platform/prefs/PrefsStore.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace Adv {
namespace {

using platform::KeyCode;
using Status = SaveLoadCtrl::SaveLoadStatus;

std::string BannerText(platform::Button* b, const char* child) {
    platform::SceneObject* o = b ? b->gameObject()->FindChild(child) : nullptr;
    auto* t = o ? o->GetComponent<platform::Text>() : nullptr;
    return t ? t->text() : "<none>";
}

// Reads the base sprite, which carries the slot's art; the look under the cursor is in
// overrideSprite and is checked separately.
std::shared_ptr<platform::Sprite> Shown(platform::Button* b) {
    auto* pic = b ? b->gameObject()->GetComponent<platform::Image>() : nullptr;
    return pic ? pic->sprite() : nullptr;
}

TEST_F(SaveLoadTest, BannersNameTheSlotsAndShowTheirRecords) {
    Store(1, Record(1, 2, "夜の公園", "2026/12/01 21:30"));
    Store(2, "this is not a save record");          // damaged
    // Here the Base64 is valid and only the record inside is too short, so this reaches a
    // different failure than slot 2.
    Store(3, Base64::Encode({1, 2, 3}));             // cut short
    Store(5, Record(2, 3, "写真館", "2026/12/02 10:05"));
    Open(1, 0);

    EXPECT_EQ(BannerText(screen->CurrentButton(0), "FileNo"), "Auto Save");
    EXPECT_EQ(BannerText(screen->CurrentButton(0), "Date"), "2026/12/01 21:30");
    EXPECT_EQ(BannerText(screen->CurrentButton(0), "Information"),
              "1章 " + TitleInfoList::Instance().Data()[2].Name + " 夜の公園");
    for (int row : {1, 2}) {
        EXPECT_EQ(BannerText(screen->CurrentButton(row), "Date"), SaveLoadItem::EMPTY_DATE) << row;
        EXPECT_EQ(BannerText(screen->CurrentButton(row), "Information"), "") << row;
        // Unusable slots wear art template 0.
        EXPECT_EQ(Shown(screen->CurrentButton(row)), screen->ArtTemplate(0)->spriteState().disabledSprite) << row;
    }
    EXPECT_TRUE(screen->Data(2).IsEmpty());
    EXPECT_NE(env->AllLog().find("save slot 2 is unusable"), std::string::npos);
    EXPECT_NE(env->AllLog().find("save slot 3 is unusable"), std::string::npos);

    // The damaged slots cannot be loaded: A leaves the list as it is.
    Press(KeyCode::DownArrow);
    Press(KeyCode::Return);
    Frames(40);
    EXPECT_EQ(screen->Status(), Status::INIT);
    EXPECT_TRUE(screen->IsEnabled());

    // Page 2: slot 5 is the middle row, File.04, title 2 chapter 3's art
    // and chapter-table entry 10.
    screen->OnRClick();
    Frames(40);
    ASSERT_EQ(screen->PageNo(), 1);
    // Page index 1, row 1 is slot 1 * 3 + 1 + 1 = 5, and the file number is one less than the slot
    // because slot 1 is the auto save.
    EXPECT_EQ(BannerText(screen->CurrentButton(1), "FileNo"), "File.04");
    EXPECT_EQ(BannerText(screen->CurrentButton(1), "Information"),
              "2章 " + TitleInfoList::Instance().Data()[10].Name + " 写真館");
    // The art index is seven per title plus the chapter: title 2, chapter 3 gives 7 * 1 + 3 = 10,
    // and title 1, chapter 2 gives 2, as used for slot 1 above.
    EXPECT_EQ(screen->ArtTemplate(7 * 1 + 3)->gameObject()->name(), "Title23");
    EXPECT_EQ(Shown(screen->CurrentButton(1)), screen->ArtTemplate(10)->spriteState().disabledSprite);
    Shot("load_page2");
}

TEST_F(SaveLoadTest, FileNamesRunFromAutoSaveToFile29) {
    const std::pair<int, const char*> cases[] = {{1, "Auto Save"}, {2, "File.01"}, {11, "File.10"}, {30, "File.29"}};
    for (const auto& [slot, name] : cases) EXPECT_EQ(SaveLoadBanner::FileName(slot), name) << slot;
}

// A slot from 1 to 30 opens on page (slot - 1) / 3, row (slot - 1) % 3: slot 14 gives 13 / 3 = 4
// and 13 % 3 = 1. Slots outside that range (0, 31, -3) fall back to the first row of the first
// page.
TEST_F(SaveLoadTest, StartSlotPicksPageAndRow) {
    struct Case {
        int slot, page, row;
    } cases[] = {{0, 0, 0}, {30, 9, 2}, {4, 1, 0}, {31, 0, 0}, {-3, 0, 0}, {14, 4, 1}};
    for (const Case& c : cases) {
        Open(0, c.slot);
        EXPECT_EQ(screen->PageNo(), c.page) << c.slot;
        EXPECT_EQ(screen->Cursor(), c.row) << c.slot;
        // The row under the cursor wears its pressed look, the others the plain one.
        for (int r = 0; r < 3; ++r) {
            platform::Button* b = screen->CurrentButton(r);
            auto* pic = b->gameObject()->GetComponent<platform::Image>();
            // The plain look is the disabledSprite of the button's sprite state, and the cursor's
            // look is its pressedSprite.
            EXPECT_EQ(pic->overrideSprite(), r == c.row ? b->spriteState().pressedSprite : b->spriteState().disabledSprite)
                << c.slot << " row " << r;
        }
        // Leaves the screen before the next case starts the same object again.
        screen->OnCancelClick();
        Frames(20);
    }
}

TEST_F(SaveLoadTest, PagesTurnAsACarouselAndKeepTheRow) {
    // Slot 28 is the first row of the last page: 27 / 3 = 9, remainder 0, shown as File.27.
    Store(28, Record(1, 1, "商店街", "2026/12/03 08:00"));
    Open(1, 0);
    Press(KeyCode::DownArrow);
    ASSERT_EQ(screen->Cursor(), 1);
    // The previous page's buttons already hold page 10.
    platform::Button* left0 = screen->buttonDataL[0].Get();
    EXPECT_EQ(BannerText(left0, "FileNo"), "File.27");
    EXPECT_EQ(BannerText(left0, "Date"), "2026/12/03 08:00");

    // Left from page 0 wraps to page 9, and Right further down wraps back to 0.
    Press(KeyCode::LeftArrow);
    EXPECT_FALSE(screen->IsEnabled()) << "no input while the pages slide";
    UntilListInput();
    EXPECT_EQ(screen->PageNo(), 9);
    EXPECT_EQ(screen->Cursor(), 1);
    EXPECT_EQ(BannerText(screen->CurrentButton(0), "FileNo"), "File.27");
    // After the slide the page container is back at x 0, so the next slide starts from the same
    // place.
    EXPECT_FLOAT_EQ(platform::RectTransform::Of(screen->pages.Get())->anchoredPosition().x, 0);

    Press(KeyCode::RightArrow);
    UntilListInput();
    EXPECT_EQ(screen->PageNo(), 0);
    EXPECT_EQ(screen->Cursor(), 1);
}

TEST_F(SaveLoadTest, APageMarkJumpsToItsPageAtOnce) {
    // Slot 10 is the first row of page index 3, the page that the fourth mark opens.
    Store(10, Record(1, 2, "時計店", "2026/12/04 10:00"));
    Open(1, 2);
    ASSERT_EQ(screen->Cursor(), 1);
    // The fourth mark: layout (-72, -430) from the middle of the screen.
    platform::Input::InjectMousePosition({960 - 72, 540 + 430});
    Frame();
    platform::Input::InjectMouseButton(0, true);
    Frame();
    platform::Input::InjectMouseButton(0, false);
    Frame();
    EXPECT_EQ(screen->PageNo(), 3);
    EXPECT_TRUE(screen->IsEnabled()) << "no slide: the list takes input at once";
    EXPECT_FLOAT_EQ(platform::RectTransform::Of(screen->pages.Get())->anchoredPosition().x, 0);
    EXPECT_EQ(screen->Cursor(), 1) << "the row stays";
    EXPECT_EQ(BannerText(screen->CurrentButton(0), "FileNo"), "File.09");
    EXPECT_EQ(BannerText(screen->CurrentButton(0), "Date"), "2026/12/04 10:00");
    EXPECT_EQ(screen->textPage->text(), "4");
    // The current page's mark is the one that cannot be clicked.
    for (int i = 0; i < SaveLoadCtrl::numPages; ++i)
        EXPECT_EQ(screen->pageMarkList[static_cast<size_t>(i)]->interactable(), i != 3) << "mark " << i;
}

// The layout is 1920 wide, so a fifth is 384: a drag of 300 springs back and one of 600 turns the
// page. Dragging left goes to the next page, dragging right to the previous one.
TEST_F(SaveLoadTest, DragTurnsThePageOnlyBeyondAFifthOfTheWidth) {
    Open(1, 0);
    auto drag = [this](float dx) {
        platform::Input::InjectMousePosition({960, 300});
        Frame();
        platform::Input::InjectMouseButton(0, true);
        Frame();
        for (int i = 1; i <= 10; ++i) {
            // Ten steps, one per frame, make the screen see a moving pointer; for -300 each step
            // is 30 and the last lands on the full distance.
            platform::Input::InjectMousePosition({960 + dx * static_cast<float>(i) / 10, 300});
            Frame();
        }
        platform::Input::InjectMouseButton(0, false);
        Frame();
        // Input is off while the pages settle, so the next drag has to wait for the list.
        UntilListInput();
    };
    drag(-300); // under the threshold: back to the same page
    EXPECT_EQ(screen->PageNo(), 0);
    drag(-600);
    EXPECT_EQ(screen->PageNo(), 1);
    drag(600);
    EXPECT_EQ(screen->PageNo(), 0);
}

TEST_F(SaveLoadTest, SavingIntoAnEmptySlotWritesTheLastSavePointWithoutAQuestion) {
    const std::string point = Record(1, 2, "黒田時計店・工房", "2026/12/04 22:10");
    AdvGame::TmpSaveDataString = point;
    Open(0, 0);
    // Slot 1 is the engine's: A there does nothing.
    Press(KeyCode::Return);
    Frames(40);
    EXPECT_EQ(screen->Status(), Status::INIT);
    EXPECT_EQ(Stored(1), "");

    Press(KeyCode::DownArrow);
    Press(KeyCode::Return);
    // An empty slot goes straight to DONE, skipping CONFIRM, and the panel then has OK as its
    // single button.
    EXPECT_EQ(screen->Status(), Status::DONE);
    ASSERT_EQ(screen->SubButtonCount(), 1u);
    EXPECT_EQ(screen->SubButton(0), screen->buttonOK.Get());
    // The status changes with the key press, but the panel takes keys only later, so the wait must
    // come before pressing OK.
    UntilPanelInput();
    EXPECT_EQ(screen->SubMessage()->text(), SaveLoadCtrl::MESSAGE_SAVED);
    Frames(20);
    Shot("saved");

    // Written and flushed: a store opened afresh from the file has it.
    platform::PrefsStore::Instance().ResetForTests();
    EXPECT_EQ(Stored(2), point);

    Press(KeyCode::Return); // OK
    UntilListInput();
    EXPECT_EQ(screen->Status(), Status::INIT);
    // The banner shows the new record without the screen being opened again.
    EXPECT_EQ(BannerText(screen->CurrentButton(1), "Date"), "2026/12/04 22:10");
    EXPECT_EQ(screen->Cursor(), 1);
    // The rows are back where they were.
    EXPECT_FLOAT_EQ(platform::RectTransform::Of(screen->CurrentButton(0)->gameObject())->anchoredPosition().x, 0);
    EXPECT_FLOAT_EQ(platform::RectTransform::Of(screen->CurrentButton(1)->gameObject())->anchoredPosition().y, 0);

    // A second save without a new save point stores the same record.
    Press(KeyCode::DownArrow);
    Press(KeyCode::Return);
    UntilPanelInput();
    EXPECT_EQ(Stored(3), point);

    // Leaving reports (0, 0), once, after the fade-out.
    Press(KeyCode::Escape);
    UntilListInput();
    Press(KeyCode::Escape);
    EXPECT_TRUE(results.empty());
    Frames(30);
    ASSERT_EQ(results.size(), 1u);
    EXPECT_EQ(results[0].mode, 0);
    EXPECT_EQ(results[0].slot, 0);
    Frames(30);
    EXPECT_EQ(results.size(), 1u);
}

// In the question, sub-cursor 0 is Yes and 1 is No. Starting on No means that a hasty second
// Return keeps the old record, which the first half of the test checks.
TEST_F(SaveLoadTest, OverwritingAsksFirstWithTheCursorOnNo) {
    const std::string old = Record(1, 1, "商店街", "2026/11/30 18:00");
    Store(3, old);
    AdvGame::TmpSaveDataString = Record(1, 2, "夜の公園", "2026/12/05 20:00");
    Open(0, 3);
    ASSERT_EQ(screen->Cursor(), 2);
    Press(KeyCode::Return);
    EXPECT_EQ(screen->Status(), Status::CONFIRM);
    UntilPanelInput();
    EXPECT_EQ(screen->SubCursor(), 1);
    EXPECT_EQ(screen->SubMessage()->text(), SaveLoadCtrl::MESSAGE_OVERWRITE);
    Shot("overwrite_question");

    Press(KeyCode::Return); // No
    UntilListInput();
    EXPECT_EQ(Stored(3), old);

    Press(KeyCode::Return);
    UntilPanelInput();
    Press(KeyCode::LeftArrow);
    EXPECT_EQ(screen->SubCursor(), 0);
    Press(KeyCode::Return); // Yes
    // The same panel turns from question to message, and the stored text and the banner are
    // already updated when the key press returns.
    EXPECT_EQ(screen->Status(), Status::DONE);
    EXPECT_EQ(screen->SubMessage()->text(), SaveLoadCtrl::MESSAGE_SAVED);
    EXPECT_EQ(Stored(3), AdvGame::TmpSaveDataString);
    EXPECT_EQ(BannerText(screen->CurrentButton(2), "Date"), "2026/12/05 20:00");
    // Escape closes the message just as OK does.
    Press(KeyCode::Escape); // back from OK
    UntilListInput();
    EXPECT_TRUE(results.empty()) << "saving never reports";
}

// SetUp leaves the save point empty, so there is nothing to write. The used slot 4 still asks
// before it refuses, while the empty slot 5 refuses at once; both keep their stored text.
TEST_F(SaveLoadTest, SavingBeforeAnySavePointLeavesTheSlotAndSaysSo) {
    const std::string old = Record(1, 1, "商店街", "2026/11/30 18:00");
    Store(4, old);
    Open(0, 4);
    Press(KeyCode::Return);
    UntilPanelInput();
    // From No to Yes, so that the save is really attempted.
    Press(KeyCode::LeftArrow);
    Press(KeyCode::Return);
    EXPECT_EQ(screen->SubMessage()->text(), SaveLoadCtrl::MESSAGE_NOT_SAVED);
    EXPECT_EQ(Stored(4), old);
    Press(KeyCode::Return); // OK
    UntilListInput();
    Press(KeyCode::DownArrow);
    Press(KeyCode::Return);
    UntilPanelInput();
    EXPECT_EQ(screen->SubMessage()->text(), SaveLoadCtrl::MESSAGE_NOT_SAVED);
    EXPECT_EQ(Stored(5), "");
    EXPECT_NE(env->AllLog().find("no save point yet"), std::string::npos);
}

TEST_F(SaveLoadTest, LoadingAsksThenReportsTheSlot) {
    Store(1, Record(1, 1, "商店街", "2026/12/01 09:00"));
    Store(30, Record(1, 2, "夜の公園", "2026/12/01 23:00"));
    Open(1, 30);
    ASSERT_EQ(screen->PageNo(), 9);
    ASSERT_EQ(screen->Cursor(), 2);
    Press(KeyCode::Return);
    EXPECT_EQ(screen->Status(), Status::CONFIRM);
    UntilPanelInput();
    EXPECT_EQ(screen->SubMessage()->text(), SaveLoadCtrl::MESSAGE_LOAD);
    Shot("load_question");
    Press(KeyCode::Escape); // back to the list
    UntilListInput();
    EXPECT_TRUE(results.empty());

    // Slot 1 loads too; Yes reports at once and the screen stays as it is.
    Press(KeyCode::RightArrow);
    UntilListInput();
    Press(KeyCode::UpArrow);
    Press(KeyCode::UpArrow);
    ASSERT_EQ(screen->Cursor(), 0);
    Press(KeyCode::Return);
    UntilPanelInput();
    Press(KeyCode::LeftArrow);
    Press(KeyCode::Return);
    // Loading reports with the key press itself, unlike leaving, which reports after the fade-out.
    ASSERT_EQ(results.size(), 1u);
    EXPECT_EQ(results[0].mode, 1);
    EXPECT_EQ(results[0].slot, 1);
    // List and panel both stay without input after the report, so the extra Return and Escape
    // below cannot cause a second one.
    EXPECT_FALSE(screen->IsEnabled());
    EXPECT_FALSE(screen->IsSubEnabled());
    Press(KeyCode::Return);
    Press(KeyCode::Escape);
    Frames(30);
    EXPECT_EQ(results.size(), 1u);
}

TEST_F(SaveLoadTest, ClickingAnEmptySlotInLoadModeOnlyMovesTheCursor) {
    Store(1, Record(1, 1, "商店街", "2026/12/01 09:00"));
    // Opens with the cursor on row 0, so finding it on row 2 later proves that the click reached
    // the banner.
    Open(1, 0);
    Frames(5);
    // The third row's banner: centre at layout (0, -230 - 10) from the middle.
    platform::Input::InjectMousePosition({960, 540 + 240});
    Frame();
    platform::Input::InjectMouseButton(0, true);
    Frame();
    platform::Input::InjectMouseButton(0, false);
    Frame();
    // Leaves time for a question to appear; the status still being INIT shows that none was asked.
    Frames(40);
    EXPECT_EQ(screen->Cursor(), 2);
    EXPECT_EQ(screen->Status(), Status::INIT);
}

} // namespace
} // namespace Adv
