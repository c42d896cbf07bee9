#pragma once
// The inventory screen (belongings page of the notebook), as the stage's
// selection stack sees it.
#include "adv/stage/screens_api/SelectCtrl.h"

namespace platform {
class Image;
class Text;
} // namespace platform

namespace Adv {

class MsgCtrl;
class UseItemCtrl;

class ItemCtrl : public SelectCtrl {
public:
    // The use panel opened above the page; none again after the page's Setup.
    virtual void SetChild(UseItemCtrl* useItemCtrl) = 0;
    // Input off, ends the notebook frame, fades out; nothing is reported.
    virtual void Break() = 0;
    // The page's caption label, its own message control (the script prints
    // the current item's description there) and its click-wait prompt.
    virtual platform::Text* CaptionText() const = 0;
    virtual MsgCtrl* MessageCtrl() const = 0;
    virtual platform::Image* Prompt() const = 0;
};

} // namespace Adv
