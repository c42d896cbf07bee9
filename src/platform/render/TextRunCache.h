#pragma once
// Rasterised runs of text kept as textures, so that a label that did not
// change is never rasterised again. Keyed by font, size and text; the runs
// used least recently go first when the cache is full.
#include <cstdint>
#include <list>
#include <memory>
#include <string>
#include <unordered_map>

namespace platform {

class Font;
class GpuTexture;

class TextRunCache {
public:
    static TextRunCache& Instance();

    // The run's texture (white), rasterised on first use; null for empty
    // text or without a device.
    GpuTexture* Get(Font& font, int pixelSize, const std::string& utf8);

    size_t size() const { return entries_.size(); }
    // How many runs were rasterised since start (for tests of the cache).
    uint64_t rasterisedCount() const { return rasterised_; }
    void Clear();
    void SetCapacity(size_t runs) { capacity_ = runs; }

private:
    struct Entry {
        std::string key;
        std::unique_ptr<GpuTexture> texture;
    };
    std::list<Entry> order_; // most recently used first
    std::unordered_map<std::string, std::list<Entry>::iterator> entries_;
    size_t capacity_ = 2048;
    uint64_t rasterised_ = 0;
};

} // namespace platform
