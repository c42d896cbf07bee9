#pragma once
// The screen fade of a scene: a full-screen black panel ("Panel") whose
// alpha runs from 0 to 1 (fade out) or 1 to 0 (fade in) over fadeTime
// seconds once startFade is set. The alpha is recomputed every frame from
// the start time and is not clamped, so a finished fade-in goes on below 0
// and a finished fade-out above 1; callers take an alpha of 0 or less as a
// finished fade-in and leave a scene by a delayed call of the fade time.
#include "platform/core/Math.h"
#include "platform/scene/Component.h"

namespace platform {
class Image;
}

namespace Common {

class FadeScriptOverlay : public platform::Cloneable<FadeScriptOverlay> {
public:
    static constexpr const char* TEMPLATE_PATH = "Prefabs/Common/Fade";

    const char* TypeName() const override { return "FadeScriptOverlay"; }

    // Builds the overlay from the built-in template in the current scene.
    static FadeScriptOverlay* Show();

    void StartFade() { startFade = true; }
    // Freezes the panel at its current colour.
    void StopFade() {
        startFade = false;
        startTime = -1;
    }

    platform::Color color() const;
    void SetColor(platform::Color c);
    // Whether the panel catches pointer input (blocking what lies behind).
    bool raycastTarget() const;
    void SetRaycastTarget(bool on);

    float startTime = -1;
    bool startFade = false;
    float fadeTime = 1;
    bool fadein = false;
    platform::Color alpha{0, 0, 0, 0};

protected:
    void Awake() override;
    void Update() override;

private:
    platform::Image* Panel() const;
};

} // namespace Common
