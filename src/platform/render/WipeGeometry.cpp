#include "platform/render/WipeGeometry.h"

#include "platform/backend/PixelBlend.h"
#include "platform/backend/SdlGraphics.h"
#include "platform/render/Material.h"
#include "platform/ui/RectMask.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>

namespace platform {
namespace {

struct P {
    float u, v;
};

float Linear(const WipeGeometry::Params& p, float u, float v) {
    return p.offsetX + p.multipleX * u + p.offsetY + p.multipleY * v;
}

// Sutherland-Hodgman against one side of the line Linear == level.
std::vector<P> ClipPolygon(const std::vector<P>& in, const WipeGeometry::Params& p, float level, bool keepAbove) {
    std::vector<P> out;
    size_t n = in.size();
    for (size_t i = 0; i < n; ++i) {
        const P& a = in[i];
        const P& b = in[(i + 1) % n];
        float fa = Linear(p, a.u, a.v) - level, fb = Linear(p, b.u, b.v) - level;
        // Strict on one side, so that the two halves never both hold a
        // region lying exactly on the line.
        bool ina = keepAbove ? fa > 0 : fa <= 0;
        bool inb = keepAbove ? fb > 0 : fb <= 0;
        if (ina) out.push_back(a);
        if (ina != inb) {
            float t = fa / (fa - fb);
            out.push_back({a.u + (b.u - a.u) * t, a.v + (b.v - a.v) * t});
        }
    }
    return out;
}

} // namespace

WipeGeometry::Params WipeGeometry::From(const Material& m) {
    Params p;
    p.offsetX = m.GetFloat("_OffsetX");
    p.multipleX = m.GetFloat("_MultipleX");
    p.offsetY = m.GetFloat("_OffsetY");
    p.multipleY = m.GetFloat("_MultipleY");
    p.radial = m.HasProperty("_OffsetR");
    if (p.radial) {
        p.offsetR = m.GetFloat("_OffsetR");
        p.multipleR = m.GetFloat("_MultipleR");
        p.multipleR2 = m.GetFloat("_MultipleR2");
    }
    return p;
}

float WipeGeometry::Alpha(const Params& p, float u, float v) {
    float a = std::clamp(Linear(p, u, v), 0.0f, 1.0f);
    if (p.radial) {
        float du = u - 0.5f, dv = v - 0.5f;
        float r = std::sqrt(du * du + std::max(p.multipleR2, 0.0f) * dv * dv);
        a *= std::clamp(p.offsetR - p.multipleR * r, 0.0f, 1.0f);
    }
    return a;
}

void WipeGeometry::Build(const Params& p, const Rect& uv, const Rect& local, const Affine2D& m, Color color,
                         std::vector<GpuVertex>& vertices, std::vector<int>& indices) {
    vertices.clear();
    indices.clear();
    if (color.a <= 0) return;
    // The circular term is only sampled where it varies; a constant one
    // needs no grid.
    bool circular = p.radial && p.multipleR != 0;
    if (p.radial && !circular && std::clamp(p.offsetR, 0.0f, 1.0f) <= 0) return;
    int cells = circular ? 24 : 1;
    auto emit = [&](const std::vector<P>& poly) {
        if (poly.size() < 3) return;
        int base = static_cast<int>(vertices.size());
        for (const P& q : poly) {
            Vec2 pos = m.Apply({local.x + q.u * local.w, local.y + q.v * local.h});
            Color c = color;
            c.a *= Alpha(p, q.u, q.v);
            vertices.push_back({pos.x, pos.y, c, uv.x + q.u * uv.w, 1 - (uv.y + q.v * uv.h)});
        }
        for (size_t i = 1; i + 1 < poly.size(); ++i) {
            indices.push_back(base);
            indices.push_back(base + static_cast<int>(i));
            indices.push_back(base + static_cast<int>(i) + 1);
        }
    };
    for (int j = 0; j < cells; ++j)
        for (int i = 0; i < cells; ++i) {
            float u0 = static_cast<float>(i) / cells, u1 = static_cast<float>(i + 1) / cells;
            float v0 = static_cast<float>(j) / cells, v1 = static_cast<float>(j + 1) / cells;
            std::vector<P> cell{{u0, v0}, {u1, v0}, {u1, v1}, {u0, v1}};
            std::vector<P> visible = ClipPolygon(cell, p, 0, true);
            if (visible.size() < 3) continue;
            emit(ClipPolygon(visible, p, 1, false));
            emit(ClipPolygon(visible, p, 1, true));
        }
}

bool WipeGeometry::DrawBlocks(GpuTexture* texture, const Rect& uv, const Rect& local, const Affine2D& m,
                              Color color, const Params& p) {
    SdlGraphics* g = SdlGraphics::Instance();
    const bool upright = std::fabs(m.b) < 1e-6f && std::fabs(m.c) < 1e-6f && m.a > 0 && m.d < 0 && local.w > 0 &&
                         local.h > 0;
    if (!g || !g->software() || !texture || !texture->hasPixels() || !upright) return false;
    const Vec2 tl = m.Apply({local.x, local.y + local.h}), br = m.Apply({local.x + local.w, local.y});
    const float tw = static_cast<float>(texture->width()), th = static_cast<float>(texture->height());
    // The texels shown, in whole texels (v upward in uv, rows downward here).
    const float sx0 = uv.x * tw, sx1 = (uv.x + uv.w) * tw;
    const float sy0 = (1 - (uv.y + uv.h)) * th, sy1 = (1 - uv.y) * th;
    const int x0 = static_cast<int>(std::lround(sx0)), x1 = static_cast<int>(std::lround(sx1));
    const int y0 = static_cast<int>(std::lround(sy0)), y1 = static_cast<int>(std::lround(sy1));
    if (x1 <= x0 || y1 <= y0 || x0 < 0 || y0 < 0 || x1 > texture->width() || y1 > texture->height()) return false;
    const float texW = sx1 - sx0, texH = sy1 - sy0;
    const float scaleX = (br.x - tl.x) / texW, scaleY = (br.y - tl.y) / texH;
    // Alpha is made per texel: a picture enlarged more than twice would
    // show its steps, and takes the triangles instead.
    if (scaleX > 2 || scaleY > 2) return false;
    auto U = [&](float x) { return (x - sx0) / texW; };
    auto V = [&](float y) { return 1 - (y - sy0) / texH; };
    const bool radial = p.radial;
    const float r2 = std::max(p.multipleR2, 0.0f);
    auto radialAlpha = [&](float r) { return std::clamp(p.offsetR - p.multipleR * r, 0.0f, 1.0f); };

    // Blocks of whole texels: fully shown ones are copied as they are,
    // hidden ones skipped, and only those the ramp crosses have their
    // alpha made texel by texel.
    constexpr int BLOCK = 16;
    enum Kind { HIDDEN, SHOWN, PARTIAL };
    auto classify = [&](int bx0, int bx1, int by0, int by1) {
        const float u0 = U(static_cast<float>(bx0)), u1 = U(static_cast<float>(bx1));
        const float v0 = V(static_cast<float>(by1)), v1 = V(static_cast<float>(by0));
        float lo = 1e30f, hi = -1e30f;
        for (float u : {u0, u1})
            for (float v : {v0, v1}) {
                const float l = Linear(p, u, v);
                lo = std::min(lo, l);
                hi = std::max(hi, l);
            }
        float aLo = std::clamp(lo, 0.0f, 1.0f), aHi = std::clamp(hi, 0.0f, 1.0f);
        if (radial) {
            // The distance from the centre is largest at a corner and
            // smallest at the block's point nearest the centre.
            float rMax = 0;
            for (float u : {u0, u1})
                for (float v : {v0, v1})
                    rMax = std::max(rMax, std::sqrt((u - 0.5f) * (u - 0.5f) + r2 * (v - 0.5f) * (v - 0.5f)));
            const float nu = std::clamp(0.5f, u0, u1) - 0.5f, nv = std::clamp(0.5f, v0, v1) - 0.5f;
            const float rMin = std::sqrt(nu * nu + r2 * nv * nv);
            const float ra = radialAlpha(rMax), rb = radialAlpha(rMin);
            aLo *= std::min(ra, rb);
            aHi *= std::max(ra, rb);
        }
        return aHi <= 0 ? HIDDEN : aLo >= 1 ? SHOWN : PARTIAL;
    };
    // Kept by a recorded frame until it is drawn: it holds its own copies
    // of what it reads, and the key names all of them.
    const Params ramp = p;
    const SdlGraphics::RowAlpha rowAlpha = [ramp, sx0, sy0, texW, texH, r2, radial](int y, int rx0, int n,
                                                                                   float* out) {
        // Each texel's alpha from its own centre, whatever span is asked
        // for: a row drawn in parts gets the alpha the whole row gets.
        const float v = 1 - (static_cast<float>(y) + 0.5f - sy0) / texH;
        const float dv = r2 * (v - 0.5f) * (v - 0.5f);
        const float level = ramp.offsetX + ramp.offsetY + ramp.multipleY * v;
        const float du = 1 / texW, from = 0.5f - sx0;
        // Without a circle the radial factor is the same for every texel.
        const bool circle = radial && ramp.multipleR != 0;
        RampRow(out, rx0, n, from, du, level, ramp.multipleX,
                radial && !circle ? std::clamp(ramp.offsetR, 0.0f, 1.0f) : 1.0f);
        if (circle) {
            const float offsetR = ramp.offsetR, multipleR = ramp.multipleR;
            for (int i = 0; i < n; ++i) {
                const float u = (static_cast<float>(rx0 + i) + from) * du;
                out[i] *= std::clamp(offsetR - multipleR * std::sqrt((u - 0.5f) * (u - 0.5f) + dv), 0.0f, 1.0f);
            }
        }
    };
    // A ramp across only, without a circle, gives every row the same.
    const bool rowsAlike = p.multipleY == 0 && (!radial || p.multipleR == 0);
    uint64_t rampKey = 1469598103934665603ULL;
    const float keyed[] = {p.offsetX, p.multipleX, p.offsetY,  p.multipleY, radial ? 1.0f : 0.0f, p.offsetR,
                           p.multipleR, r2,        sx0,        sy0,         texW,                 texH};
    for (float f : keyed) {
        uint32_t bits = 0;
        std::memcpy(&bits, &f, sizeof bits);
        rampKey = (rampKey ^ bits) * 1099511628211ULL;
    }
    // Drawn scaled, a block's edges are taken to the whole pixels the
    // renderer takes its corner to, so that neighbouring blocks meet: its
    // size truncated apart from its corner would leave a row or a column
    // of pixels between some blocks undrawn.
    auto axis = [](float origin, float from, float scale, int a0, int a1, float& at, float& size) {
        at = origin + (static_cast<float>(a0) - from) * scale;
        size = static_cast<float>(a1 - a0) * scale;
        if (scale == 1) return;
        at = std::trunc(at);
        size = std::trunc(origin + (static_cast<float>(a1) - from) * scale) - at;
    };
    auto dstOf = [&](int ax0, int ax1, int ay0, int ay1) {
        Rect d;
        axis(tl.x, sx0, scaleX, ax0, ax1, d.x, d.w);
        axis(tl.y, sy0, scaleY, ay0, ay1, d.y, d.h);
        return d;
    };
    // Every row alike, one band of blocks stands for all of them. Shown
    // blocks are drawn in pieces that never cross a column of a grid of
    // eight across the picture: the pieces the wipe has passed are the same
    // calls from frame to frame, and are not drawn again.
    const bool scaled = scaleX != 1 || scaleY != 1;
    const Rect whole = dstOf(x0, x1, y0, y1);
    PixelRect clip;
    const bool hasClip = g->GetClip(clip);
    const int pieceWidth = std::max(1, (x1 - x0 + 8 * BLOCK - 1) / (8 * BLOCK)) * BLOCK;
    const int bandRows = rowsAlike ? y1 - y0 : BLOCK;
    for (int by = y0; by < y1; by += bandRows) {
        const int by1 = std::min(by + bandRows, y1);
        int bx = x0;
        // The kind of the block at bx, when the last run found it.
        int known = -1;
        while (bx < x1) {
            const int kind = known >= 0 ? known : classify(bx, std::min(bx + BLOCK, x1), by, by1);
            known = -1;
            int end = std::min(bx + BLOCK, x1);
            while (end < x1 && (kind != SHOWN || (end - x0) % pieceWidth != 0)) {
                known = classify(end, std::min(end + BLOCK, x1), by, by1);
                if (known != kind) break;
                known = -1;
                end = std::min(end + BLOCK, x1);
            }
            const Rect dst = dstOf(bx, end, by, by1);
            if (kind == SHOWN && scaled) {
                // Drawn scaled, a shown piece is its part of the whole
                // picture drawn scaled, from one scaled copy of it; the
                // picture's edges on the whole pixels the blocks take.
                PixelRect part{static_cast<int>(dst.x), static_cast<int>(dst.y), static_cast<int>(dst.w),
                               static_cast<int>(dst.h)};
                if (hasClip) part = RectMask::Intersect(part, clip);
                g->SetClip(&part);
                g->DrawRect(texture,
                            {static_cast<float>(x0), static_cast<float>(y0), static_cast<float>(x1 - x0),
                             static_cast<float>(y1 - y0)},
                            whole, 0, color);
                g->SetClip(hasClip ? &clip : nullptr);
            } else if (kind == SHOWN) {
                g->DrawRect(texture,
                            {static_cast<float>(bx), static_cast<float>(by), static_cast<float>(end - bx),
                             static_cast<float>(by1 - by)},
                            dst, 0, color);
            } else if (kind == PARTIAL) {
                g->DrawRectAlpha(texture, {bx, by, end - bx, by1 - by}, dst, color, rowAlpha, rampKey, rowsAlike);
            }
            bx = end;
        }
    }
    return true;
}

void WipeGeometry::Draw(GpuTexture* texture, const Rect& uv, const Rect& local, const Affine2D& toTarget, Color color,
                        const Material& material) {
    SdlGraphics* g = SdlGraphics::Instance();
    if (!g) return;
    if (DrawBlocks(texture, uv, local, toTarget, color, From(material))) return;
    static std::vector<GpuVertex> vertices;
    static std::vector<int> indices;
    Build(From(material), uv, local, toTarget, color, vertices, indices);
    if (indices.empty()) return;
    g->DrawTriangles(texture, vertices.data(), static_cast<int>(vertices.size()), indices.data(),
                     static_cast<int>(indices.size()));
}

} // namespace platform
