#pragma once
// The stage's background: the main picture (background layer 4) and the
// second picture (layer 3), each a pair of a new picture and an old one that
// holds the previous background during a transition. Draws and erases run
// at once or as a per-frame routine: cross-fade, wipes, slides, the circular
// wipe; a main picture may be a skeletal animation rendered into a texture,
// in two rigs that alternate with every draw and erase.
//
// A newer draw or erase ends the running routine: from then on it does
// nothing, and the pictures it left offset or partly wiped are put back.
#include "adv/engine/stage_api/StageBackgrounds.h"
#include "adv/stage/effects/PictureHost.h"
#include "platform/scene/Object.h"
#include "platform/scene/Routine.h"

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace platform {
class Image;
class Sprite;
} // namespace platform

namespace Adv {

struct BgInfo;
class RenderTextureSpine;

class BgLayer : public StageBackgrounds {
public:
    static constexpr int MAIN_LAYER = 4;
    static constexpr int SECOND_LAYER = 3;
    // A main picture path holding this word names a skeleton template.
    static constexpr const char* SKELETON_WORD = "SkeletonAnimation";

    explicit BgLayer(PictureHost& host);
    ~BgLayer() override;
    BgLayer(const BgLayer&) = delete;
    BgLayer& operator=(const BgLayer&) = delete;

    void DrawBG(int num, int type) override;
    // Starts decoding the row's pictures on workers, for the draw to take;
    // the pictures of the row prepared before that were not taken are let
    // go, as are these once a draw has loaded its pictures, an erase came
    // instead, or the layer goes.
    void PrepareBG(int num) override;
    void EraseBG(int type) override;
    bool IsBGBusy() const override { return bgStepValue > 0; }

    static bool IsSkeletonPath(const std::string& path);
    // The music number a skeletal row's third file names; 0 for none.
    static int MusicNumber(const std::string& text);

    float bgStepValue = 0;
    int bgBufIdx = 0;
    float bgWidth = 1920.0f, bgHeight = 1080.0f;
    RenderTextureSpine* Rig(int idx) const;

private:
    struct Pair {
        platform::Image* fresh = nullptr;
        platform::Image* old = nullptr;
    };
    Pair Main() const;
    Pair Second() const;

    // Ends the running routine; true when one was running.
    bool EndRoutine();
    void SwitchBuffer();
    void DestroyRig(int idx);
    void ShowSprite(platform::Image* picture, std::shared_ptr<platform::Sprite> sprite);
    void Blank(platform::Image* picture);
    // An animation clip on the second picture stops when the background changes.
    static void StopSecondClip(platform::Image* second);
    std::shared_ptr<platform::Sprite> LoadSprite(const std::string& path);
    void PutRig(RenderTextureSpine* rig, const BgInfo& row);
    void ForgetPrepared();
    void ApplyRigTimeScale(RenderTextureSpine* rig, const BgInfo& row);
    // A callback that stores the delivered rig in slot idx unless a newer
    // draw or erase has taken the slot since; a stale rig is destroyed.
    std::function<void(RenderTextureSpine*)> RigReceiver(int idx, std::shared_ptr<RenderTextureSpine*> out);

    platform::Routine DrawBGSeq(std::shared_ptr<unsigned> serial, unsigned mine, int num, int type);
    platform::Routine EraseBGSeq(std::shared_ptr<unsigned> serial, unsigned mine, int type, float a2);

    PictureHost& host;
    // Serial of the operation whose routine may run; 0 once this layer is gone.
    std::shared_ptr<unsigned> serial = std::make_shared<unsigned>(1);
    unsigned routineId = 0;
    std::array<platform::WeakPtr<RenderTextureSpine>, 2> renderTextureSpines{};
    std::array<unsigned, 2> rigGeneration{};
    // The files PrepareBG started decoding.
    std::vector<std::string> prepared;
};

} // namespace Adv
