// The game's event dispatcher: it takes the input source on its own object
// and delivers the platform's pointer through it to the toolkit's elements.
#include "common/input/CustomInput.h"
#include "common/input/CustomInputModule.h"
#include "platform/app/Screen.h"
#include "platform/input/Input.h"
#include "platform/scene/SceneManager.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

#include <gtest/gtest.h>

namespace {

using platform::SceneManager;
using platform::SceneObject;

class CustomInputTest : public ::testing::Test {
protected:
    void SetUp() override {
        SceneManager::Instance().Reset();
        platform::Screen::SetSize(1920, 1080);
    }
    void TearDown() override {
        platform::Input::Reset();
        SceneManager::Instance().Reset();
    }
    static void Frame() {
        SceneManager::Instance().Frame(1.0f / 60);
        platform::Input::BeginFrame();
    }
};

TEST_F(CustomInputTest, TheModuleReadsThroughTheInputSourceOnItsObject) {
    SceneObject* events = SceneObject::Create("EventSystem");
    auto* source = events->AddComponent<Common::CustomInput>();
    auto* module = events->AddComponent<Common::CustomInputModule>();
    EXPECT_EQ(&module->input(), source);
    EXPECT_EQ(platform::EventSystem::Ensure(), module) << "the scene's dispatcher is the one in use";

    // A button in the middle of the screen, clicked with the mouse.
    SceneObject* canvas = SceneObject::Create("Canvas");
    canvas->AddComponent<platform::Canvas>();
    SceneObject* b = SceneObject::Create("Button", canvas);
    b->AddComponent<platform::RectTransform>()->SetSizeDelta({300, 100});
    b->AddComponent<platform::Image>();
    int clicks = 0;
    b->AddComponent<platform::Button>()->onClick().AddListener([&clicks] { ++clicks; });
    Frame();
    platform::Input::InjectMousePosition({960, 540});
    platform::Input::InjectMouseButton(0, true);
    Frame();
    platform::Input::InjectMouseButton(0, false);
    Frame();
    EXPECT_EQ(clicks, 1);

    // Without a source on its object it reads the platform's input itself.
    SceneObject* bare = SceneObject::Create("Bare");
    auto* plain = bare->AddComponent<Common::CustomInputModule>();
    EXPECT_NE(&plain->input(), source);
    EXPECT_EQ(plain->input().mousePosition(), platform::Input::mousePosition());
}

} // namespace
