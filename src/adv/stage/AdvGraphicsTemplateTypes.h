#pragma once
// Registers the stage renderer ("AdvGraphics", with its scene-template
// references by their field names), the engine ("AdvGame") and the
// screen-fit types with the screen-template registry.
// Safe to call more than once.
namespace Adv {

class AdvGraphicsTemplateTypes {
public:
    static void RegisterAll();
};

} // namespace Adv
