#pragma once
// The inventory screen (belongings page of the notebook), as the stage's
// selection stack sees it.
#include "adv/engine/screens_api/SelectCtrl.h"

namespace Adv {

class UseItemCtrl;

class ItemCtrl : public SelectCtrl {
public:
    // The use panel opened above the page; none again after the page's Setup.
    virtual void SetChild(UseItemCtrl* useItemCtrl) = 0;
    // Input off, ends the notebook frame, fades out; nothing is reported.
    virtual void Break() = 0;
};

} // namespace Adv
