/*
 * Registers the screen components under the type names that templates refer to them by. Where a
 * component has template properties, a reader function copies them into its fields. The
 * registration needs to run before a template using these names is built.
 */
#include "common/screen/ScreenTemplateTypes.h"

#include "common/screen/CameraCanvasScaleAdjust.h"
#include "common/screen/CanvasScaleAdjust.h"
#include "common/screen/CanvasScalerAdjust.h"
#include "common/screen/FadeScriptOverlay.h"
#include "common/screen/Frame.h"
#include "common/screen/FrameUD.h"
#include "platform/template/PropertyReader.h"
#include "platform/template/TemplateRegistry.h"
#include "platform/ui/Image.h"

namespace Common {

void ScreenTemplateTypes::RegisterAll() {
    using platform::PropertyReader;
    using platform::TemplateRegistry;
    // These three are registered without a reader, so no template properties are copied into them
    // here.
    TemplateRegistry::Register<CameraCanvasScaleAdjust>("CameraCanvasScaleAdjust");
    TemplateRegistry::Register<CanvasScaleAdjust>("CanvasScaleAdjust");
    TemplateRegistry::Register<CanvasScalerAdjust>("CanvasScalerAdjust");
    // The bars are taken as component references into weak pointers, which Frame::Apply later
    // switches on and off.
    TemplateRegistry::Register<Frame>("Frame", [](Frame& f, const PropertyReader& p) {
        p.ComponentRef("Left", f.Left);
        p.ComponentRef("Right", f.Right);
    });
    TemplateRegistry::Register<FrameUD>("FrameUD", [](FrameUD& f, const PropertyReader& p) {
        p.ComponentRef("Up", f.Up);
        p.ComponentRef("Down", f.Down);
    });
    TemplateRegistry::Register<FadeScriptOverlay>("FadeScriptOverlay", [](FadeScriptOverlay& o, const PropertyReader& p) {
        // Each field's current value is passed as the fallback, so a template without fadeTime
        // keeps 1 second. One that sets startFade begins its fade on the first Update, with no
        // call to StartFade.
        o.startFade = p.Bool("startFade", o.startFade);
        o.fadeTime = p.Float("fadeTime", o.fadeTime);
        o.fadein = p.Bool("fadein", o.fadein);
    });
}

} // namespace Common
