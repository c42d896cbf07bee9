#pragma once
// The busy overlay: one full-screen layer with a spinner, kept across scene
// changes, that catches the pointer while it is shown, so that nothing
// behind it reacts while a scene or a screen loads.
//
//   Common::LoadingView::Instance()->VisibleLater(0.2f); // the spinner only if it takes a while
//   ...
//   Common::LoadingView::Instance()->SetVisible(false);
#include "platform/scene/Component.h"
#include "platform/scene/Object.h"

namespace platform {
class Image;
}

namespace Common {

class LoadingView : public platform::Component {
public:
    static constexpr const char* PREFAB_PATH = "Prefabs/Common/Views/LoadingView";
    // Degrees per second of the spinner.
    static constexpr float SPIN_SPEED = 270.0f;

    const char* TypeName() const override { return "LoadingView"; }

    // The one overlay, built from its template on first use and again if it
    // was destroyed; null (logged) when the template is missing.
    static LoadingView* Instance();

    // Shows or hides the overlay and its spinner together.
    void SetVisible(bool on);
    bool Visible() const;
    // Shows the overlay at once and its spinner only after the delay, if
    // the overlay is still wanted then.
    void VisibleLater(float seconds);

    static void RegisterTemplateType();

    platform::WeakPtr<platform::Image> image;
    bool isVisible = true;

protected:
    void Awake() override;
    void Update() override;

private:
    void ShowSpinner(bool on);
    platform::Routine ShowSpinnerAfter(float seconds);

    // The dimming layer's alpha from the template, taken on first use.
    float blockAlpha = -1;

    static inline platform::WeakPtr<LoadingView> _instance;
};

} // namespace Common
