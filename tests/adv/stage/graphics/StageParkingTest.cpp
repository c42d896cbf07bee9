// Parking the open screens while the menu or the log is open, and the
// order of screens when notebook pages open.
#include "StageFixture.h"

#include "adv/stage/screens_api/SelectCtrl.h"
#include "adv/engine/screens_api/SelectKind.h"
#include "platform/ui/Canvas.h"

namespace Adv {
namespace {

class FakeScreen : public SelectCtrl {
public:
    void SetKind(int k) { kind = k; }
    void SetIsEnabled(bool on) override { isEnabled = on; }
    void SetCursor(int) override {}
    void InactiveItem(int) override {}
    void ActiveItem(int) override {}
    void SetTextProperty(platform::Text*, int, int, bool) override {}
    void Clear() override {}
    void Setup() override {}
    void SetupItem(platform::SceneObject*) override {}
    void SetItem(const std::string&, int, int, int, int, int) override {}
    void StartSelect(SelectResultCallback, SelectEndStartCallback, int, bool) override {}
    void SetEventTriggers() override {}
    void Exec() override {}
    void Decide() override {}
    void Cancel() override {}
    std::uint32_t GetCRC() const override { return 0; }
    bool IsEnabledSmoke() const override { return false; }
    bool IsEnabledCancel() const override { return false; }
    platform::SceneObject* DuplicateItemObject(platform::SceneObject*) override { return nullptr; }
};

class StageParkingTest : public StageTest {
protected:
    FakeScreen* Screen(int level, int kind, bool enabled) {
        auto* o = platform::SceneObject::Create("Level" + std::to_string(level), stage->uiCanvas->gameObject());
        auto* s = o->AddComponent<FakeScreen>();
        s->SetKind(kind);
        s->SetIsEnabled(enabled);
        stage->selectCtrl[level] = s;
        return s;
    }
};

TEST_F(StageParkingTest, OnlyTheScreensThatTookInputGetItBackAndOnlyIfTheyStillExist) {
    FakeScreen* root = Screen(0, SelectKind::ROOT, false);
    FakeScreen* list = Screen(1, SelectKind::NORMAL, true);
    FakeScreen* gone = Screen(2, SelectKind::NORMAL, true);
    stage->PushCtrl();
    EXPECT_FALSE(list->IsEnabled());
    EXPECT_FALSE(gone->IsEnabled());
    EXPECT_EQ(stage->ctrlStack, (std::array<bool, 8>{false, false, true, true, false, false, false, false}));
    platform::SceneObject::Destroy(gone->gameObject());
    Frame();
    stage->PopCtrl();
    EXPECT_FALSE(root->IsEnabled()) << "was not taking input when parked";
    EXPECT_TRUE(list->IsEnabled());
}

TEST_F(StageParkingTest, NotebookPagesComeForwardPastTheScreensAtOrAfterTheLowestOne) {
    platform::SceneObject* canvas = stage->uiCanvas->gameObject();
    FakeScreen* memo = Screen(0, SelectKind::MEMO, true);
    FakeScreen* person = Screen(1, SelectKind::PERSON, true);
    FakeScreen* list = Screen(2, SelectKind::NORMAL, true);
    (void)memo;
    const int before = person->gameObject()->GetSiblingIndex();
    stage->MemoForeground();
    EXPECT_EQ(list->gameObject()->GetSiblingIndex(), 0) << "a plain list goes to the back";
    EXPECT_EQ(person->gameObject()->GetSiblingIndex(), before + 1) << "notebook pages stay";
    EXPECT_EQ(canvas->GetChild(0), list->gameObject());
}

// The investigation page opened from the notebook's tab screen: the wiring
// has put the page, then the frame, to the back, so the frame lies behind
// the page. The page is the lowest screen that is not the tab screen; moved
// to the back it would go behind the frame, so it stays with the other
// notebook pages.
TEST_F(StageParkingTest, TheInvestigationPageStaysInFrontOfTheNotebookFrame) {
    platform::SceneObject* canvas = stage->uiCanvas->gameObject();
    FakeScreen* memo = Screen(0, SelectKind::MEMO, false);
    FakeScreen* research = Screen(1, SelectKind::RESEARCH, true);
    (void)memo;
    platform::SceneObject* frame = platform::SceneObject::Create("MemoTop", canvas);
    research->gameObject()->SetAsFirstSibling();
    frame->SetAsFirstSibling();
    ASSERT_EQ(canvas->GetChild(0), frame);
    ASSERT_EQ(canvas->GetChild(1), research->gameObject());
    stage->MemoForeground();
    EXPECT_EQ(canvas->GetChild(0), frame);
    EXPECT_LT(frame->GetSiblingIndex(), research->gameObject()->GetSiblingIndex()) << "the page is drawn over the frame";
}

} // namespace
} // namespace Adv
