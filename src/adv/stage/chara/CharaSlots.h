#pragma once
// The three character slots (character layers 1 to 3): a body picture, an
// expression picture over it and at most one skeletal character placed
// under the body. Draws and erases run at once or as a per-frame routine (a
// wipe or a fade); each slot also runs a two-frame animation. While an
// investigation page is open the engine draws into its item picture instead.
//
// Slot numbers outside 0..2 are logged and ignored; a row or picture that is
// missing shows the blank character picture.
#include "adv/engine/stage_api/StageCharacters.h"
#include "adv/stage/effects/PictureHost.h"
#include "platform/scene/Object.h"
#include "platform/scene/Routine.h"

#include <array>
#include <memory>
#include <string>

namespace platform {
class Image;
class SceneObject;
class SkeletonPlayer;
class Sprite;
class Template;
} // namespace platform

namespace Adv {

struct ChInfo;

class CharaSlots : public StageCharacters {
public:
    static constexpr int SLOTS = 3;
    static constexpr const char* SKELETON_OBJECT = "CharaSkeleton";

    explicit CharaSlots(PictureHost& host);
    ~CharaSlots() override;
    CharaSlots(const CharaSlots&) = delete;
    CharaSlots& operator=(const CharaSlots&) = delete;

    void DrawCH(int num, int pos, int type) override;
    void EraseCH(int pos, int type) override;
    bool IsCHBusy(int pos) const override;
    // Character animations are stepped by AnimExec and never hold the script.
    bool IsAnimBusy(int) const override { return false; }
    void SetEXP(int pos, int num) override;
    void Anim(int mode, int num, int pos) override;
    void AnimExec(int pos) override;
    // The one sub-character picture: the slot and transition are not used.
    void DrawCHSub(int num, int pos, int type) override;
    void EraseCHSub(int pos, int type) override;
    void SetCHOffsetPosition(int pos, float offsetX, float offsetY);
    // The slot's home position, and moves of one axis relative to it that
    // keep the other coordinate of both pictures.
    float GetCHOffsetX(int pos) const { return SlotOf(pos).x; }
    float GetCHOffsetY(int pos) const { return SlotOf(pos).y; }
    void SetCHOffsetX(int pos, float offsetX);
    void SetCHOffsetY(int pos, float offsetY);
    // A per-slot step and a per-slot shake, kept without a caller; they do
    // nothing.
    void CHExec(int) {}
    void ShakeCH(int, int, int) {}

    platform::Image* Body(int pos) const;
    platform::Image* Expression(int pos) const;
    // The slot's skeletal character, or null.
    platform::SceneObject* Skeleton(int pos) const;

    std::array<float, SLOTS> chStepValue{};
    std::array<int, SLOTS> chAnimCounter{};
    std::array<int, SLOTS> chAnimLife{1, 1, 1};

    static bool ParseLoop(const std::string& text);

private:
    static bool ValidSlot(int pos, const char* what);
    // Slots 1 and 2 have their own home; any other number reads slot 0's.
    platform::Vec2 SlotOf(int pos) const { return host.SlotPosition(pos == 1 || pos == 2 ? pos : 0); }
    void EndRoutine(int pos);
    void ShowSprite(platform::Image* picture, std::shared_ptr<platform::Sprite> sprite);
    std::shared_ptr<platform::Sprite> LoadSprite(const std::string& path);
    void StartSkeleton(int pos, const std::shared_ptr<platform::Template>& tmpl, const ChInfo& row);
    void DestroySkeleton(int pos);
    platform::SkeletonPlayer* SkeletonPlayerOf(int pos) const;
    void ClearSlot(int pos);

    platform::Routine DrawCHSeq(std::shared_ptr<unsigned> serial, unsigned mine, int num, int pos, int type);
    platform::Routine EraseCHSeq(std::shared_ptr<unsigned> serial, unsigned mine, int pos, int type);

    PictureHost& host;
    std::array<std::shared_ptr<unsigned>, SLOTS> serial{};
    std::array<unsigned, SLOTS> routineId{};
    std::array<platform::WeakPtr<platform::SceneObject>, SLOTS> skeleton{};
    std::array<std::shared_ptr<platform::Sprite>, SLOTS> animFirst{}, animSecond{};
};

} // namespace Adv
