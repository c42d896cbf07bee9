#include "platform/render/TextRunCache.h"

#include "platform/backend/SdlGraphics.h"
#include "platform/render/Font.h"
#include "platform/scene/SceneManager.h"
#include "platform/scene/Time.h"

namespace platform {

TextRunCache& TextRunCache::Instance() {
    static TextRunCache cache;
    return cache;
}

void TextRunCache::Erase(std::list<Entry>::iterator it) {
    bytes_ -= it->bytes;
    entries_.erase(it->key);
    order_.erase(it);
}

GpuTexture* TextRunCache::Get(Font& font, int pixelSize, const std::string& utf8) {
    if (utf8.empty()) return nullptr;
    // Made in a buffer kept from call to call: every label asks every
    // frame it is drawn, and nearly always finds its run.
    std::string& key = key_;
    key.clear();
    key += std::to_string(font.id());
    key += '\x1f';
    key += std::to_string(pixelSize);
    key += '\x1f';
    key += utf8;
    const long long frame = Time::frameCount();
    // The runs of a scene that ended are not drawn again: they go at once
    // rather than waiting for the budget.
    if (const auto loads = SceneManager::Instance().sceneLoadCount(); loads != sceneLoads_) {
        sceneLoads_ = loads;
        for (auto at = order_.begin(); at != order_.end();) {
            auto next = std::next(at);
            if (at->frame != frame) Erase(at);
            at = next;
        }
    }
    auto it = entries_.find(key);
    if (it != entries_.end()) {
        auto at = it->second;
        if (at->texture && at->texture->valid()) {
            order_.splice(order_.begin(), order_, at);
            at->frame = frame;
            return at->texture.get();
        }
        Erase(at);
    }
    auto tex = font.Rasterise(utf8, pixelSize);
    if (!tex) return nullptr;
    ++rasterised_;
    const size_t bytes = static_cast<size_t>(tex->width()) * static_cast<size_t>(tex->height()) * 4;
    order_.push_front(Entry{key, std::move(tex), bytes, frame});
    entries_[order_.front().key] = order_.begin();
    bytes_ += bytes;
    Trim();
    return order_.front().texture.get();
}

void TextRunCache::Trim() {
    const long long frame = Time::frameCount();
    while (!order_.empty() && (entries_.size() > capacity_ || bytes_ > budget_) && order_.back().frame != frame)
        Erase(std::prev(order_.end()));
}

void TextRunCache::SetCapacity(size_t runs) {
    capacity_ = runs;
    Trim();
}

void TextRunCache::SetByteBudget(size_t bytes) {
    budget_ = bytes;
    Trim();
}

void TextRunCache::Clear() {
    entries_.clear();
    order_.clear();
    bytes_ = 0;
}

} // namespace platform
