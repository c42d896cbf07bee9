#pragma once
// The component of the temporary object "Loader" on which a dialog's
// template is loaded in the background. It has no state; it only hosts the
// creation routine, which removes the object when the dialog exists. Each
// dialog that creates itself in the background names its own loader type.
#include "platform/scene/Component.h"
#include "platform/scene/Routine.h"

namespace Common {

class PopupWindowLoader : public platform::Component {
public:
    const char* TypeName() const override { return "PopupWindowLoader"; }
    void Run(platform::Routine routine) { StartRoutine(std::move(routine)); }
};

} // namespace Common
