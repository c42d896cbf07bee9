#pragma once
// An outline around a label's glyphs: the text drawn four more times,
// shifted by the distance in each diagonal, in the outline colour.
#include "platform/core/Math.h"
#include "platform/scene/Component.h"

namespace platform {

class Outline : public Cloneable<Outline> {
public:
    const char* TypeName() const override { return "Outline"; }

    Vec2 effectDistance() const { return distance_; }
    void SetEffectDistance(Vec2 d);
    Color effectColor() const { return color_; }
    void SetEffectColor(Color c);
    // The outline's alpha is multiplied by the text's own.
    bool useGraphicAlpha() const { return useGraphicAlpha_; }
    void SetUseGraphicAlpha(bool on);

private:
    Vec2 distance_{1, -1};
    Color color_{0, 0, 0, 0.5f};
    bool useGraphicAlpha_ = true;
};

} // namespace platform
