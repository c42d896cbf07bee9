#pragma once
// A font resource: one font file, opened once by the text backend for every
// pixel size. Widths of measured runs are remembered,
// since layout asks for the same words again and again; so are a bounded
// number of them.
#include "platform/resources/Resources.h"

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>

namespace platform {

class SdlText;
class GpuTexture;

struct FontLineMetrics {
    int ascent = 0, descent = 0, lineHeight = 0;
};

class Font : public Asset {
public:
    ~Font() override;
    static std::shared_ptr<Font> FromFile(const std::string& filePath);
    // The game's font ("Fonts/FOT-RodinPro-DB_0" under the built-in
    // resources), opened once; null when it is missing.
    static std::shared_ptr<Font> Default();
    static constexpr const char* kDefaultPath = "Fonts/FOT-RodinPro-DB_0";

    // A number no other font shares; keys for caches that outlive fonts.
    uint64_t id() const { return id_; }
    const std::string& filePath() const;
    // What it holds (for tests of its bounds): open faces, remembered widths.
    size_t openFaces() const;
    size_t rememberedWidths() const { return widths_.size(); }
    static constexpr size_t MAX_REMEMBERED_WIDTHS = 20000;
    FontLineMetrics Metrics(int pixelSize);
    int Measure(const std::string& utf8, int pixelSize);
    // White text, alpha = coverage; null for empty text.
    std::unique_ptr<GpuTexture> Rasterise(const std::string& utf8, int pixelSize);

private:
    Font() = default;
    std::unique_ptr<SdlText> text_;
    uint64_t id_ = 0;
    std::unordered_map<int, FontLineMetrics> metrics_;
    std::unordered_map<std::string, int> widths_; // key: size + '\x1f' + text
};

} // namespace platform
