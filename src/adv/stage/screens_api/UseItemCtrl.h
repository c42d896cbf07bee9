#pragma once
// The use panel over an inventory page. Opened just above an inventory page
// it belongs to that page; deciding reports its own choice and closes the
// page without a report.
#include "adv/stage/screens_api/SelectCtrl.h"

namespace Adv {

class UseItemCtrl : public SelectCtrl {
public:
    // Input off, pointer not blocked, alpha 0 at once; nothing is reported.
    virtual void Break() = 0;
};

} // namespace Adv
