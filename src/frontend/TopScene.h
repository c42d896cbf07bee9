#pragma once
// Stands in for the title screen: every visit starts a new game at title 1,
// chapter 1 (GlobalData 1, 1, slot 0) and leaves for "Adv" through the
// scene's fade.
#include "platform/scene/Component.h"

namespace Common {
class FadeScriptOverlay;
}

class TopScene : public platform::Component {
public:
    static constexpr const char* SCENE_NAME = "Top";
    static constexpr float EXIT_FADE_SECONDS = 0.4f;

    static void Build();
    const char* TypeName() const override { return "TopScene"; }

    platform::WeakPtr<Common::FadeScriptOverlay> fade;

protected:
    void Start() override;
    void Update() override;

private:
    bool leaving_ = false;
};
