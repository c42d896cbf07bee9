#pragma once
// Registers the loaders of the render module's assets with the resources:
// Texture and Sprite from .png, .jpg and .jpeg files, Font from .ttc, .ttf
// and .otf files. Safe to call more than once.
namespace platform {

class RenderAssets {
public:
    static void RegisterLoaders();
};

} // namespace platform
