#pragma once
// The touch pointer (kinds 14 and 18); its pointer area is the engine's
// TouchX, TouchY, TouchW and TouchH at set-up.
#include "adv/engine/screens_api/SelectCtrl.h"

namespace Adv {

class TouchCtrl : public SelectCtrl {};

} // namespace Adv
