#pragma once
// The scrolling text list: every kind without a screen of its own. Shows a
// check mark on rows whose choice was taken before (the engine's
// IsSelectDone) and marks the chosen row (SetSelectDone); with the notebook
// shortcut item (No 252) it shows its notebook button, animated while the
// engine's IsMemoUse holds.
#include "adv/engine/screens_api/SelectCtrl.h"

namespace Adv {

class ScrollSelectCtrl : public SelectCtrl {};

} // namespace Adv
