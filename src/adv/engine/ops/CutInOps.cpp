// The cut-in instruction, the question cut-ins of the display command and
// the end roll: the engine decides whether it waits and hands the rest to
// the stage.
#include "adv/engine/AdvGame.h"
#include "adv/engine/ops/OpHandlers.h"

namespace Adv {
namespace {

// The cut-in templates: skeletal interface templates, replaceable by
// downloaded content.
constexpr const char* kBloodCutIn = "Prefabs/Spine/UI/cutin_blood";
constexpr const char* kCh06CutIn = "Prefabs/Spine/UI/cutin_ch06";
constexpr const char* kCh39CutIn = "Prefabs/Spine/UI/cutin_ch39";
constexpr const char* kQuestionCutIn = "Prefabs/Spine/UI/cutin_question";
constexpr float kSkipTimeScale = 13.333333f;

} // namespace

void OpHandlers::CutIn(AdvGame& g) {
    const int e = g.GetByteParam();
    const int kind = e / 10;
    const int flags = e % 10;
    const bool wait = (flags & 1) == 0;
    const bool keep = (flags & 2) != 0;
    if (kind > 3) return;
    const float timeScale = g.skipPlay() ? kSkipTimeScale : 1.0f;
    StageApi::Action done;
    if (wait) {
        // The phase is set before the stage is called: a cut-in that has
        // nothing to play calls back at once and the script goes on.
        g.gamePhase = AdvGame::PHASE_TIME;
        done = g.Guarded([](AdvGame& en) { en.gamePhase = AdvGame::PHASE_SCRIPT; });
    }
    StageApi& s = g.Stage();
    switch (kind) {
    case 0: s.CutIns().OffSpineEffect(done, "off", 0, timeScale, 0); break;
    case 1: s.CutIns().StartSpineEffect(done, kBloodCutIn, "blood_animation", false, 0, keep, timeScale, 0, true); break;
    case 2: s.CutIns().StartSpineEffect(done, kCh06CutIn, "animation", false, 0, keep, timeScale, 0, false); break;
    case 3: s.CutIns().StartSpineEffect(done, kCh39CutIn, "animation", false, 0, keep, timeScale, 0, false); break;
    default: break;
    }
}

void OpHandlers::QuestionCutIn(AdvGame& g, const char* animation, int seNo, float seDelay) {
    g.gamePhase = AdvGame::PHASE_TIME;
    // Always at normal speed, skipping or not.
    g.Stage().CutIns().StartSpineEffect(g.Guarded([](AdvGame& en) { en.gamePhase = AdvGame::PHASE_SCRIPT; }), kQuestionCutIn,
                               animation, false, seNo, false, 1.0f, seDelay, false);
}

void OpHandlers::EndRoll(AdvGame& g) {
    g.GetByteParam();
    g.staffRoll = g.Stage().Modes().CreateStaffRoll();
    g.gamePhase = AdvGame::PHASE_ENDROLL;
}

} // namespace Adv
