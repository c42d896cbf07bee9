#pragma once
// Reads the PNG files the game writes (8-bit RGB or RGBA, not interlaced)
// into RGBA pixels, so tests can check what a screenshot shows.
#include <cstdint>
#include <string>
#include <vector>

namespace e2e {

struct Picture {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgba; // row by row, top row first

    struct Pixel {
        uint8_t r, g, b, a;
    };
    Pixel At(int x, int y) const {
        size_t i = (static_cast<size_t>(y) * width + x) * 4;
        return {rgba[i], rgba[i + 1], rgba[i + 2], rgba[i + 3]};
    }
};

// False (with why) for anything else than the supported kind of PNG.
bool ReadPng(const std::string& path, Picture& out, std::string& why);

} // namespace e2e
