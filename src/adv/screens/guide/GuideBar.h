#pragma once
// The control-hint bar: a strip that shows which buttons do what on the
// screen in front. Its background image `bg` holds one hint set per
// situation, each a child named after its mode; setting the mode shows
// that child alone. One bar per scene, built from its template on the first
// use of Instance and gone with the scene.
#include "adv/stage/keys/StageHintBar.h"
#include "platform/scene/Component.h"

#include <string>

namespace platform {
class Image;
}

class GuideBar : public platform::Component, public Adv::StageHintBar {
public:
    static constexpr const char* TEMPLATE_PATH = "Prefabs/Common/Views/GuideBarSP";

    const char* TypeName() const override { return "GuideBar"; }

    // The bar of the current scene, built from the built-in template when
    // there is none; null only when the template is missing.
    static GuideBar* Instance();
    // Lets the stage reach the bar (the stage sits below this layer).
    static void ConnectToStage();
    static void RegisterTemplateType();

    const std::string& Mode() const override { return mode; }
    // Shows exactly the hint set named value; "" shows none and makes the
    // background transparent. A name no set carries leaves an empty, opaque bar.
    void SetMode(const std::string& value) override;
    bool Visible() const;
    void SetVisible(bool shown) override;

    platform::WeakPtr<platform::Image> bg;

protected:
    void Start() override;

private:
    static inline platform::WeakPtr<GuideBar> _instance;
    std::string mode;
};
