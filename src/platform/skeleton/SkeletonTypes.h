#pragma once
// Start-up registration of the skeleton module: the resource loader for
// skeleton files and the component types of screen templates, the player and
// its canvas host.
//
//   {"type": "SkeletonPlayer", "skeleton": "Spine/Data/title_petal", "timeScale": 1, "color": "#FFFFFFFF"},
//   {"type": "CanvasSkeleton", "color": "#FFFFFFFF", "raycastTarget": false}
namespace platform {

class SkeletonTypes {
public:
    static void Register();
};

} // namespace platform
