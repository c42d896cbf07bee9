#pragma once
// Text through SDL2_ttf (opened when first needed): one font file (face 0 of a collection) opened once
// and set to each point size as it is asked for, measuring and rasterising runs of UTF-8 text. Runs are
// rasterised white with coverage in alpha, so one texture serves every
// colour (the vertex colour tints it).
#include <cstddef>
#include <memory>
#include <string>

namespace platform {

class GpuTexture;

struct FontMetrics {
    int ascent = 0;   // pixels above the baseline
    int descent = 0;  // pixels below it (positive)
    int lineSkip = 0; // the font's recommended line height
};

class SdlText {
public:
    // False (and a log line) when the file cannot be read as a font.
    static std::unique_ptr<SdlText> Open(const std::string& filePath);
    // Loads the font library (opened with the first font otherwise), so
    // that a worker can take that off the first text's frame. Any thread.
    static void PreloadLibrary();
    ~SdlText();
    SdlText(const SdlText&) = delete;
    SdlText& operator=(const SdlText&) = delete;

    const std::string& filePath() const { return path_; }
    FontMetrics Metrics(int pixelSize);
    // Advance width of a run in pixels.
    int Measure(const std::string& utf8, int pixelSize);
    // The run rasterised (white, alpha = coverage); null for empty text or
    // on failure.
    std::unique_ptr<GpuTexture> Rasterise(const std::string& utf8, int pixelSize);
    // How many faces of the file are open now (one once used).
    size_t openFaces() const;

private:
    SdlText() = default;
    // The opened face, kept out of this header so that its users need no
    // font library declarations.
    struct Sizes;
    static bool EnsureInit();

    std::string path_;
    std::unique_ptr<Sizes> sizes_;
};

} // namespace platform
