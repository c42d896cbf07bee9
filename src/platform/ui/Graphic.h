#pragma once
// Base of everything a canvas draws: a colour (with alpha), whether pointer
// input can hit it, and how it draws itself into its rect transform.
#include "platform/core/Math.h"
#include "platform/scene/Component.h"
#include "platform/ui/UiDrawContext.h"

#include <memory>

namespace platform {

class Material;
class RectTransform;

class Graphic : public Component {
public:
    Color color() const { return color_; }
    void SetColor(Color c);
    // Changes only the alpha of the colour.
    void SetAlpha(float a);
    bool raycastTarget() const { return raycastTarget_; }
    void SetRaycastTarget(bool on);
    bool takesPointerHits() const override;
    // A colour multiplied into the drawn colour on top of color(); the
    // button states tint through it, leaving color() to the game.
    Color tint() const { return tint_; }
    void SetTint(Color c);
    // color() x tint(): what is drawn (before the canvas groups' alpha).
    Color drawColor() const { return color_ * tint_; }
    const std::shared_ptr<Material>& material() const { return material_; }
    void SetMaterial(std::shared_ptr<Material> m);

    RectTransform* rectTransform() const;
    // Whether a point of the object's own space lies on the graphic.
    virtual bool HitTest(Vec2 local) const;
    virtual void Draw(const UiDrawContext& ctx) = 0;

    // Space the graphic needs for its content (its native size for
    // pictures, its text's size for labels); used by layout and native
    // size.
    virtual float preferredWidth() { return 0; }
    virtual float preferredHeight() { return 0; }

    void RemapReferences(const CloneMap&) override;

protected:
    static void Changed();

    Color color_{1, 1, 1, 1};
    Color tint_{1, 1, 1, 1};
    bool raycastTarget_ = true;
    std::shared_ptr<Material> material_;
};

} // namespace platform
