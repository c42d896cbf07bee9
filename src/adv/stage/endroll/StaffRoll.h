#pragma once
// The end-roll credits: a band of 25 text rows that scrolls up the screen
// one pixel per frame, filling the row just below the screen with the next
// list entry at every row step; once the list has run out, 25 steps of
// blank rows carry everything off the top and the roll is done.
//
// A plain object owned by the engine while it is in its end-roll phase:
// Exec once per frame, Finish when Exec has answered true. The rows are
// scene objects made by the row factory (the stage's CreateStaffRollText);
// the roll holds them weakly, so a row removed elsewhere is just skipped.
#include "adv/engine/stage_api/EndRoll.h"
#include "platform/scene/Object.h"

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace platform {
class SceneObject;
}

namespace Adv {

class StaffRoll : public EndRoll {
public:
    using GetTextObject = std::function<platform::SceneObject*(int)>;

    static constexpr int STAFFROLL_STR_H = 45;
    static constexpr int STAFFROLL_SCROLL_SPD = 1;
    static constexpr float STAFFROLL_SCROLL_STP = 1.0f;
    static constexpr int STAFFROLL_STR_NUM = 25;
    static constexpr int STAFFROLL_START_WAIT = 60;
    static constexpr int STAFFROLL_X = 500;
    static constexpr int SCREEN_H = 1080;

    // The fixed credit list, or a (non-null) replacement.
    StaffRoll(GetTextObject m, const std::vector<std::string>* a = nullptr);
    void Init(GetTextObject m, const std::vector<std::string>* a);

    bool Exec() override;
    void Finish() override;

    // The fixed list of 52 entries ("" is a blank row).
    static const std::vector<std::string>& CreditLines();
    platform::SceneObject* Row(int i) const;

    float wy = 0;
    int32_t disp = 0;
    int32_t end = 0;
    int32_t curIndex = 0;
    int32_t curPos = 0;
    int32_t counter = 0;
    int32_t counterF = 0;
    int32_t counter2 = 0;
    int32_t taskNo = 0;
    std::map<int, platform::WeakPtr<platform::SceneObject>> texts;
    std::vector<std::string> lines;

private:
    void SetRowText(int i, const std::string& s);
    void Place();
};

} // namespace Adv
