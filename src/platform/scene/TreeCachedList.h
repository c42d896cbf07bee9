#pragma once
// A list worked out by walking the scene (the canvases to draw, the
// cameras), kept until SceneManager::treeChangeCount() grows: a walk over
// every object each frame would cost more than the rest of a still frame.
#include "platform/scene/SceneManager.h"

#include <cstdint>
#include <vector>

namespace platform {

template <class T>
class TreeCachedList {
public:
    // The list, made again by build(list) when the tree changed since.
    template <class Build>
    const std::vector<T*>& Get(Build&& build) {
        const unsigned long long now = SceneManager::Instance().treeChangeCount();
        if (!valid_ || at_ != now) {
            items_.clear();
            build(items_);
            at_ = now;
            valid_ = true;
            ++builds_;
        }
        return items_;
    }
    // How many times it was made (for tests).
    uint64_t builds() const { return builds_; }

private:
    std::vector<T*> items_;
    unsigned long long at_ = 0;
    bool valid_ = false;
    uint64_t builds_ = 0;
};

} // namespace platform
