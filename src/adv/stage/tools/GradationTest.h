#pragma once
// A component that runs the stage's directional wipe on one raw image in an
// endless loop: the wipe step climbs by 0.0025 a frame and starts again
// past 1, so one wipe lasts about 400 frames. Nothing in the game creates
// it; it is kept for trying wipe materials out on a scene object.
#include "platform/scene/Component.h"

#include <cstdint>

namespace platform {
class Graphic;
class RawImage;
} // namespace platform

namespace Adv {

class GradationTest : public platform::Cloneable<GradationTest> {
public:
    static constexpr float STEP = 0.0025f;

    GradationTest() = default;
    GradationTest(const GradationTest& other);
    const char* TypeName() const override { return "GradationTest"; }
    static void RegisterTemplateType();
    void RemapReferences(const platform::CloneMap& map) override;

    // The stage's wipe formulas for the directional types 2 to 9; any other
    // type does nothing, and a draw starts from all four parameters 0
    // whatever the type.
    static void BGDrawTransitionInit(platform::Graphic* image, int type);
    static void BGDrawTransition(platform::Graphic* image, int type, float step, float mul);
    static void BGEraseTransitionInit(platform::Graphic* image, int type);
    static void BGEraseTransition(platform::Graphic* image, int type, float step, float mul);

    platform::WeakPtr<platform::RawImage> myImage;
    int32_t mode = 9;
    float counter = 0;

protected:
    void Start() override;
    void Update() override;
};

} // namespace Adv
