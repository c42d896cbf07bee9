/*
 * Draws textured and plain rectangles under an affine transform. A transform without rotation or
 * shear gives an axis-aligned rectangle taken from Bounds; any other gives two triangles over the
 * transformed corners. Nothing is drawn without a graphics instance or when the colour's alpha is
 * 0 or less.
 */
#include "platform/render/Draw2D.h"

#include "platform/backend/SdlGraphics.h"

#include <algorithm>
#include <cmath>

namespace platform {
namespace {

// Scaling and mirroring pass; a quarter turn does not, since it puts its scale in b and c.
bool Upright(const Affine2D& m) { return std::fabs(m.b) < 1e-6f && std::fabs(m.c) < 1e-6f; }

} // namespace

Rect Draw2D::Bounds(const Rect& local, const Affine2D& m) {
    // Under rotation or a negative scale any of the four corners can be the extreme one.
    Vec2 p[4] = {m.Apply({local.x, local.y}), m.Apply({local.x + local.w, local.y}),
                 m.Apply({local.x + local.w, local.y + local.h}), m.Apply({local.x, local.y + local.h})};
    float x0 = p[0].x, x1 = p[0].x, y0 = p[0].y, y1 = p[0].y;
    for (auto& q : p) {
        x0 = std::min(x0, q.x);
        x1 = std::max(x1, q.x);
        y0 = std::min(y0, q.y);
        y1 = std::max(y1, q.y);
    }
    return {x0, y0, x1 - x0, y1 - y0};
}

void Draw2D::TexturedRect(GpuTexture* texture, const Rect& src, const Rect& local, const Affine2D& m, Color color) {
    SdlGraphics* g = SdlGraphics::Instance();
    if (!g || !texture || color.a <= 0 || local.w == 0 || local.h == 0 || src.w <= 0 || src.h <= 0) return;
    if (Upright(m)) {
        // y up in object space maps to y down on the target: d < 0 is the
        // normal case, d > 0 a vertical mirror.
        Rect dst = Bounds(local, m);
        // Bounds loses the mirroring, so it is recovered from the signs: m.a = -1 with local.w =
        // -50 mirrors twice, which gives no flip.
        bool flipX = (m.a < 0) != (local.w < 0);
        bool flipY = (m.d > 0) != (local.h < 0);
        g->DrawRect(texture, src, dst, 0, color, flipX, flipY);
        return;
    }
    float tw = static_cast<float>(texture->width()), th = static_cast<float>(texture->height());
    // Texels to fractions: x 32, w 64 in a texture 256 wide gives u from 0.125 to 0.375. v0 goes
    // to the corners at local.y + local.h, as v runs down the image while local y runs up.
    float u0 = src.x / tw, u1 = (src.x + src.w) / tw, v0 = src.y / th, v1 = (src.y + src.h) / th;
    Vec2 bl = m.Apply({local.x, local.y}), br = m.Apply({local.x + local.w, local.y});
    Vec2 tr = m.Apply({local.x + local.w, local.y + local.h}), tl = m.Apply({local.x, local.y + local.h});
    GpuVertex v[4] = {{tl.x, tl.y, color, u0, v0}, {tr.x, tr.y, color, u1, v0},
                      {br.x, br.y, color, u1, v1}, {bl.x, bl.y, color, u0, v1}};
    static const int idx[6] = {0, 1, 2, 0, 2, 3};
    g->DrawTriangles(texture, v, 4, idx, 6);
}

void Draw2D::FilledRect(const Rect& local, const Affine2D& m, Color color) {
    SdlGraphics* g = SdlGraphics::Instance();
    if (!g || color.a <= 0) return;
    if (Upright(m)) {
        g->FillRect(Bounds(local, m), color);
        return;
    }
    Vec2 bl = m.Apply({local.x, local.y}), br = m.Apply({local.x + local.w, local.y});
    Vec2 tr = m.Apply({local.x + local.w, local.y + local.h}), tl = m.Apply({local.x, local.y + local.h});
    GpuVertex v[4] = {{tl.x, tl.y, color, 0, 0}, {tr.x, tr.y, color, 0, 0}, {br.x, br.y, color, 0, 0},
                      {bl.x, bl.y, color, 0, 0}};
    static const int idx[6] = {0, 1, 2, 0, 2, 3};
    g->DrawTriangles(nullptr, v, 4, idx, 6);
}

} // namespace platform
