#pragma once
// A rectangle of a texture with a pivot: what an image shows.
#include "platform/core/Math.h"
#include "platform/render/Texture.h"

#include <memory>

namespace platform {

class Sprite : public Asset {
public:
    // The whole texture, pivot at the centre.
    static std::shared_ptr<Sprite> Whole(std::shared_ptr<Texture> texture);
    // A part of it: rect in texture pixels (x, y: top-left, y down).
    static std::shared_ptr<Sprite> Part(std::shared_ptr<Texture> texture, Rect pixelRect, Vec2 pivot = {0.5f, 0.5f});

    const std::shared_ptr<Texture>& texture() const { return texture_; }
    const Rect& rect() const { return rect_; }
    Vec2 pivot() const { return pivot_; }
    float width() const { return rect_.w; }
    float height() const { return rect_.h; }

private:
    std::shared_ptr<Texture> texture_;
    Rect rect_;
    Vec2 pivot_{0.5f, 0.5f};
};

} // namespace platform
