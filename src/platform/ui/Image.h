#pragma once
// A picture in the UI: a sprite tinted by the colour; without a sprite a
// plain rectangle of the colour.
#include "platform/render/Sprite.h"
#include "platform/ui/Graphic.h"

#include <memory>

namespace platform {

class Image : public Cloneable<Image, Graphic> {
public:
    const char* TypeName() const override { return "Image"; }

    const std::shared_ptr<Sprite>& sprite() const { return sprite_; }
    void SetSprite(std::shared_ptr<Sprite> s);
    // Shown instead of the sprite while set (a button's sprite states).
    const std::shared_ptr<Sprite>& overrideSprite() const { return override_; }
    void SetOverrideSprite(std::shared_ptr<Sprite> s);
    const std::shared_ptr<Sprite>& activeSprite() const { return override_ ? override_ : sprite_; }
    // Sizes the rect transform to the sprite's pixel size.
    void SetNativeSize();
    bool preserveAspect() const { return preserveAspect_; }
    void SetPreserveAspect(bool on);

    void Draw(const UiDrawContext& ctx) override;
    float preferredWidth() override { return sprite_ ? sprite_->width() : 0; }
    float preferredHeight() override { return sprite_ ? sprite_->height() : 0; }

private:
    std::shared_ptr<Sprite> sprite_;
    std::shared_ptr<Sprite> override_;
    bool preserveAspect_ = false;
};

} // namespace platform
