#pragma once
// The map screen: the layers of MapInfo row MapNo and a button per
// destination (MapPosInfo); the notebook button as the text list shows it.
#include "adv/engine/screens_api/SelectCtrl.h"

namespace Adv {

class MapCtrl : public SelectCtrl {};

} // namespace Adv
