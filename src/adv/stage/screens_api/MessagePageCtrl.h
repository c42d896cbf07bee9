#pragma once
// A notebook page with a message control of its own, in which the script
// prints while the page is up, and that control's click-wait prompt; the
// stage prints there instead of its message window. The belongings, people
// and investigation pages are such pages.
#include "adv/stage/screens_api/SelectCtrl.h"

namespace platform {
class Image;
class Text;
} // namespace platform

namespace Adv {

class MsgCtrl;

class MessagePageCtrl : public SelectCtrl {
public:
    virtual MsgCtrl* MessageCtrl() const = 0;
    virtual platform::Image* Prompt() const = 0;
};

} // namespace Adv
