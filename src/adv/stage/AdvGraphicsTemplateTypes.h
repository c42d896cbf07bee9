#pragma once
// Registers the stage renderer with the screen-template registry as
// "AdvGraphics", with its scene-template references (by the field names).
// Safe to call more than once.
namespace Adv {

class AdvGraphicsTemplateTypes {
public:
    static void RegisterAll();
};

} // namespace Adv
