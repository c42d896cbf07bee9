#pragma once
// The user-interface toolkit's input source as the game uses it: the
// platform's pointer, mouse wheel and touches unchanged. CustomInputModule
// installs the one on its own object.
#include "platform/ui/BaseInput.h"

namespace Common {

class CustomInput : public platform::Cloneable<CustomInput, platform::BaseInput> {
public:
    const char* TypeName() const override { return "CustomInput"; }
};

} // namespace Common
