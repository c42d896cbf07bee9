// Skeleton files as resources and skeletons in screen templates.
#include <gtest/gtest.h>

#include "SkeletonTestFixture.h"
#include "platform/resources/Resources.h"
#include "platform/scene/SceneManager.h"
#include "platform/skeleton/SkeletonAsset.h"
#include "platform/skeleton/SkeletonPlayer.h"
#include "platform/skeleton/SkeletonTypes.h"
#include "platform/template/Template.h"
#include "support/TempAssets.h"

namespace {

using namespace platform;

// Each test gets its own temporary assets with one sound and one broken skeleton file. Scene and
// cache are emptied before and after, so that a resource cached by one test cannot answer a load
// in another.
class SkeletonAssetTest : public ::testing::Test {
protected:
    void SetUp() override {
        SceneManager::Instance().Reset();
        Resources::ClearCache();
        SkeletonTypes::Register();
        assets.Write("Resources/Spine/Data/rig.json", skeleton_test::kRigJson);
        assets.Write("Resources/Spine/Data/broken.json", R"({"bones": []})");
    }
    void TearDown() override {
        // TearDown runs before the members are destroyed, so the cache is emptied while the
        // temporary assets still exist.
        Resources::ClearCache();
        SceneManager::Instance().Reset();
    }
    testsupport::TempAssets assets;
};

TEST_F(SkeletonAssetTest, LoadsByResourcePathAndIsShared) {
    auto a = Resources::Load<SkeletonAsset>("Spine/Data/rig");
    ASSERT_NE(a, nullptr);
    ASSERT_NE(a->data(), nullptr);
    EXPECT_NE(a->data()->FindAnimation("swing"), nullptr);
    // Compares pointers: the second load must hand out the same object, not an equal copy.
    EXPECT_EQ(Resources::Load<SkeletonAsset>("Spine/Data/rig"), a);
}

TEST_F(SkeletonAssetTest, BrokenOrMissingFileGivesNothing) {
    EXPECT_EQ(Resources::Load<SkeletonAsset>("Spine/Data/broken"), nullptr);
    // The empty bone list is rejected by the loader, and the reason is logged exactly once.
    EXPECT_EQ(assets.Count({"bones: missing"}), 1u);
    EXPECT_EQ(Resources::Load<SkeletonAsset>("Spine/Data/none"), nullptr);
}

TEST_F(SkeletonAssetTest, TemplateMakesAPlayingSkeleton) {
    assets.Write("Resources/Prefabs/Spine/Cutin.json", R"({"name": "Cutin", "components": [
        {"type": "SkeletonPlayer", "skeleton": "Spine/Data/rig", "timeScale": 2, "color": "#FFFFFF80"}]})");
    // Overrides just the colour of the template it builds on. Skeleton and time scale must come
    // through from there, which the last checks confirm.
    assets.Write("Resources/Prefabs/Spine/Faded.json", R"({"template": "Prefabs/Spine/Cutin",
        "overrides": [{"path": "", "type": "SkeletonPlayer", "color": "#FFFFFF00"}]})");
    auto t = Template::Load("Prefabs/Spine/Cutin");
    ASSERT_NE(t, nullptr);
    SkeletonPlayer* player = t->Instantiate()->GetComponent<SkeletonPlayer>();
    ASSERT_NE(player, nullptr);
    ASSERT_TRUE(player->HasSkeleton());
    EXPECT_EQ(player->TimeScale(), 2);
    // The alpha byte 80 is hexadecimal, so it is 128 of 255, about 0.502.
    EXPECT_NEAR(player->GetColor().a, 128 / 255.0f, 1e-4);
    int calls = 0;
    player->SetAnimation("second", false)->SetCompleteHandler([&](AnimationHandle&) { ++calls; });
    // The player is advanced by the scene's frames, not by calling its update directly.
    for (int i = 0; i < 30; ++i) SceneManager::Instance().Frame(1.0f / 60);
    EXPECT_EQ(calls, 1); // 1 s at time scale 2

    auto faded = Template::Load("Prefabs/Spine/Faded");
    ASSERT_NE(faded, nullptr);
    SkeletonPlayer* f = faded->Instantiate()->GetComponent<SkeletonPlayer>();
    ASSERT_NE(f, nullptr);
    EXPECT_TRUE(f->HasSkeleton());
    EXPECT_EQ(f->GetColor().a, 0);
    EXPECT_EQ(f->TimeScale(), 2);
}

} // namespace
