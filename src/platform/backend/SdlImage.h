#pragma once
// Picture files through SDL2_image: decoding PNG and JPEG into straight
// RGBA pixels and writing RGBA pixels as PNG.
#include <cstdint>
#include <string>
#include <vector>

namespace platform {

struct PixelImage {
    int width = 0, height = 0;
    std::vector<uint8_t> rgba; // rows top first
};

class SdlImage {
public:
    // Decodes a file; false (and a log line) when it is missing or damaged.
    static bool Decode(const std::string& filePath, PixelImage& out);
    // Decodes bytes already in memory (a bundle asset).
    static bool DecodeMemory(const uint8_t* data, size_t size, PixelImage& out, const std::string& nameForLog);
    static bool SavePng(const std::string& filePath, const PixelImage& image);
};

} // namespace platform
