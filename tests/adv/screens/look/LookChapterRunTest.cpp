// An assembled chapter on the real stage that examines the room: the
// markers stand on the look points of the background the script drew, a
// key walk and a tap on a name plate pick them, and the notebook shortcut
// reports its own address. Screenshots go to <build>/screenshots/look_chapter_*.png.
#include "adv/screens/item/ItemScreensFixture.h"

#include "adv/engine/screens_api/SelectKind.h"

namespace Adv {
namespace {

using platform::KeyCode;

const char* const kChapter = R"(
    MSGWIN 255
    DRB 1, 0
look:
    SELECTX 19, 0, 0
    PUSH 1
    SELECTX_SET window, 0, 0, "窓"
    PUSH 1
    SELECTX_SET desk, 1, 0, "机"
    PUSH 1
    SELECTX_SET shelf, 2, 0, "本棚"
    PUSH 1
    SELECTX_SET stain, 3, 0, "床の染み"
    PUSH 1
    SELECTX_SET memo, 252, 0, "手帳"
    PUSH 1
    SELECTX_SET done, 255, 0, "戻る"
    SELECTX_EXEC
window:
    TEXT "ROUTE 窓：雨が降り続いている。"
    PF
    GOTO look
desk:
    TEXT "ROUTE 机：引き出しに鍵がかかっている。"
    PF
    GOTO look
shelf:
    TEXT "ROUTE 本棚：一冊だけ逆さまだ。"
    PF
    GOTO look
stain:
    TEXT "ROUTE 染み：まだ新しい。"
    PF
    GOTO look
memo:
    TEXT "ROUTE 手帳"
    PF
    GOTO look
done:
    TEXT "ROUTE 戻る"
    PF
    END
)";

class LookChapterRunTest : public ItemScreensTest {
protected:
    void SetUp() override {
        ItemScreensTest::SetUp();
        StartChapter(kChapter);
        game->uflag[290] = 1; // the notebook is usable
    }
    void UntilLook() {
        UntilScreen(SelectKind::LOOK, 0);
        for (int i = 0; i < 60 && game->gamePhase != AdvGame::PHASE_SELECT3; ++i) Frame();
    }
};

TEST_F(LookChapterRunTest, RoomExaminedByKeysTapsAndTheNotebook) {
    UntilLook();
    EXPECT_EQ(stage->GuideMode(), "Look");
    Shot("look_chapter_room");
    // Right from 窓 (x 400): 床の染み (700), then 机 (1000); decided with A.
    Key(KeyCode::RightArrow);
    Key(KeyCode::RightArrow);
    Shot("look_chapter_desk");
    Key(KeyCode::Return);
    TurnPage();

    // The same markers again, on the one taken last; the shelf (1600, 400)
    // has its plate on the left: hover over the marker, tap the plate.
    UntilLook();
    EXPECT_EQ(Screen(0)->Cursor(), 1);
    Hover(1600, 400);
    Shot("look_chapter_shelf");
    Tap(1600 - 236, 400);
    TurnPage();

    // The notebook shortcut by R, then back with B.
    UntilLook();
    Key(KeyCode::R);
    TurnPage();
    UntilLook();
    Key(KeyCode::Escape);
    TurnPage();
    for (int i = 0; i < 10 && endCodes.empty(); ++i) Frame();
    EXPECT_EQ(Routes(), (std::vector<std::string>{"机", "本棚", "手帳", "戻る"}));
    EXPECT_EQ(endCodes.size(), 1u);
}

} // namespace
} // namespace Adv
