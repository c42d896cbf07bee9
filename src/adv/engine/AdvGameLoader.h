#pragma once
// The component of the temporary "Loader" object that runs the engine's
// creation routine.
#include "platform/scene/Component.h"

namespace Adv {

class AdvGameLoader : public platform::Component {
public:
    const char* TypeName() const override { return "AdvGameLoader"; }
};

} // namespace Adv
