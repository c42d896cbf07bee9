#pragma once
// A 2D affine transform, used for bone world transforms and for placing a
// skeleton's quads in a host's coordinates.
//
//   x' = a * x + b * y + tx
//   y' = c * x + d * y + ty
//
// Skeleton space is y-up with rotations in degrees, counter-clockwise, which
// matches a canvas whose origin is the screen centre and whose y grows upwards.
#include <cmath>

namespace platform {

struct Affine2D {
    float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

    // Translate * Rotate * Scale: scale first, then rotate, then move.
    static Affine2D FromTRS(float x, float y, float rotationDeg, float scaleX, float scaleY) {
        const double rad = static_cast<double>(rotationDeg) * (3.14159265358979323846 / 180.0);
        const float cs = static_cast<float>(std::cos(rad));
        const float sn = static_cast<float>(std::sin(rad));
        return Affine2D{cs * scaleX, -sn * scaleY, sn * scaleX, cs * scaleY, x, y};
    }

    // The transform that applies `inner` first, then this one.
    Affine2D operator*(const Affine2D& inner) const {
        return Affine2D{a * inner.a + b * inner.c, a * inner.b + b * inner.d,
                        c * inner.a + d * inner.c, c * inner.b + d * inner.d,
                        a * inner.tx + b * inner.ty + tx, c * inner.tx + d * inner.ty + ty};
    }

    void Apply(float x, float y, float& outX, float& outY) const {
        outX = a * x + b * y + tx;
        outY = c * x + d * y + ty;
    }
};

} // namespace platform
