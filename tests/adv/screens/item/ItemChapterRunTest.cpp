// An assembled chapter on the real stage that opens the belongings from the
// root menu: each item the player moves to is reported at once, its
// description is typed into the page's own message area and the use panel
// opens above the page; the panel's use closes the page and the story goes
// on. Answered by keys and taps; the engine's trace shows the way taken.
// Screenshots go to <build>/screenshots/items_chapter_*.png.
#include "ItemScreensFixture.h"

#include "adv/engine/screens_api/SelectKind.h"
#include "adv/stage/MsgCtrl.h"

namespace Adv {
namespace {

using platform::KeyCode;

const char* const kChapter = R"(
    MSGWIN 255
ask:
    SELECTX 6, 0, 1, "どうする？"
    PUSH 1
    SELECTX_SET look, 0, 0, "見る"
    PUSH 1
    SELECTX_SET bag, 1, 0, "持ち物"
    SELECTX_EXEC
look:
    TEXT "ROUTE 見る"
    PF
    GOTO ask
bag:
    SELECTX 1, 1, 1, "持ち物を調べる"
    PUSH 1
    SELECTX_SET envelope, 0, 0, "赤い封筒"
    PUSH 1
    SELECTX_SET key, 1, 0, "古い鍵"
    PUSH 1
    SELECTX_SET photo, 2, 0, "写真"
    PUSH 1
    SELECTX_SET ask, 255, 0, "戻る"
    SELECTX_EXEC
envelope:
    TEXT "ROUTE 封筒：差出人のない赤い封筒。"
envelope_panel:
    SELECTX 5, 2, 0
    PUSH 1
    SELECTX_SET open, 0, 0, "使う"
    PUSH 1
    SELECTX_SET envelope_panel, 255, 0, "戻る"
    SELECTX_EXEC
key:
    TEXT "ROUTE 鍵：真鍮の古い鍵。"
    SELECTX 5, 2, 0
    PUSH 1
    SELECTX_SET unlock, 0, 0, "決定"
    SELECTX_EXEC
photo:
    TEXT "ROUTE 写真：三人が写っている。"
    WAIT 200, 0
    GOTO photo
open:
    TEXT "ROUTE 開封：中は空だった。"
    PF
    END
unlock:
    TEXT "ROUTE 解錠：引き出しが開いた。"
    PF
    END
)";

class ItemChapterRunTest : public ItemScreensTest {
protected:
    void SetUp() override {
        ItemScreensTest::SetUp();
        top->StartMemoTop(); // the notebook is open
        StartChapter(kChapter);
    }
    // Frames until the page's message area has typed out text holding part.
    void UntilTyped(const std::string& part) {
        auto* page = dynamic_cast<ItemScreen*>(Screen(1));
        ASSERT_TRUE(page);
        for (int i = 0; i < 300 && !(page->MessageCtrl()->MainText().find(part) != std::string::npos &&
                                     !page->MessageCtrl()->IsBusy());
             ++i)
            Frame();
        EXPECT_NE(page->MessageCtrl()->MainText().find(part), std::string::npos) << part;
    }
};

TEST_F(ItemChapterRunTest, BelongingsDescribedAndUsed) {
    UntilScreen(SelectKind::ROOT, 0);
    Key(KeyCode::DownArrow);
    Key(KeyCode::Return);

    // The page reports its first item; the description goes into the page's
    // message area and the use panel opens over the page.
    UntilScreen(SelectKind::USEITEM, 2);
    UntilTyped("差出人のない赤い封筒");
    ASSERT_TRUE(dynamic_cast<ItemScreen*>(Screen(1)));
    EXPECT_EQ(Screen(2)->gameObject()->parent(), Screen(1)->gameObject());
    EXPECT_EQ(stage->curMessageCtrl.Get(), dynamic_cast<ItemScreen*>(Screen(1))->MessageCtrl());
    Shot("items_chapter_envelope");

    // Backing out of the panel re-opens it; the page stays.
    Key(KeyCode::Escape);
    UntilScreen(SelectKind::USEITEM, 2);
    EXPECT_TRUE(Screen(1)->IsEnabled());

    // The photo (by a tap on the strip) and then the key (by a key); each
    // move clears the page's message and types the new description.
    Tap(200 + 100 + 200 * 2, 860);
    UntilTyped("三人が写っている");
    EXPECT_EQ(dynamic_cast<ItemScreen*>(Screen(1))->MessageCtrl()->MainText().find("封筒"), std::string::npos);
    Key(KeyCode::LeftArrow);
    UntilScreen(SelectKind::USEITEM, 2);
    UntilTyped("真鍮の古い鍵");
    Shot("items_chapter_key");

    // 決定 on the panel: the page closes without a report of its own and the
    // story goes on after the panel's choice.
    Tap(960 + 500, 540 + 50);
    TurnPage();
    for (int i = 0; i < 10 && endCodes.empty(); ++i) Frame();
    EXPECT_EQ(Routes(), (std::vector<std::string>{"封筒", "写真", "鍵", "解錠"}));
    EXPECT_EQ(endCodes.size(), 1u);
    EXPECT_FALSE(top->IsEnabled());
}

} // namespace
} // namespace Adv
