#pragma once
// The alpha fades of the bonus area's screens: nothing on the frame the
// fade begins, then 6 alpha units per second of frame time until the canvas
// group is fully shown (or hidden), the alpha set to exactly 1 (or 0) on
// that frame, and done called on the frame after. A group that goes away
// midway ends the fade without calling done.
#include "platform/scene/Object.h"
#include "platform/scene/Routine.h"

#include <functional>

namespace platform {
class CanvasGroup;
}

class PassFade {
public:
    static constexpr float ALPHA_PER_SECOND = 6.0f;

    // Alpha 0, no pointer blocking: how every screen of the area starts.
    static void Hide(platform::CanvasGroup* group);
    static platform::Routine In(platform::WeakPtr<platform::CanvasGroup> group, std::function<void()> done);
    static platform::Routine Out(platform::WeakPtr<platform::CanvasGroup> group, std::function<void()> done);

private:
    static platform::Routine Run(platform::WeakPtr<platform::CanvasGroup> group, float direction,
                                 std::function<void()> done);
};
