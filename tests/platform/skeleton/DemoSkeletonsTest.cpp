// The built-in demo skeletons load cleanly, hold the animations the screens
// ask for by name, and point only at pictures that exist.
#include <filesystem>
#include <fstream>
#include <sstream>

#include <gtest/gtest.h>

#include "SkeletonTestFixture.h"
#include "platform/core/Paths.h"
#include "platform/resources/Resources.h"
#include "platform/scene/SceneManager.h"
#include "platform/skeleton/SkeletonLoader.h"
#include "platform/skeleton/SkeletonPlayer.h"
#include "platform/skeleton/SkeletonTypes.h"
#include "platform/template/Template.h"
#include "platform/ui/UiTemplateTypes.h"

namespace {

using namespace platform;

// The pictures and skeletons are read straight from the source tree. The trailing slash matters,
// because resource paths are appended as they are.
const std::string kResources = std::string(ADV_SOURCE_DIR) + "/assets/Resources/";

// The path has no extension, since ".json" is added when the file is opened. The list holds the
// animations that must be present; further ones in the file are not an error.
struct DemoRow {
    const char* path;
    std::vector<const char*> animations;
};

const DemoRow kDemos[] = {
    {"Spine/Data/title_petal", {"animation"}},
    {"Spine/Data/title_prompt", {"press_animation", "please_touch"}},
    {"Spine/Data/gauge_point",
     {"ui_adv_question_rose_on", "ui_adv_question_rose_off", "ui_adv_question_rose_re", "ui_adv_question_rose_lose",
      "ui_adv_question_rose_lose2"}},
    {"Spine/Data/cutin_question", {"question_animation", "search_animation", "ui_adv_question_rose_lose2"}},
    {"Spine/Data/cutin_blood", {"blood_animation", "off"}},
    {"Spine/Data/cutin_ch06", {"animation", "off"}},
    {"Spine/Data/cutin_ch39", {"animation", "off"}},
    {"Spine/Data/memo_mark", {"animation"}},
    {"Spine/Data/room_001_04_01", {"wait"}},
    {"Spine/Data/character_demo", {"wait"}},
};

TEST(DemoSkeletons, LoadCleanlyWithTheirAnimationsAndPictures) {
    for (const DemoRow& row : kDemos) {
        SCOPED_TRACE(row.path);
        std::ifstream in(kResources + row.path + ".json", std::ios::binary);
        // A failed ASSERT returns from the whole test, so the rows after a missing file are not
        // looked at.
        ASSERT_TRUE(in) << "missing";
        std::stringstream text;
        text << in.rdbuf();
        // Created anew for each row and before the load, so that a warning is charged to the file
        // that caused it.
        skeleton_test::LogCapture log;
        const auto data = SkeletonLoader::Load(text.str(), row.path);
        ASSERT_NE(data, nullptr);
        // The message after << is evaluated only when the expectation fails, so warnings[0] is not
        // read from an empty list.
        EXPECT_TRUE(log.warnings.empty()) << log.warnings[0];
        for (const char* name : row.animations) {
            const Animation* a = data->FindAnimation(name);
            ASSERT_NE(a, nullptr) << name;
            // A completion must come: every animation the screens wait for lasts a while.
            EXPECT_GT(a->duration, 0) << name;
        }
        // Goes through the attachments of each slot, not just the one shown in the setup pose,
        // because an animation can switch to the others.
        for (const SlotData& slot : data->slots)
            for (const RegionAttachment& region : slot.attachments)
                EXPECT_TRUE(std::filesystem::exists(kResources + region.path + ".png")) << region.path;
    }
}

TEST(DemoSkeletons, TemplatesMakePlayersThatPlay) {
    // Unlike the test above, this one loads through the resource system and uses the assets
    // directory of the build tree.
    Paths::SetAssetsDir(std::string(ADV_BUILD_DIR) + "/assets");
    SceneManager::Instance().Reset();
    Resources::ClearCache();
    // Templates name their components by type, so the types are registered before the first
    // template is loaded.
    SkeletonTypes::Register();
    UiTemplateTypes::RegisterAll();
    const std::pair<const char*, const char*> rows[] = {
        {"Prefabs/Spine/SkeletonAnimation/title_petal", "animation"},
        {"Prefabs/Spine/SkeletonAnimation/room_001_04_01", "wait"},
        {"Prefabs/Spine/UI/cutin_blood", "blood_animation"},
        {"Prefabs/Spine/UI/cutin_ch06", "animation"},
        {"Prefabs/Spine/UI/cutin_ch39", "off"},
        {"Prefabs/Spine/UI/cutin_question", "search_animation"},
        {"Prefabs/Spine/UI/gauge_point", "ui_adv_question_rose_re"},
        {"Prefabs/Spine/UI/title_prompt", "please_touch"},
        {"Prefabs/Spine/UI/memo_mark", "animation"},
    };
    for (const auto& [path, animation] : rows) {
        SCOPED_TRACE(path);
        // Covers loading as well as instantiating, so a warning from either step fails the row.
        skeleton_test::LogCapture log;
        auto t = Template::Load(path);
        ASSERT_NE(t, nullptr);
        auto* player = t->Instantiate()->GetComponent<SkeletonPlayer>();
        EXPECT_TRUE(log.warnings.empty()) << log.warnings[0];
        ASSERT_NE(player, nullptr);
        ASSERT_TRUE(player->HasSkeleton());
        // A null handle would mean that the skeleton behind this template lacks the animation.
        EXPECT_NE(player->SetAnimation(animation, true), nullptr);
    }
    // The loop leaves its instances in the scene, so they are cleared here together with the
    // cached resources, and later tests start without them.
    SceneManager::Instance().Reset();
    Resources::ClearCache();
}

} // namespace
