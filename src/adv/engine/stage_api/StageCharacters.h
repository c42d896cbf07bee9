#pragma once
// The stage's character slots as the engine's instructions use them: the
// three characters with their expressions and animations, and the one
// sub-character picture.
namespace Adv {

class StageCharacters {
public:
    virtual ~StageCharacters() = default;

    // Busy predicates of the engine's idle wait.
    virtual bool IsCHBusy(int pos) const = 0;
    virtual bool IsAnimBusy(int pos) const = 0;
    // The per-frame step of one slot's animation.
    virtual void AnimExec(int pos) = 0;

    virtual void DrawCH(int num, int pos, int type) = 0;
    virtual void EraseCH(int pos, int type) = 0;
    virtual void DrawCHSub(int num, int pos, int type) = 0;
    virtual void EraseCHSub(int pos, int type) = 0;
    virtual void SetEXP(int pos, int num) = 0;
    virtual void Anim(int mode, int num, int pos) = 0;
};

} // namespace Adv
