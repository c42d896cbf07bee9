#pragma once
// The notebook's investigation page (kind 20), with its own message control
// and the picture of the current entry, into which the stage draws.
#include "adv/stage/screens_api/MessagePageCtrl.h"

namespace Adv {

class MemoResearchCtrl : public MessagePageCtrl {
public:
    virtual platform::Image* ItemCurrent() const = 0;
};

} // namespace Adv
