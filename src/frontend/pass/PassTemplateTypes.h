#pragma once
// Registers the bonus area's component types with the screen templates.
class PassTemplateTypes {
public:
    static void RegisterAll();
};
