#pragma once
// The notebook's tab router (kind 21): made at once, without a template.
#include "adv/stage/screens_api/SelectCtrl.h"

namespace Adv {

class MemoTabCtrl : public SelectCtrl {};

} // namespace Adv
