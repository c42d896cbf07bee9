#pragma once
// Start-up registration of the skeleton module: the resource loader for
// skeleton files and the "SkeletonPlayer" component type of screen templates.
//
//   {"type": "SkeletonPlayer", "skeleton": "Spine/Data/title_petal", "timeScale": 1, "color": "#FFFFFFFF"}
namespace platform {

class SkeletonTypes {
public:
    static void Register();
};

} // namespace platform
