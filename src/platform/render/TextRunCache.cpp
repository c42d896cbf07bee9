#include "platform/render/TextRunCache.h"

#include "platform/backend/SdlGraphics.h"
#include "platform/render/Font.h"

namespace platform {

TextRunCache& TextRunCache::Instance() {
    static TextRunCache cache;
    return cache;
}

GpuTexture* TextRunCache::Get(Font& font, int pixelSize, const std::string& utf8) {
    if (utf8.empty()) return nullptr;
    std::string key = std::to_string(font.id());
    key += '\x1f';
    key += std::to_string(pixelSize);
    key += '\x1f';
    key += utf8;
    auto it = entries_.find(key);
    if (it != entries_.end()) {
        Entry& e = *it->second;
        if (e.texture && e.texture->valid()) {
            order_.splice(order_.begin(), order_, it->second);
            return e.texture.get();
        }
        order_.erase(it->second);
        entries_.erase(it);
    }
    auto tex = font.Rasterise(utf8, pixelSize);
    if (!tex) return nullptr;
    ++rasterised_;
    order_.push_front(Entry{key, std::move(tex)});
    entries_[key] = order_.begin();
    while (entries_.size() > capacity_ && !order_.empty()) {
        entries_.erase(order_.back().key);
        order_.pop_back();
    }
    return order_.front().texture.get();
}

void TextRunCache::Clear() {
    entries_.clear();
    order_.clear();
}

} // namespace platform
