/*
 * Picks a state from the parameters on each update and samples its clip onto the object. Parameter
 * setters only store values, so a change shows at the next Update, which restarts the clock when
 * the chosen state differs.
 */
#include "platform/ui/Animator.h"

#include "platform/scene/SceneObject.h"
#include "platform/scene/Time.h"

namespace platform {

// Integers share the float map, so they are exact only up to 16777216 in size.
void Animator::SetInteger(const std::string& name, int value) { params_[name] = static_cast<float>(value); }
int Animator::GetInteger(const std::string& name) const { return static_cast<int>(Param(name)); }
void Animator::SetFloat(const std::string& name, float value) { params_[name] = value; }
float Animator::GetFloat(const std::string& name) const { return Param(name); }

// An unset parameter reads as 0 without being added, so a condition "equals 0" holds before anyone
// sets it.
float Animator::Param(const std::string& name) const {
    auto it = params_.find(name);
    return it == params_.end() ? 0.0f : it->second;
}

const std::string& Animator::currentStateName() const {
    static const std::string none;
    return current_ >= 0 ? states_[static_cast<size_t>(current_)].name : none;
}

int Animator::Choose() const {
    int fallback = -1;
    for (size_t i = 0; i < states_.size(); ++i) {
        const AnimatorState& s = states_[i];
        if (s.conditions.empty()) {
            // Remembered without stopping the search, so a default state listed first does not
            // hide later states whose conditions hold.
            if (fallback < 0) fallback = static_cast<int>(i);
            continue;
        }
        bool all = true;
        for (const AnimatorCondition& c : s.conditions) {
            float v = Param(c.parameter);
            switch (c.mode) {
            case AnimatorConditionMode::Equals: all = all && v == c.threshold; break;
            case AnimatorConditionMode::NotEqual: all = all && v != c.threshold; break;
            case AnimatorConditionMode::Greater: all = all && v > c.threshold; break;
            case AnimatorConditionMode::Less: all = all && v < c.threshold; break;
            }
        }
        if (all) return static_cast<int>(i);
    }
    return fallback;
}

void Animator::Update() {
    if (!gameObject()) return;
    int next = Choose();
    if (next != current_) {
        current_ = next;
        time_ = 0;
    } else {
        time_ += Time::deltaTime() * speed_;
    }
    if (current_ < 0) return;
    const AnimationClip& clip = states_[static_cast<size_t>(current_)].clip;
    float len = clip.length();
    // A finished clip that does not loop stays at its end; a looping one gets the raw time, which
    // Sample wraps.
    clip.Sample(*gameObject(), clip.loop || time_ < len ? time_ : len);
}

} // namespace platform
