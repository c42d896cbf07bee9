#pragma once
// The notebook's investigation page (kind 20), with its own message control
// and the picture of the current entry, into which the stage draws.
#include "adv/stage/screens_api/SelectCtrl.h"

namespace platform {
class Image;
} // namespace platform

namespace Adv {

class MsgCtrl;

class MemoResearchCtrl : public SelectCtrl {
public:
    virtual MsgCtrl* MessageCtrl() const = 0;
    virtual platform::Image* Prompt() const = 0;
    virtual platform::Image* ItemCurrent() const = 0;
};

} // namespace Adv
