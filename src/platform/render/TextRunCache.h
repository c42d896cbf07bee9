#pragma once
// Rasterised runs of text kept as textures, so that a label that did not
// change is never rasterised again. Keyed by font, size and text. The cache
// holds at most capacity() runs and byteBudget() bytes of run pixels; past
// either, the runs used least recently go first, but never one drawn in the
// current frame, so a screen that needs more than the budget still draws
// whole (the surplus goes with the next run made in a later frame). The
// typewriter makes a run for every length of a line it types, which is
// why the budget matters over a long play. When a scene replaces the shown
// one, the runs drawn for the old one go.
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
    static constexpr size_t DEFAULT_CAPACITY = 2048;
    // Pixels of about 25 full-width lines of message text.
    static constexpr size_t DEFAULT_BYTE_BUDGET = 8u << 20;

    static TextRunCache& Instance();

    // The run's texture (white), rasterised on first use; null for empty
    // text or without a device.
    GpuTexture* Get(Font& font, int pixelSize, const std::string& utf8);

    size_t size() const { return entries_.size(); }
    // Bytes of the runs' pixels (width x height x 4 each).
    size_t bytes() const { return bytes_; }
    size_t capacity() const { return capacity_; }
    size_t byteBudget() const { return budget_; }
    // How many runs were rasterised since start (for tests of the cache).
    uint64_t rasterisedCount() const { return rasterised_; }
    void Clear();
    void SetCapacity(size_t runs);
    void SetByteBudget(size_t bytes);

private:
    struct Entry {
        std::string key;
        std::unique_ptr<GpuTexture> texture;
        size_t bytes = 0;
        long long frame = 0; // the frame it was last asked for in
    };
    void Trim();
    void Erase(std::list<Entry>::iterator it);

    std::list<Entry> order_; // most recently used first
    std::unordered_map<std::string, std::list<Entry>::iterator> entries_;
    size_t capacity_ = DEFAULT_CAPACITY;
    size_t budget_ = DEFAULT_BYTE_BUDGET;
    size_t bytes_ = 0;
    unsigned long long sceneLoads_ = 0;
    uint64_t rasterised_ = 0;
    std::string key_; // the key being looked up
};

} // namespace platform
