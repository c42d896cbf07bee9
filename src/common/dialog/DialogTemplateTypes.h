#pragma once
// Registers the dialog kit's component types with the template registry.
namespace Common {

struct DialogTemplateTypes {
    static void RegisterAll();
};

} // namespace Common
