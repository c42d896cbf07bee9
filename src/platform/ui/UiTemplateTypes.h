#pragma once
// Registers every UI and render component type with the screen-template
// registry, under its class name, with the properties listed in
// docs/ui.md. Safe to call more than once.
namespace platform {

class UiTemplateTypes {
public:
    static void RegisterAll();
};

} // namespace platform
