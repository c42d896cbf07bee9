#pragma once
// A simple animation clip: tracks of keyed values for properties of an
// object or of one below it (by path of names). Numbers are interpolated
// linearly between keys and held before the first and after the last;
// sprites and the active flag change at their keys.
//
// Properties: "alpha" (the object's canvas group, else its graphic),
// "colorR", "colorG", "colorB" (its graphic), "posX", "posY" (anchored
// position with a rect transform, else local position), "scaleX",
// "scaleY", "rotation" (degrees), "sprite" (its image), "active".
#include "platform/render/Sprite.h"

#include <memory>
#include <string>
#include <vector>

namespace platform {

class SceneObject;

enum class ClipProperty { Alpha, ColorR, ColorG, ColorB, PositionX, PositionY, ScaleX, ScaleY, Rotation, Sprite, Active };

struct ClipTrack {
    std::string path; // "" the animated object itself
    ClipProperty property = ClipProperty::Alpha;
    std::vector<float> times;  // ascending
    std::vector<float> values; // one per time (not for sprites)
    std::vector<std::shared_ptr<Sprite>> sprites;
};

class AnimationClip {
public:
    std::string name;
    bool loop = false;
    std::vector<ClipTrack> tracks;

    // The last key's time.
    float length() const;
    // Sets every track's property at time t (looping clips wrap t).
    void Sample(SceneObject& root, float t) const;
    // A property name as templates write it; false when unknown.
    static bool ParseProperty(const std::string& s, ClipProperty& out);
};

} // namespace platform
