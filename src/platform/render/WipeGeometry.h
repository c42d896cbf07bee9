#pragma once
// The wipe material drawn as geometry. At a point (u, v) of the picture
// (0..1 across, v upward) the alpha is
//   clamp(_OffsetX + _MultipleX u + _OffsetY + _MultipleY v, 0, 1)
//   x clamp(_OffsetR - _MultipleR r, 0, 1),
// r being the distance from the centre, measured in picture widths:
//   r = sqrt((u - 0.5)^2 + _MultipleR2 (v - 0.5)^2)
// (_MultipleR2 is the square of the picture's height-to-width ratio). The
// linear ramp is cut exactly along its 0 and 1 lines, so per-vertex alpha
// reproduces it without error; the circular term is sampled on a grid.
#include "platform/core/Math.h"

#include <vector>

namespace platform {

class GpuTexture;
class Material;
struct GpuVertex;

class WipeGeometry {
public:
    struct Params {
        float offsetX = 1, multipleX = 0, offsetY = 0, multipleY = 0;
        bool radial = false;
        float offsetR = 1, multipleR = 0, multipleR2 = 1;
    };
    static Params From(const Material& m);
    // The alpha factor of the wipe at (u, v).
    static float Alpha(const Params& p, float u, float v);

    // uv: the part of the texture shown, in 0..1 with v upward; local:
    // the picture's rectangle in object space; toTarget: object space to
    // target pixels.
    static void Draw(GpuTexture* texture, const Rect& uv, const Rect& local, const Affine2D& toTarget, Color color,
                     const Material& material);
    // With the software renderer, an upright picture is drawn in blocks:
    // fully shown ones copied as they are, hidden ones skipped, and those
    // the ramp crosses with their alpha made texel by texel (the renderer
    // fills large triangles and colour-modulated copies slowly). False when
    // the picture must take the triangles (turned, or a texture whose
    // pixels the device does not keep, as render textures).
    static bool DrawBlocks(GpuTexture* texture, const Rect& uv, const Rect& local, const Affine2D& toTarget,
                           Color color, const Params& p);
    // The triangles Draw would otherwise send (for tests and benchmarks).
    static void Build(const Params& p, const Rect& uv, const Rect& local, const Affine2D& toTarget, Color color,
                      std::vector<GpuVertex>& vertices, std::vector<int>& indices);
};

} // namespace platform
