/*
 * Loops a directional wipe on one image: Start resets the wipe and the counter, and each Update
 * draws the current step before advancing it, so the first frame shows step 0. The static BG
 * functions forward to StageWipe and hold no state of their own.
 */
#include "adv/stage/tools/GradationTest.h"

#include "adv/stage/effects/StageWipe.h"
#include "platform/template/PropertyReader.h"
#include "platform/template/TemplateRegistry.h"
#include "platform/ui/RawImage.h"

namespace Adv {

GradationTest::GradationTest(const GradationTest& other)
    : platform::Cloneable<GradationTest>(other), myImage(other.myImage), mode(other.mode), counter(other.counter) {}

void GradationTest::RegisterTemplateType() {
    platform::TemplateRegistry::Register<GradationTest>(
        "GradationTest", [](GradationTest& c, const platform::PropertyReader& p) {
            p.ComponentRef("myImage", c.myImage);
            c.mode = p.Int("mode", c.mode);
        });
}

void GradationTest::RemapReferences(const platform::CloneMap& map) { myImage = map.Remap(myImage); }

void GradationTest::BGDrawTransitionInit(platform::Graphic* image, int) { StageWipe::DrawInit(image, 0); }

void GradationTest::BGDrawTransition(platform::Graphic* image, int type, float step, float mul) {
    // Types that IsDirectional turns down are dropped here, so the image keeps the state it last
    // had.
    if (StageWipe::IsDirectional(type)) StageWipe::Draw(image, type, step, mul);
}

void GradationTest::BGEraseTransitionInit(platform::Graphic* image, int type) { StageWipe::EraseInit(image, type); }

void GradationTest::BGEraseTransition(platform::Graphic* image, int type, float step, float mul) {
    if (StageWipe::IsDirectional(type)) StageWipe::Erase(image, type, step, mul);
}

void GradationTest::Start() {
    BGDrawTransitionInit(myImage.Get(), mode);
    counter = 0;
}

void GradationTest::Update() {
    BGDrawTransition(myImage.Get(), mode, counter, 1);
    counter += STEP;
    // Subtracting 1 rather than resetting to 0 keeps the part that went past the end: about 1.0025
    // goes on from 0.0025.
    if (counter > 1) counter -= 1;
}

} // namespace Adv
