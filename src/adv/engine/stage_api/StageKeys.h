#pragma once
// The stage's system keys as the engine polls them every frame: the pad
// combined with the on-screen buttons.
namespace Adv {

class StageKeys {
public:
    virtual ~StageKeys() = default;

    virtual bool IsMessageForward() = 0;
    virtual bool IsAutoPlayKey() = 0;
    virtual bool IsSkipPlayKey() = 0;
    virtual bool IsNoUIKey() = 0;
    virtual bool IsSysMenuKey() = 0;
    virtual bool IsTextLogKey(bool disableUp) = 0;
    virtual bool IsTabakoKey() = 0;
};

} // namespace Adv
