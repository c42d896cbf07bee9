#include "platform/render/WipeGeometry.h"

#include "platform/backend/SdlGraphics.h"
#include "platform/render/Material.h"

#include <algorithm>
#include <cmath>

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

bool WipeGeometry::DrawStrips(GpuTexture* texture, const Rect& uv, const Rect& local, const Affine2D& m, Color color,
                              const Params& p) {
    SdlGraphics* g = SdlGraphics::Instance();
    bool circular = p.radial && p.multipleR != 0;
    bool upright = std::fabs(m.b) < 1e-6f && std::fabs(m.c) < 1e-6f && m.a > 0 && m.d < 0 && local.w > 0 && local.h > 0;
    if (!g || !texture || circular || !upright || (p.multipleX != 0 && p.multipleY != 0)) return false;
    // The ramp runs along one axis: strips across it, each of one alpha
    // (in steps of 1/255), copied with the renderer's fast path.
    bool alongU = p.multipleY == 0;
    Vec2 tl = m.Apply({local.x, local.y + local.h}), br = m.Apply({local.x + local.w, local.y});
    float tw = static_cast<float>(texture->width()), th = static_cast<float>(texture->height());
    float sx0 = uv.x * tw, sx1 = (uv.x + uv.w) * tw;
    float sy0 = (1 - (uv.y + uv.h)) * th, sy1 = (1 - uv.y) * th;
    float span = alongU ? br.x - tl.x : br.y - tl.y;
    // Strips are cut at whole texels of the picture, so that neighbours
    // meet exactly; a picture enlarged more than twice would step visibly
    // and takes the triangles instead.
    float s0 = alongU ? sx0 : sy0, s1 = alongU ? sx1 : sy1;
    int first = static_cast<int>(std::lround(s0)), last = static_cast<int>(std::lround(s1));
    int n = last - first;
    if (n <= 0 || n > 8192 || n < span * 0.5f) return false;
    auto quant = [&](int i) {
        float t = (i + 0.5f) / n;
        float a = alongU ? Alpha(p, t, 0.5f) : Alpha(p, 0.5f, 1 - t);
        return static_cast<int>(std::lround(a * color.a * 255));
    };
    int i = 0;
    while (i < n) {
        int q = quant(i);
        int j = i + 1;
        while (j < n && quant(j) == q) ++j;
        if (q > 0) {
            float f0 = static_cast<float>(i) / n, f1 = static_cast<float>(j) / n;
            Color c = color;
            c.a = q / 255.0f;
            float a0 = static_cast<float>(first + i), len = static_cast<float>(j - i);
            if (alongU)
                g->DrawRect(texture, {a0, sy0, len, sy1 - sy0}, {tl.x + span * f0, tl.y, span * (f1 - f0), br.y - tl.y}, 0, c);
            else
                g->DrawRect(texture, {sx0, a0, sx1 - sx0, len}, {tl.x, tl.y + span * f0, br.x - tl.x, span * (f1 - f0)}, 0, c);
        }
        i = j;
    }
    return true;
}

void WipeGeometry::Draw(GpuTexture* texture, const Rect& uv, const Rect& local, const Affine2D& toTarget, Color color,
                        const Material& material) {
    SdlGraphics* g = SdlGraphics::Instance();
    if (!g) return;
    if (DrawStrips(texture, uv, local, toTarget, color, From(material))) return;
    static std::vector<GpuVertex> vertices;
    static std::vector<int> indices;
    Build(From(material), uv, local, toTarget, color, vertices, indices);
    if (indices.empty()) return;
    g->DrawTriangles(texture, vertices.data(), static_cast<int>(vertices.size()), indices.data(),
                     static_cast<int>(indices.size()));
}

} // namespace platform
