#pragma once
// The page prompt's motion: while its object is active the picture bobs
// a few pixels up and down around the place the template gives it, once a
// second. The position is written only when the whole-pixel offset
// changes, so a still frame stays undrawn.
#include "platform/core/Math.h"
#include "platform/scene/Component.h"

namespace Adv {

class PagePrompt : public platform::Cloneable<PagePrompt> {
public:
    static constexpr float AMPLITUDE = 6.0f;
    static constexpr float PERIOD = 1.0f; // seconds

    const char* TypeName() const override { return "PagePrompt"; }
    static void RegisterTemplateType();

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    void Place(int offset);

    platform::Vec2 home{};
    bool hasHome = false;
    float phase = 0;
    int shown = 0;
};

} // namespace Adv
