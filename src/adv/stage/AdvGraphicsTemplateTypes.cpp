/*
 * Registers the component types that the stage's scene template names, so that the template can be
 * built into live objects. Shared screen types go first, then the engine, the stage's own screens
 * and tools, and last the stage renderer with a reader that copies template references into its
 * fields. AdvGraphics::MakeParts later works from those fields.
 */
#include "adv/stage/AdvGraphicsTemplateTypes.h"

#include "adv/engine/AdvGame.h"
#include "adv/stage/screens_api/MemoCtrl.h"
#include "adv/stage/screens_api/MenuCtrl.h"
#include "adv/stage/AdvGraphics.h"
#include "adv/stage/gauge/StageGaugeSet.h"
#include "adv/stage/tools/StageToolTypes.h"
#include "adv/stage/message/MessageWindow.h"
#include "adv/stage/message/PagePrompt.h"
#include "adv/stage/textlog/NewTextLogCtrl.h"
#include "common/screen/ScreenTemplateTypes.h"
#include "platform/render/Camera.h"
#include "platform/template/PropertyReader.h"
#include "platform/template/TemplateRegistry.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace Adv {

// There is no guard here: a second call runs every registration again, so each one has to accept a
// repeated name.
void AdvGraphicsTemplateTypes::RegisterAll() {
    Common::ScreenTemplateTypes::RegisterAll();
    // The engine comes in the same template; it reads no properties.
    platform::TemplateRegistry::Register<AdvGame>("AdvGame");
    // The stage's own screens that its template and set-up build.
    MessageWindow::RegisterTemplateType();
    PagePrompt::RegisterTemplateType();
    NewTextLogCtrl::RegisterTemplateType();
    StageGaugeSet::RegisterTemplateTypes();
    StageToolTypes::RegisterAll();
    // The strings are the template's property names; renaming a field leaves its string as it is.
    platform::TemplateRegistry::Register<AdvGraphics>("AdvGraphics", [](AdvGraphics& g, const platform::PropertyReader& p) {
        p.ObjectRef("sceneCameraRootParent", g.sceneCameraRootParent);
        p.ObjectRef("sceneCameraRoot", g.sceneCameraRoot);
        p.ObjectRef("graphicsRoot", g.graphicsRoot);
        p.ComponentRef("renderCamera", g.renderCamera);
        p.ComponentRef("messageWindow", g.messageWindow);
        p.ComponentRef("faceWindow", g.faceWindow);
        p.ComponentRef("nameWindow", g.nameWindow);
        p.ComponentRef("speakerName", g.speakerName);
        p.ComponentRef("prompt", g.prompt);
        p.ComponentRef("guide", g.guide);
        // MakeParts searches under this canvas for the message window and creates the text log
        // there.
        p.ComponentRef("uiCanvas", g.uiCanvas);
        p.ObjectRef("normalModeRoot", g.normalModeRoot);
        p.ComponentRef("memoCtrl", g.memoCtrl);
        p.ComponentRef("menuCtrl", g.menuCtrl);
        p.ComponentRef("textAutoOnImage", g.textAutoOnImage);
        p.ComponentRef("textAutoOffImage", g.textAutoOffImage);
        p.ComponentRef("textSkipOnImage", g.textSkipOnImage);
        p.ComponentRef("textSkipOffImage", g.textSkipOffImage);
        // The five buttons below are handed on to the message window by MakeParts.
        p.ObjectRef("sysMenuButton", g.sysMenuButton);
        p.ObjectRef("textLogButton", g.textLogButton);
        p.ObjectRef("textAutoButton", g.textAutoButton);
        p.ObjectRef("textSkipButton", g.textSkipButton);
        p.ObjectRef("tabakoButton", g.tabakoButton);
        p.ComponentRef("basePanel", g.basePanel);
        // The field's present value is passed as the fallback.
        g.maxBlurIterations = p.Float("maxBlurIterations", g.maxBlurIterations);
    });
}

} // namespace Adv
