/*
 * Opens font files through the text backend and keeps what layout asks of them. Measure and
 * Metrics go to the backend only for a size or run not yet remembered, while Rasterise passes each
 * request straight on, so the caller owns the texture and decides whether to keep it. Default
 * finds the shared font for the current resources folder and looks again when that folder changes.
 */
#include "platform/render/Font.h"

#include "platform/backend/SdlGraphics.h"
#include "platform/backend/SdlText.h"
#include "platform/core/Log.h"
#include "platform/core/Paths.h"

#include <filesystem>

namespace platform {
namespace {

uint64_t g_nextId = 1;

} // namespace

// Defined here, where SdlText is a complete type: the header only declares it, and the unique_ptr
// needs the full type to delete it.
Font::~Font() = default;

std::shared_ptr<Font> Font::FromFile(const std::string& filePath) {
    auto text = SdlText::Open(filePath);
    if (!text) return nullptr;
    std::shared_ptr<Font> f(new Font());
    f->text_ = std::move(text);
    // Numbered only after the file opened, so a failed open uses up no id.
    f->id_ = g_nextId++;
    return f;
}

std::shared_ptr<Font> Font::Default() {
    static std::weak_ptr<Font> cached;
    static std::string cachedDir;
    const std::string dir = Paths::ResourcesDir();
    if (auto f = cached.lock(); f && cachedDir == dir) return f;
    // Every text asks for it each frame: a folder without a usable font is
    // looked at, and reported, once.
    static std::string missingDir;
    if (missingDir == dir) return nullptr;
    // The first extension that opens wins; a file that exists but fails to open falls through to
    // the next one.
    for (const char* ext : {".ttc", ".ttf", ".otf"}) {
        std::string path = dir + "/" + kDefaultPath + ext;
        std::error_code ec;
        if (!std::filesystem::exists(path, ec)) continue;
        if (auto f = FromFile(path)) {
            f->resourcePath = kDefaultPath;
            // Kept for the whole run: nearly every screen uses it.
            static std::shared_ptr<Font> keep;
            // After a change of folder this replaces the font kept before, which then lives only
            // as long as others hold it.
            keep = f;
            cached = f;
            cachedDir = dir;
            return f;
        }
    }
    ADV_LOG(Warn) << "default font " << kDefaultPath << " is missing under " << dir;
    missingDir = dir;
    return nullptr;
}

const std::string& Font::filePath() const { return text_->filePath(); }

size_t Font::openFaces() const { return text_->openFaces(); }

FontLineMetrics Font::Metrics(int pixelSize) {
    auto it = metrics_.find(pixelSize);
    if (it != metrics_.end()) return it->second;
    FontMetrics m = text_->Metrics(pixelSize);
    FontLineMetrics r{m.ascent, m.descent, m.lineSkip};
    metrics_[pixelSize] = r;
    return r;
}

int Font::Measure(const std::string& utf8, int pixelSize) {
    if (utf8.empty()) return 0;
    std::string key = std::to_string(pixelSize);
    // The separator keeps size and text apart: without it, size 12 with "3a" and size 123 with "a"
    // would share the key "123a".
    key += '\x1f';
    key += utf8;
    auto it = widths_.find(key);
    if (it != widths_.end()) return it->second;
    // At the limit all widths go at once and the map fills again from the runs still in use, so no
    // order of use has to be tracked.
    if (widths_.size() >= MAX_REMEMBERED_WIDTHS) widths_.clear();
    int w = text_->Measure(utf8, pixelSize);
    widths_.emplace(std::move(key), w);
    return w;
}

std::unique_ptr<GpuTexture> Font::Rasterise(const std::string& utf8, int pixelSize) {
    return text_->Rasterise(utf8, pixelSize);
}

} // namespace platform
