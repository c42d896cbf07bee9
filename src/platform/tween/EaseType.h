#pragma once
// The named ease curves of the tweens: a mapping of the linear progress t in
// 0..1 to the eased progress (0 at t = 0, 1 at t = 1; back and elastic curves
// overshoot in between). Names are as callers write them: "linear",
// "easeInQuad", "easeOutQuad", "easeInOutQuad", and the same three forms of
// Cubic, Quart, Quint, Sine, Expo, Circ, Back, Elastic and Bounce.
#include <optional>
#include <string_view>

namespace platform {

enum class EaseType {
    Linear,
    EaseInQuad, EaseOutQuad, EaseInOutQuad,
    EaseInCubic, EaseOutCubic, EaseInOutCubic,
    EaseInQuart, EaseOutQuart, EaseInOutQuart,
    EaseInQuint, EaseOutQuint, EaseInOutQuint,
    EaseInSine, EaseOutSine, EaseInOutSine,
    EaseInExpo, EaseOutExpo, EaseInOutExpo,
    EaseInCirc, EaseOutCirc, EaseInOutCirc,
    EaseInBack, EaseOutBack, EaseInOutBack,
    EaseInElastic, EaseOutElastic, EaseInOutElastic,
    EaseInBounce, EaseOutBounce, EaseInOutBounce,
};

// The curve of a name ("easeInCubic"); nullopt for an unknown name.
std::optional<EaseType> EaseTypeFromName(std::string_view name);
// The same, logging a warning and answering linear for an unknown name, so
// a misspelt ease in data still moves the thing.
EaseType EaseTypeOrLinear(std::string_view name);
const char* EaseTypeName(EaseType type);

// The eased progress at t (clamped to 0..1).
float Ease(EaseType type, float t);

} // namespace platform
