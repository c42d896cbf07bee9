#pragma once
// The notebook's relationship page (kind 22): one element per diagram row
// with a Name and the engine's IsDiagramOn for its row.
#include "adv/stage/screens_api/SelectCtrl.h"

namespace Adv {

class MemoDiagramCtrl : public SelectCtrl {};

} // namespace Adv
