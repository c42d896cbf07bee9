#pragma once
// The stage from its real template in a headless scene, with the engine
// that comes in the same template, the hint bar connected, and pad masks
// set by hand between frames (predicates are
// then asked directly, as the engine would within a frame).
#include "adv/engine/AdvGame.h"
#include "adv/screens/guide/GuideBar.h"
#include "adv/screens/help/HelpCtrl.h"
#include "adv/stage/AdvGraphics.h"
#include "adv/stage/AdvGraphicsTemplateTypes.h"
#include "common/input/Pad.h"
#include "platform/scene/SceneManager.h"
#include "platform/scene/SceneObject.h"
#include "platform/template/Template.h"
#include "support/HeadlessGraphics.h"
#include "support/PrefsTestEnv.h"

#include <gtest/gtest.h>

#include <memory>

namespace Adv {

class StageTest : public ::testing::Test {
protected:
    void SetUp() override {
        testsupport::HeadlessGraphics::Setup();
        prefs = std::make_unique<testsupport::PrefsTestEnv>();
        AdvGraphicsTemplateTypes::RegisterAll();
        GuideBar::RegisterTemplateType();
        HelpCtrl::RegisterTemplateType();
        GuideBar::ConnectToStage();
        auto t = StageTemplate();
        ASSERT_TRUE(t);
        root = t->Instantiate(nullptr);
        ASSERT_TRUE(root);
        stage = root->GetComponent<AdvGraphics>();
        game = root->GetComponent<AdvGame>();
        ASSERT_TRUE(stage && game);
        Frame(); // set-up runs before the first frame
    }
    void TearDown() override {
        StageHintBar::SetAccessor(nullptr);
        testsupport::HeadlessGraphics::Teardown();
        prefs.reset();
    }
    // The game's stage template; a test may build a variant of it.
    virtual std::shared_ptr<platform::Template> StageTemplate() { return platform::Template::Load(AdvGraphics::TEMPLATE_PATH); }
    void Frame() { platform::SceneManager::Instance().Frame(1.0f / 60); }
    // The pad's masks as the next predicate reads them (the pad rewrites
    // them from the platform input in its own update of the next frame).
    void SetPad(uint32_t trigger, uint32_t hold = 0) {
        auto& st = Common::Pad::Instance()->GetPadStatus();
        st.trigger = trigger;
        st.hold = hold | trigger;
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) Frame();
    }

    std::unique_ptr<testsupport::PrefsTestEnv> prefs;
    platform::SceneObject* root = nullptr;
    AdvGraphics* stage = nullptr;
    AdvGame* game = nullptr;
};

} // namespace Adv
