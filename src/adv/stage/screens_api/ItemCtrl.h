#pragma once
// The inventory screen (belongings page of the notebook), as the stage's
// selection stack sees it.
#include "adv/stage/screens_api/MessagePageCtrl.h"

namespace Adv {

class UseItemCtrl;

class ItemCtrl : public MessagePageCtrl {
public:
    // The use panel opened above the page; none again after the page's Setup.
    virtual void SetChild(UseItemCtrl* useItemCtrl) = 0;
    // Input off, ends the notebook frame, fades out; nothing is reported.
    virtual void Break() = 0;
    // The page's caption label; the script's description of the current
    // item goes to the page's message control.
    virtual platform::Text* CaptionText() const = 0;
};

} // namespace Adv
