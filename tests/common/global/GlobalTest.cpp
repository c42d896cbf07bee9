/*
 * Checks the game state shared by the whole process, the fixed title and chapter limits, and the
 * achievement reporter. The first test reads the shared state before another has written to it;
 * the second fills it, reads it back through a new access and resets it. The reporter is an object
 * in the scene, so its tests reset the scene before and after each case and count objects by name.
 */
#include "common/global/AchievementManager.h"
#include "common/global/Definition.h"
#include "common/global/GlobalData.h"

#include "platform/scene/SceneManager.h"
#include "platform/scene/SceneObject.h"

#include <gtest/gtest.h>

#include <algorithm>

using Common::AchievementManager;
using Common::Definition;
using Common::GlobalData;
using platform::SceneManager;

namespace {

// The first test to touch GlobalData in this program sees it as created.
TEST(GlobalData, StartsAtTitle1Chapter1FreshWithZeroFlags) {
    GlobalData& g = GlobalData::Instance();
    EXPECT_EQ(g.CurrentTitleNo(), 1);
    EXPECT_EQ(g.CurrentChapterNo(), 1);
    EXPECT_EQ(g.CurrentDataNo(), 0);
    EXPECT_FALSE(g.ToNextChapter());
    ASSERT_EQ(g.GlobalFlag.size(), 128u);
    EXPECT_TRUE(std::all_of(g.GlobalFlag.begin(), g.GlobalFlag.end(), [](int32_t v) { return v == 0; }));
}

TEST(GlobalData, KeepsValuesAndTheFlagArray) {
    GlobalData& g = GlobalData::Instance();
    // The address of the flag storage is compared later, to show that neither another access nor a
    // reset moves the array. Code that keeps this pointer depends on that.
    const int32_t* flags = g.GlobalFlag.data();
    g.SetCurrentTitleNo(3);
    g.SetCurrentChapterNo(6);
    g.SetCurrentDataNo(12);
    g.SetToNextChapter(true);
    int32_t engineFlags[128];
    // The values run from -7 at index 0 to 374 at index 127, and none is 0, so a flag that was not
    // copied or not reset stands out.
    for (int i = 0; i < 128; ++i) engineFlags[i] = i * 3 - 7;
    std::copy(std::begin(engineFlags), std::end(engineFlags), g.GlobalFlag.begin());

    GlobalData& again = GlobalData::Instance();
    EXPECT_EQ(&again, &g);
    EXPECT_EQ(again.GlobalFlag.data(), flags);
    EXPECT_EQ(again.CurrentTitleNo(), 3);
    EXPECT_EQ(again.CurrentChapterNo(), 6);
    EXPECT_EQ(again.CurrentDataNo(), 12);
    EXPECT_TRUE(again.ToNextChapter());
    EXPECT_EQ(again.GlobalFlag[127], 127 * 3 - 7);

    g.Reset();
    EXPECT_EQ(g.GlobalFlag.data(), flags);
    EXPECT_EQ(g.CurrentTitleNo(), 1);
    EXPECT_EQ(g.CurrentChapterNo(), 1);
    EXPECT_EQ(g.CurrentDataNo(), 0);
    EXPECT_FALSE(g.ToNextChapter());
    EXPECT_EQ(g.GlobalFlag[127], 0);
}

TEST(Definition, Constants) {
    EXPECT_EQ(Definition::maxChapterNoByTitle.size(), 6u);
    // Title numbers start at 1. Slot 0 is a filler, which lets the table be indexed by title
    // number directly.
    EXPECT_EQ(Definition::maxChapterNoByTitle[0], 0);
    for (int t = 1; t <= Definition::MAX_TITLE_NO; ++t)
        EXPECT_EQ(Definition::maxChapterNoByTitle[t], Definition::MAX_CHAPTER_NO);
    EXPECT_EQ(Definition::QUB_TITLE_NO, 28);
    EXPECT_EQ(Definition::PASS_START_TITLE_NO, 30);
    EXPECT_EQ(Definition::AUTO_SAVE_DATA_NO, 1);
}

class AchievementTest : public ::testing::Test {
protected:
    void SetUp() override { SceneManager::Instance().Reset(); }
    void TearDown() override { SceneManager::Instance().Reset(); }
    // Counts root objects only, and leaves out those marked for destruction, which can still be
    // listed until they are removed.
    static int ObjectsNamed(const std::string& name) {
        int n = 0;
        SceneManager::Instance().ForEachRoot([&](platform::SceneObject* o) {
            if (o->name() == name && !o->destroying()) ++n;
        });
        return n;
    }
};

TEST_F(AchievementTest, OneKeptReporterAndNoEffect) {
    AchievementManager* a = AchievementManager::Instance();
    AchievementManager* b = AchievementManager::Instance();
    EXPECT_EQ(a, b);
    EXPECT_EQ(ObjectsNamed("AchievementManager"), 1);
    // The persistent scene is what keeps the reporter when another scene is loaded.
    EXPECT_EQ(a->gameObject()->scene(), SceneManager::Instance().persistentScene());

    a->Initialize();
    a->Register();
    // Listed ids, zero, a negative and a large number are all accepted; the checks after the frame
    // show that the reporter is still there, once.
    for (int id : {AchievementManager::ACHIEVEMENT_ID_SMOKE_OSK, AchievementManager::ACHIEVEMENT_ID_COMPLETE_ALL_PASSWORDS,
                   0, -1, 9999})
        a->Achieve(id);
    SceneManager::Instance().Frame(1.0f / 60);
    EXPECT_EQ(AchievementManager::Instance(), a);
    EXPECT_EQ(ObjectsNamed("AchievementManager"), 1);
}

TEST_F(AchievementTest, RemadeWhenItsObjectIsGone) {
    AchievementManager* a = AchievementManager::Instance();
    platform::SceneObject::Destroy(a->gameObject());
    // Asked for before a frame has passed, while the old object may still exist. Were the dying
    // one returned, the frame would remove it and the checks below would find no reporter or a
    // different one.
    AchievementManager* b = AchievementManager::Instance();
    ASSERT_NE(b, nullptr);
    SceneManager::Instance().Frame(1.0f / 60);
    EXPECT_EQ(ObjectsNamed("AchievementManager"), 1);
    EXPECT_EQ(AchievementManager::Instance(), b);
}

} // namespace
