#pragma once
// The alpha fade of a screen's canvas group, at 6 alpha units per second of
// frame time unless a screen asks for another rate. Every form moves the
// alpha by rate x frame time each frame and, on the frame it reaches 1 (or
// 0 when fading out), sets it to exactly that; the alpha is read back from
// the group every frame, so two fades on one group at once add up.
//
// Four forms, for the ways the screens pace a fade:
// - Step: one frame of it, for a screen's own loop
//     co_await platform::NextFrame{};
//     while (!Common::CanvasFade::Step(Group(), Common::CanvasFade::ALPHA_PER_SECOND)) co_await platform::NextFrame{};
// - To: a routine that steps from its first frame and ends on the frame the
//   alpha is exact (a screen that wants a pause first waits before it).
// - ToAfterPause: a frame's pause, then To; a routine that awaits it goes
//   on in the frame after the alpha is exact, the pacing of most screens'
//   openings and closings:
//     co_await Common::CanvasFade::ToAfterPause(Group(), false);
//     ReportResult();
// - Run: nothing on the frame it starts, then the steps, and `done` one
//   frame after the alpha is exact; pointer blocking may follow the fade
//   (on when shown, off when hidden).
// To, ToAfterPause and Run end (Run without `done`) when the group goes
// midway.
#include "platform/scene/Object.h"
#include "platform/scene/Routine.h"

#include <functional>

namespace platform {
class CanvasGroup;
}

namespace Common {

class CanvasFade {
public:
    static constexpr float ALPHA_PER_SECOND = 6.0f;

    enum class Pointer { Unchanged, Follows };

    // Alpha 0 and no pointer blocking: a screen hidden before it fades in.
    static void Hide(platform::CanvasGroup* group);
    // True once the alpha is at its bound; ratePerSecond below 0 fades out.
    // A missing group counts as there, so a screen without one goes on.
    static bool Step(platform::CanvasGroup* group, float ratePerSecond);
    static platform::Routine To(platform::WeakPtr<platform::CanvasGroup> group, bool fadeIn);
    static platform::Routine ToAfterPause(platform::WeakPtr<platform::CanvasGroup> group, bool fadeIn);
    static platform::Routine Run(platform::WeakPtr<platform::CanvasGroup> group, bool fadeIn,
                                 std::function<void()> done, Pointer pointer = Pointer::Unchanged);
};

} // namespace Common
