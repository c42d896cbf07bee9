#pragma once
// What a renderer needs to draw a posed skeleton: one textured quad per visible
// region attachment, in draw order, each with the picture's resource path, four
// corners with texture coordinates and the colour to modulate the picture by
// (skeleton colour times slot colour). Draw a quad as the two triangles
// (0, 1, 2) and (2, 3, 0).
#include <string_view>
#include <vector>

#include "platform/core/Math.h"

namespace platform {

class Skeleton;

struct SkeletonVertex {
    float x = 0, y = 0, u = 0, v = 0;
};

struct SkeletonQuad {
    // Points into the skeleton's data: valid while that data lives.
    std::string_view texturePath;
    SkeletonVertex vertices[4]; // bottom-left, bottom-right, top-right, top-left of the picture
    Color color;
};

// Appends the quads of every slot that shows an attachment and is not fully
// transparent, in the skeleton's draw order, after the bones' world transforms
// have been updated. `toTarget` maps skeleton space to the caller's space (for
// example canvas units, or pixels with y down); the identity leaves skeleton
// space. A skeleton whose colour has alpha 0 adds nothing.
void BuildSkeletonQuads(const Skeleton& skeleton, const Affine2D& toTarget, std::vector<SkeletonQuad>& out);

} // namespace platform
