#pragma once
// The component of the temporary object ("SelectCtrlLoader", "CharCtrlLoader"
// ...) on which a selection screen's template is loaded in the background.
// It has no behaviour of its own; it only hosts the loading routine.
#include "platform/scene/Component.h"
#include "platform/scene/Routine.h"

namespace Adv {

class SelectCtrlLoader : public platform::Component {
public:
    const char* TypeName() const override { return "SelectCtrlLoader"; }
    void Run(platform::Routine routine) { StartRoutine(std::move(routine)); }
};

} // namespace Adv
