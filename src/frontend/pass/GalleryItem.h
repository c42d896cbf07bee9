#pragma once
// One gallery entry: its label, the title whose unlock bit it needs (0:
// always open), the thumbnail and the picture (a sprite, or a skeletal
// animation template when the path holds "Spine"), the animation a
// skeletal picture plays, the music played while it is shown (0: none) and
// how long the viewer stays after a one-shot animation has ended.
#include <string>

struct GalleryItem {
    GalleryItem() = default;
    GalleryItem(std::string name, int titleNo, std::string tPath, std::string path, std::string anim, int soundNo,
                float tailTime)
        : Name(std::move(name)),
          TitleNo(titleNo),
          ThumbnailPath(std::move(tPath)),
          Path(std::move(path)),
          Anim(std::move(anim)),
          SoundNo(soundNo),
          TailTime(tailTime) {}

    std::string Name;
    int TitleNo = 0;
    std::string ThumbnailPath;
    std::string Path;
    std::string Anim;
    int SoundNo = 0;
    float TailTime = 0;
};
