/*
 * Translates between ease names and EaseType values and evaluates the chosen curve with tweeny.
 * Both directions of the translation search one table, so a name and its value cannot drift apart.
 * Ease turns progress from 0 to 1 into eased progress, which a caller can scale to its own range.
 * A new ease type needs both a row in the table and a case in Ease; without them its name is
 * unknown, or its curve is a straight line.
 */
#include "platform/tween/EaseType.h"

#include "platform/core/Log.h"

#include <tweeny/easing.h>

#include <algorithm>
#include <cmath>
#include <iterator>

namespace platform {

namespace {

struct NamedEase {
    const char* name;
    EaseType type;
};

// Searched from the top, first match wins, so names and values should each appear once. Names are
// matched exactly, case included.
constexpr NamedEase kNames[] = {
    {"linear", EaseType::Linear},
    {"easeInQuad", EaseType::EaseInQuad}, {"easeOutQuad", EaseType::EaseOutQuad},
    {"easeInOutQuad", EaseType::EaseInOutQuad},
    {"easeInCubic", EaseType::EaseInCubic}, {"easeOutCubic", EaseType::EaseOutCubic},
    {"easeInOutCubic", EaseType::EaseInOutCubic},
    {"easeInQuart", EaseType::EaseInQuart}, {"easeOutQuart", EaseType::EaseOutQuart},
    {"easeInOutQuart", EaseType::EaseInOutQuart},
    {"easeInQuint", EaseType::EaseInQuint}, {"easeOutQuint", EaseType::EaseOutQuint},
    {"easeInOutQuint", EaseType::EaseInOutQuint},
    {"easeInSine", EaseType::EaseInSine}, {"easeOutSine", EaseType::EaseOutSine},
    {"easeInOutSine", EaseType::EaseInOutSine},
    {"easeInExpo", EaseType::EaseInExpo}, {"easeOutExpo", EaseType::EaseOutExpo},
    {"easeInOutExpo", EaseType::EaseInOutExpo},
    {"easeInCirc", EaseType::EaseInCirc}, {"easeOutCirc", EaseType::EaseOutCirc},
    {"easeInOutCirc", EaseType::EaseInOutCirc},
    {"easeInBack", EaseType::EaseInBack}, {"easeOutBack", EaseType::EaseOutBack},
    {"easeInOutBack", EaseType::EaseInOutBack},
    {"easeInElastic", EaseType::EaseInElastic}, {"easeOutElastic", EaseType::EaseOutElastic},
    {"easeInOutElastic", EaseType::EaseInOutElastic},
    {"easeInBounce", EaseType::EaseInBounce}, {"easeOutBounce", EaseType::EaseOutBounce},
    {"easeInOutBounce", EaseType::EaseInOutBounce},
};

// tweeny's curves are run from 0 to 1 only: its bounce-in forms use the end
// value where they mean the distance, which is the same thing on 0..1.
template <class Curve>
float Run(const Curve& curve, float t) {
    // A template because each tweeny curve is a type of its own. The float ends matter as well:
    // the result has their type, so integer ends would give whole numbers.
    return curve.run(t, 0.0f, 1.0f);
}

} // namespace

std::optional<EaseType> EaseTypeFromName(std::string_view name) {
    for (const auto& n : kNames)
        if (name == n.name) return n.type;
    return std::nullopt;
}

// For callers that must have a curve: a misspelt name is logged at each call and still animates,
// while EaseTypeFromName leaves the choice to the caller.
EaseType EaseTypeOrLinear(std::string_view name) {
    if (auto t = EaseTypeFromName(name)) return *t;
    ADV_LOG(Warn) << "tween: unknown ease type \"" << name << "\", using linear";
    return EaseType::Linear;
}

// The result is a string literal, so it stays valid and is not to be freed. A value without a row
// in the table is reported as "linear", matching what Ease does with a value it has no case for.
const char* EaseTypeName(EaseType type) {
    for (const auto& n : kNames)
        if (n.type == type) return n.name;
    return "linear";
}

// Only the input is held to 0..1, not the result: the back and elastic curves overshoot on
// purpose, and easeInBack at 0.5 gives about -0.088. Callers must not take the result for a
// fraction.
float Ease(EaseType type, float t) {
    // Has to come first: comparisons with NaN are false, so it would pass through the clamp and
    // both end checks into the curve.
    if (std::isnan(t)) return 0.0f;
    t = std::clamp(t, 0.0f, 1.0f);
    // Exact ends, whatever the curve's rounding (expo never quite reaches 0 or 1).
    if (t <= 0.0f) return 0.0f;
    if (t >= 1.0f) return 1.0f;
    using E = tweeny::easing;
    // In starts slowly, Out ends slowly, InOut does both: at 0.5 easeInQuad gives 0.25,
    // easeOutQuad 0.75 and easeInOutQuad 0.5.
    switch (type) {
    case EaseType::Linear: return Run(E::linear, t);
    case EaseType::EaseInQuad: return Run(E::quadraticIn, t);
    case EaseType::EaseOutQuad: return Run(E::quadraticOut, t);
    case EaseType::EaseInOutQuad: return Run(E::quadraticInOut, t);
    case EaseType::EaseInCubic: return Run(E::cubicIn, t);
    case EaseType::EaseOutCubic: return Run(E::cubicOut, t);
    case EaseType::EaseInOutCubic: return Run(E::cubicInOut, t);
    case EaseType::EaseInQuart: return Run(E::quarticIn, t);
    case EaseType::EaseOutQuart: return Run(E::quarticOut, t);
    case EaseType::EaseInOutQuart: return Run(E::quarticInOut, t);
    case EaseType::EaseInQuint: return Run(E::quinticIn, t);
    case EaseType::EaseOutQuint: return Run(E::quinticOut, t);
    case EaseType::EaseInOutQuint: return Run(E::quinticInOut, t);
    case EaseType::EaseInSine: return Run(E::sinusoidalIn, t);
    case EaseType::EaseOutSine: return Run(E::sinusoidalOut, t);
    case EaseType::EaseInOutSine: return Run(E::sinusoidalInOut, t);
    case EaseType::EaseInExpo: return Run(E::exponentialIn, t);
    case EaseType::EaseOutExpo: return Run(E::exponentialOut, t);
    case EaseType::EaseInOutExpo: return Run(E::exponentialInOut, t);
    case EaseType::EaseInCirc: return Run(E::circularIn, t);
    case EaseType::EaseOutCirc: return Run(E::circularOut, t);
    case EaseType::EaseInOutCirc: return Run(E::circularInOut, t);
    case EaseType::EaseInBack: return Run(E::backIn, t);
    case EaseType::EaseOutBack: return Run(E::backOut, t);
    case EaseType::EaseInOutBack: return Run(E::backInOut, t);
    case EaseType::EaseInElastic: return Run(E::elasticIn, t);
    case EaseType::EaseOutElastic: return Run(E::elasticOut, t);
    case EaseType::EaseInOutElastic: return Run(E::elasticInOut, t);
    case EaseType::EaseInBounce: return Run(E::bounceIn, t);
    case EaseType::EaseOutBounce: return Run(E::bounceOut, t);
    case EaseType::EaseInOutBounce: return Run(E::bounceInOut, t);
    }
    // Reached only by a value without a case, which then runs as linear on the clamped t.
    return t;
}

} // namespace platform
