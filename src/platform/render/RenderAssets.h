#pragma once
// Registers the loaders of the render module's assets with the resources:
// Texture and Sprite from .png, .jpg and .jpeg files, Font from .ttc, .ttf
// and .otf files. Safe to call more than once.
#include <string>
#include <vector>

namespace platform {

class RenderAssets {
public:
    static void RegisterLoaders();
    // Starts decoding the picture of a resource path on a worker thread
    // (Texture::DecodeAhead), for a picture wanted the moment the first
    // scene starts; nothing when there is no such picture.
    static void DecodeAhead(const std::string& path);
    // The pictures of these resource paths not loaded already, side by side
    // on workers (Texture::DecodeAhead), for a screen about to load them
    // one after another, or pictures wanted a little later; returns their
    // files, for ForgetDecodedAhead.
    static std::vector<std::string> DecodeAhead(const std::vector<std::string>& paths);
    static void ForgetDecodedAhead(const std::vector<std::string>& files);
};

} // namespace platform
