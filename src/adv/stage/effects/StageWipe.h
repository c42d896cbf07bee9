#pragma once
// The wipe of a stage picture through the named floats of its material, and
// the picture resets shared by the background, character and fade layers.
//
// A draw wipe starts hidden and ends fully shown, an erase wipe the other
// way round; t is the progress 0..1 and m the edge factor (1 for the eight
// directional wipes, types 2 to 9; 10 for the circular wipe, type 20). Every
// operation does nothing on a picture without a material; the circular
// parameters are set only where the material has them. Any picture with a
// material will do (an image or a raw image).
namespace platform {
class Graphic;
class Image;
} // namespace platform

namespace Adv {

class StageWipe {
public:
    static constexpr int CIRCLE = 20;

    static void DrawInit(platform::Graphic* picture, int type);
    static void Draw(platform::Graphic* picture, int type, float t, float m);
    static void EraseInit(platform::Graphic* picture, int type);
    static void Erase(platform::Graphic* picture, int type, float t, float m);

    // Alpha 1 (tint kept), the fully shown wipe state, and optionally the
    // native size and the anchored position (0, 0).
    static void Reset(platform::Image* picture, bool nativeSize, bool toOrigin);

    static bool IsDirectional(int type) { return type >= 2 && type <= 9; }
    static bool IsSlide(int type) { return type >= 10 && type <= 13; }
};

} // namespace Adv
