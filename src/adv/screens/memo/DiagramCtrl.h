#pragma once
// The text settings of relationship-diagram labels (the class keeps no state
// of its own), and the wiring that the boards built for looking at share.
#include "platform/scene/Component.h"
#include "platform/ui/TextLayout.h"

namespace platform {
class Text;
}

namespace Adv {

class DiagramObj;

class DiagramCtrl : public platform::Component {
public:
    static constexpr platform::TextAnchor alignment = platform::TextAnchor::MiddleCenter;
    static constexpr bool supportRichText = true;
    static constexpr float lineSpacing = 0.8f;

    const char* TypeName() const override { return "DiagramCtrl"; }

    // Message font, the settings above, font size and best-fit maximum
    // size with best fit off, colour col of the typewriter colour table when
    // col is one of its entries; the text neither wraps nor is clipped.
    static void SetTextProperty(platform::Text* t, int size, int col);

    // A picture button's pointer triggers: enter and exit do nothing, a
    // click writes "Clicked Object(Param=<Param>)" to the debug log. The
    // button is made interactable. Nothing for any other type.
    static void SetClickLogTriggers(DiagramObj* element);
};

} // namespace Adv
