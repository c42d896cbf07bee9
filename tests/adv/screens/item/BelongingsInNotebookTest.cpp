// The belongings as tab 0 of the notebook, in an assembled chapter: the
// tab screen opens the frame and reports the belongings tab, the page
// reports its items on the frame, R switches to the people page with the
// frame left open, L comes back, and the back item closes page and frame.
#include "ItemScreensFixture.h"

#include "adv/engine/screens_api/SelectKind.h"
#include "platform/ui/Button.h"

namespace Adv {
namespace {

using platform::KeyCode;

const char* const kChapter = R"(
    MSGWIN 255
open:
    SELECTX 21, 0, 0
    PUSH 1
    SELECTX_SET bag, 0, 0, "持ち物"
    PUSH 1
    SELECTX_SET people, 0, 0, "人物"
    SELECTX_EXEC
bag:
    SELECTX 1, 1, 1, "持ち物"
    PUSH 1
    SELECTX_SET i0, 0, 0, "赤い封筒"
    PUSH 1
    SELECTX_SET i1, 1, 0, "古い鍵"
    PUSH 1
    SELECTX_SET i2, 2, 0, "写真"
    PUSH 1
    SELECTX_SET closed, 255, 0, "戻る"
    SELECTX_EXEC
i0:
    TEXT "ROUTE 封筒：差出人のない赤い封筒。"
    SELECT_EXEC
i1:
    TEXT "ROUTE 鍵：真鍮の古い鍵。"
    SELECT_EXEC
i2:
    TEXT "ROUTE 写真：三人が写っている。"
    SELECT_EXEC
people:
    SELECTX 2, 1, 1, "関係者"
    PUSH 1
    SELECTX_SET p0, 0, 0, "執事"
    PUSH 1
    SELECTX_SET closed, 255, 0, "戻る"
    SELECTX_EXEC
p0:
    TEXT "ROUTE 執事：屋敷に三十年仕えている。"
    SELECT_EXEC
closed:
    TEXT "ROUTE 閉じた"
    PF
    END
)";

class BelongingsInNotebookTest : public ItemScreensTest {
protected:
    void SetUp() override {
        ItemScreensTest::SetUp();
        StartChapter(kChapter);
        game->uflag[278] = 1; // something new among the belongings
    }
    void UntilRoute(const std::string& name) {
        auto has = [&] {
            for (const std::string& r : Routes())
                if (r == name) return true;
            return false;
        };
        for (int i = 0; i < 300 && !has(); ++i) Frame();
        ASSERT_TRUE(has()) << name;
    }
};

TEST_F(BelongingsInNotebookTest, TabZeroOnTheFrameAndBackByTheTabs) {
    UntilScreen(SelectKind::INVENTORY, 1);
    ASSERT_TRUE(dynamic_cast<ItemScreen*>(Screen(1)));
    EXPECT_TRUE(top->IsEnabled());
    EXPECT_EQ(top->TabNo(), 0);
    EXPECT_EQ(game->uflag[278], 0); // looking at the belongings cleared their mark
    EXPECT_LT(top->gameObject()->GetSiblingIndex(), Screen(1)->gameObject()->GetSiblingIndex());
    UntilRoute("封筒");
    EXPECT_EQ(game->systemMode, AdvGame::MODE_ITEM);
    // The people tab can be taken: its address is registered.
    UntilScreen(SelectKind::INVENTORY, 1);
    EXPECT_TRUE(dynamic_cast<ItemScreen*>(Screen(1))->tab2->GetComponent<platform::Button>()->interactable());
    Key(KeyCode::RightArrow);
    UntilRoute("鍵");
    Frames(30);
    Shot("items_notebook_belongings");

    // R: the people page replaces the belongings; the frame stays open.
    UntilScreen(SelectKind::INVENTORY, 1);
    Key(KeyCode::R);
    UntilScreen(SelectKind::PERSON, 1);
    EXPECT_TRUE(top->IsEnabled());
    EXPECT_EQ(top->TabNo(), 1);
    UntilRoute("執事");

    // L on the people page: the belongings again, made anew at this level.
    UntilScreen(SelectKind::PERSON, 1);
    Key(KeyCode::L);
    UntilScreen(SelectKind::INVENTORY, 1);
    EXPECT_EQ(Screen(1)->Cursor(), 0); // a new page at this level starts on its first item
    // Back: the page and the frame close, and the story goes on.
    Key(KeyCode::Escape);
    TurnPage();
    for (int i = 0; i < 10 && endCodes.empty(); ++i) Frame();
    EXPECT_FALSE(top->IsEnabled());
    EXPECT_EQ(Routes(), (std::vector<std::string>{"封筒", "鍵", "執事", "封筒", "閉じた"}));
    EXPECT_EQ(endCodes.size(), 1u);
}

} // namespace
} // namespace Adv
