#pragma once
// Int and float parameters choosing which clip plays: each state names a
// clip and the conditions on parameters under which it is the one shown;
// the first state whose conditions all hold plays (from its start when it
// becomes the current one), the default state when none does. A template
// can, for example, give one state per "AnimIdx" value, each showing a
// sprite.
#include "platform/scene/Component.h"
#include "platform/ui/AnimationClip.h"

#include <map>
#include <string>
#include <vector>

namespace platform {

enum class AnimatorConditionMode { Equals, NotEqual, Greater, Less };

struct AnimatorCondition {
    std::string parameter;
    AnimatorConditionMode mode = AnimatorConditionMode::Equals;
    float threshold = 0;
};

struct AnimatorState {
    std::string name;
    std::vector<AnimatorCondition> conditions;
    AnimationClip clip;
};

class Animator : public Cloneable<Animator> {
public:
    const char* TypeName() const override { return "Animator"; }

    void SetInteger(const std::string& name, int value);
    int GetInteger(const std::string& name) const;
    void SetFloat(const std::string& name, float value);
    float GetFloat(const std::string& name) const;
    // Playback speed (1 normal, 0 paused).
    float speed() const { return speed_; }
    void SetSpeed(float s) { speed_ = s; }

    std::vector<AnimatorState>& states() { return states_; }
    void AddState(AnimatorState s) { states_.push_back(std::move(s)); }
    // The state shown: the first whose conditions hold, else the first
    // one without conditions; -1 when none.
    int currentStateIndex() const { return current_; }
    const std::string& currentStateName() const;

protected:
    void Update() override;

private:
    int Choose() const;
    float Param(const std::string& name) const;

    std::map<std::string, float> params_;
    std::vector<AnimatorState> states_;
    int current_ = -1;
    float time_ = 0;
    float speed_ = 1;
};

} // namespace platform
