#pragma once
// A picture attached to a slot: a whole picture from the built-in resources,
// placed in its bone's space by an offset, rotation, scale and size.
#include <array>
#include <string>

#include "platform/core/Math.h"

namespace platform {

struct RegionAttachment {
    std::string name;
    std::string path; // resource path of the picture, without extension
    float x = 0, y = 0, rotation = 0, scaleX = 1, scaleY = 1, width = 0, height = 0;

    // The four corners in bone space, in the order bottom-left, bottom-right,
    // top-right, top-left (x0, y0, x1, y1, ...). Filled by ComputeCorners, so
    // posing never recomputes the attachment's own transform.
    std::array<float, 8> corners{};

    // Texture coordinates of the corners above: v = 0 is the top row of the
    // picture, as pictures are stored.
    static constexpr std::array<float, 8> kUVs{0, 1, 1, 1, 1, 0, 0, 0};

    void ComputeCorners() {
        const Affine2D local = Affine2D::TRS({x, y}, rotation, {scaleX, scaleY});
        const float hw = width * 0.5f, hh = height * 0.5f;
        const float cx[4] = {-hw, hw, hw, -hw};
        const float cy[4] = {-hh, -hh, hh, hh};
        for (int i = 0; i < 4; ++i) {
            const Vec2 p = local.Apply({cx[i], cy[i]});
            corners[i * 2] = p.x;
            corners[i * 2 + 1] = p.y;
        }
    }
};

} // namespace platform
