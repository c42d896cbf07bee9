#pragma once
// Draws the SkeletonPlayer of its object inside a canvas: positioned, scaled
// and turned by the object's transform like any element, faded by the canvas
// groups above it and by its own colour (which multiplies the skeleton's).
// The skeleton's origin is the object's origin; one skeleton unit is one
// layout unit. Put inside a camera-mode canvas whose camera draws into a
// render texture, it is a skeleton rendered by its own camera.
//
// Quads that share a picture and follow each other in draw order go to the
// device as one batch of triangles. A picture that cannot be loaded is logged
// once and its quads are left out.
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/backend/SdlGraphics.h"
#include "platform/skeleton/SkeletonQuads.h"
#include "platform/ui/Graphic.h"

namespace platform {

class Texture;

class CanvasSkeleton : public Cloneable<CanvasSkeleton, Graphic> {
public:
    CanvasSkeleton() { raycastTarget_ = false; }
    CanvasSkeleton(const CanvasSkeleton& other) : Cloneable<CanvasSkeleton, Graphic>(other) {}
    const char* TypeName() const override { return "CanvasSkeleton"; }

    void Draw(const UiDrawContext& ctx) override;

private:
    Texture* TextureFor(std::string_view path);
    void Flush(GpuTexture* texture);

    std::unordered_map<std::string, std::shared_ptr<Texture>> textures_; // null: could not be loaded
    std::vector<SkeletonQuad> quads_;
    std::vector<GpuVertex> vertices_;
    std::vector<int> indices_;
};

} // namespace platform
