#include "frontend/pass/PassBusy.h"

#include "platform/core/Log.h"

// The busy overlay is not part of this build yet; until it is, the loads
// it would cover only leave a trace in the debug log.
void PassBusy::ShowLater(float seconds) { ADV_LOG(Trace) << "busy overlay: shown, spinner after " << seconds << " s"; }
void PassBusy::Show() { ADV_LOG(Trace) << "busy overlay: shown"; }
void PassBusy::Hide() { ADV_LOG(Trace) << "busy overlay: hidden"; }
