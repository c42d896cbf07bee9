// A skeletal background on the real stage: its rig draws through a camera
// of its own into a texture, and the stage's camera keeps drawing the
// stage. (A rig on the stage's own layer took that layer away from the
// stage camera, and the whole stage went black.)
#include "adv/engine/AdvGame.h"
#include "adv/engine/tables/InfoList.h"
#include "adv/screens/guide/GuideBar.h"
#include "adv/screens/help/HelpCtrl.h"
#include "adv/stage/AdvGraphics.h"
#include "adv/stage/AdvGraphicsTemplateTypes.h"
#include "adv/stage/RenderTextureSpine.h"
#include "adv/stage/effects/StagePictures.h"
#include "adv/stage/bg/BgLayer.h"
#include "platform/core/Paths.h"
#include "platform/render/Camera.h"
#include "platform/render/SceneRenderer.h"
#include "platform/resources/Resources.h"
#include "platform/scene/SceneManager.h"
#include "platform/skeleton/SkeletonTypes.h"
#include "platform/template/Template.h"
#include "support/HeadlessGraphics.h"
#include "support/PrefsTestEnv.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace Adv {
namespace {

namespace fs = std::filesystem;

TEST(SkeletalBackgroundTest, TheStageStillDrawsAroundARig) {
    testsupport::HeadlessGraphics::Setup();
    platform::Resources::ClearCache();
    testsupport::PrefsTestEnv prefs;
    platform::SkeletonTypes::Register();
    RenderTextureSpine::RegisterTemplateType();
    AdvGraphicsTemplateTypes::RegisterAll();
    GuideBar::RegisterTemplateType();
    HelpCtrl::RegisterTemplateType();
    GuideBar::ConnectToStage();
    const fs::path dir = fs::temp_directory_path() / ("adv_skeletal_bg_" + std::to_string(::getpid()));
    fs::create_directories(dir / "Adv" / "Tbl");
    std::ofstream(dir / "Adv/Tbl/bg_info_tarv.json")
        << R"({"data":[{},{"File1":"Prefabs/Spine/SkeletonAnimation/room_001_04_01","File3":"","Anim":"wait"}]})";
    const std::string oldAssets = platform::Paths::StreamingAssetsDir();
    platform::Paths::SetStreamingAssetsDir(dir.string());
    BgInfoList::SetTitle(1);

    auto t = platform::Template::Load(AdvGraphics::TEMPLATE_PATH);
    ASSERT_TRUE(t);
    platform::SceneObject* root = t->Instantiate(nullptr);
    auto* stage = root->GetComponent<AdvGraphics>();
    ASSERT_TRUE(stage);
    platform::SceneManager::Instance().Frame(1.0f / 60);
    platform::Camera* stageCamera = stage->GetCHCamera(1);
    ASSERT_TRUE(stageCamera);
    const uint32_t mask = stageCamera->cullingMask();
    std::vector<platform::Camera*> cameras;
    root->GetComponentsInChildren(cameras, true);
    std::vector<uint32_t> masks;
    for (platform::Camera* c : cameras) masks.push_back(c->cullingMask());

    // Shown with a cross-fade: the rig is made in the background.
    stage->Backgrounds().DrawBG(1, 1);
    for (int i = 0; i < 60; ++i) platform::SceneManager::Instance().Frame(1.0f / 60);
    auto* pictures = dynamic_cast<StagePictures*>(stage->PicturePart());
    ASSERT_TRUE(pictures);
    RenderTextureSpine* rig = pictures->Backgrounds().Rig(pictures->Backgrounds().bgBufIdx);
    ASSERT_TRUE(rig && rig->renderCamera);
    EXPECT_EQ(stageCamera->cullingMask(), mask);
    // Whichever camera a rig takes its layers from, none of the stage's may
    // draw them: both rigs' layers are their own.
    for (int idx : {0, 1}) {
        RenderTextureSpine* r = RenderTextureSpine::Create(idx, "Prefabs/Spine/SkeletonAnimation/room_001_04_01", "wait",
                                                           nullptr, nullptr, false, true);
        ASSERT_TRUE(r && r->renderCamera);
        for (size_t k = 0; k < cameras.size(); ++k)
            EXPECT_EQ(masks[k] & r->renderCamera->cullingMask(), 0u)
                << "rig " << idx << " shares a layer with " << cameras[k]->gameObject()->name();
    }

    auto& r = platform::SceneRenderer::Instance();
    r.ForceRedraw();
    ASSERT_TRUE(r.Render());
    testsupport::HeadlessGraphics::Snapshot();
    EXPECT_GT(testsupport::HeadlessGraphics::CountBright(0, 0, 1920, 1080, 60), 10000) << "the room shows";

    platform::Paths::SetStreamingAssetsDir(oldAssets);
    fs::remove_all(dir);
    StageHintBar::SetAccessor(nullptr);
    testsupport::HeadlessGraphics::Teardown();
    BgInfoList::SetTitle(1);
}

} // namespace
} // namespace Adv
