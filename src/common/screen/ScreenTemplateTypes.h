#pragma once
// Registers the screen-fit components, the letter-box bars and the fade
// overlay with the screen-template registry under their class names.
// Safe to call more than once.
namespace Common {

class ScreenTemplateTypes {
public:
    static void RegisterAll();
};

} // namespace Common
