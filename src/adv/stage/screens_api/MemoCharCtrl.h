#pragma once
// The notebook's people page (kind 2), with its own message control in which
// the script prints a person's notes.
#include "adv/stage/screens_api/SelectCtrl.h"

namespace platform {
class Image;
class Text;
} // namespace platform

namespace Adv {

class MsgCtrl;

class MemoCharCtrl : public SelectCtrl {
public:
    virtual platform::Text* CaptionText() const = 0;
    virtual MsgCtrl* MessageCtrl() const = 0;
    virtual platform::Image* Prompt() const = 0; // the click-wait prompt
};

} // namespace Adv
