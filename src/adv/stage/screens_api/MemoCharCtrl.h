#pragma once
// The notebook's people page (kind 2), with its own message control in which
// the script prints a person's notes.
#include "adv/stage/screens_api/MessagePageCtrl.h"

namespace Adv {

class MemoCharCtrl : public MessagePageCtrl {
public:
    // The caption label above the notes.
    virtual platform::Text* CaptionText() const = 0;
};

} // namespace Adv
