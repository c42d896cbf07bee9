#pragma once
// The template types of the stage's spare tools (information plate,
// smoke-break overlay, wipe loop).
namespace Adv {

class StageToolTypes {
public:
    static void RegisterAll();
};

} // namespace Adv
