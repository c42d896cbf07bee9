/*
 * Makes sprites from a shared texture and a pixel rectangle, giving null when there is no texture.
 * Whole passes the full size on to Part, which does the clamping.
 */
#include "platform/render/Sprite.h"

#include <algorithm>

namespace platform {

std::shared_ptr<Sprite> Sprite::Whole(std::shared_ptr<Texture> texture) {
    if (!texture) return nullptr;
    Rect r{0, 0, static_cast<float>(texture->width()), static_cast<float>(texture->height())};
    return Part(std::move(texture), r);
}

std::shared_ptr<Sprite> Sprite::Part(std::shared_ptr<Texture> texture, Rect pixelRect, Vec2 pivot) {
    if (!texture) return nullptr;
    auto s = std::make_shared<Sprite>();
    // Kept inside the texture so that drawing never samples outside it.
    float tw = static_cast<float>(texture->width()), th = static_cast<float>(texture->height());
    s->rect_.x = std::clamp(pixelRect.x, 0.0f, tw);
    s->rect_.y = std::clamp(pixelRect.y, 0.0f, th);
    // Limited by the room right of the clamped x: in a texture 100 wide, x 90 and w 30 give w 10.
    // A negative x moves to 0 without shortening w, so x must be set first.
    s->rect_.w = std::clamp(pixelRect.w, 0.0f, tw - s->rect_.x);
    s->rect_.h = std::clamp(pixelRect.h, 0.0f, th - s->rect_.y);
    s->pivot_ = pivot;
    s->texture_ = std::move(texture);
    return s;
}

} // namespace platform
