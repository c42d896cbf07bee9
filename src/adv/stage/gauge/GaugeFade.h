#pragma once
// The fade every gauge, the gauge frame and the information plate use:
// nothing changes in the frame it starts; from the next frame on the canvas
// group's alpha moves by 6 per second of frame time; once it has reached the
// bound it is set to it exactly, pointer blocking follows (on when faded in,
// off when faded out), and one frame later `done` runs.
//
// The alpha is read back from the group every frame, so two fades running
// on one group at once add up, as they should when a suspend meets a show.
#include "platform/scene/Routine.h"
#include "platform/scene/Object.h"

#include <functional>

namespace platform {
class CanvasGroup;
}

namespace Adv {

class GaugeFade {
public:
    static constexpr float ALPHA_PER_SECOND = 6.0f;

    // Runs on the component that starts it; `done` may be empty.
    static platform::Routine Run(platform::WeakPtr<platform::CanvasGroup> group, bool fadeIn,
                                 std::function<void()> done);
};

} // namespace Adv
