#pragma once
// A texture (a picture or a render texture) shown in a rect, through a
// rectangle of texture coordinates (0..1, v upward), optionally with the
// wipe material.
#include "platform/render/Texture.h"
#include "platform/ui/Graphic.h"

#include <memory>

namespace platform {

class RawImage : public Cloneable<RawImage, Graphic> {
public:
    const char* TypeName() const override { return "RawImage"; }

    const std::shared_ptr<Texture>& texture() const { return texture_; }
    void SetTexture(std::shared_ptr<Texture> t);
    Rect uvRect() const { return uv_; }
    void SetUvRect(Rect r);
    // Sizes the rect transform to the texture's pixels shown by the uv rect.
    void SetNativeSize();

    void Draw(const UiDrawContext& ctx) override;
    float preferredWidth() override { return texture_ ? texture_->width() * uv_.w : 0; }
    float preferredHeight() override { return texture_ ? texture_->height() * uv_.h : 0; }

private:
    std::shared_ptr<Texture> texture_;
    Rect uv_{0, 0, 1, 1};
};

} // namespace platform
