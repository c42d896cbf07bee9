#pragma once
// The event system's input source: where it reads the pointer from. The
// default reads the platform's input as it is; a variant placed on the
// event system's object may shape what the system sees.
#include "platform/input/Input.h"
#include "platform/scene/Component.h"

#include <vector>

namespace platform {

class BaseInput : public Cloneable<BaseInput> {
public:
    const char* TypeName() const override { return "BaseInput"; }

    virtual Vec2 mousePosition() const { return Input::mousePosition(); }
    virtual bool GetMouseButtonDown(int button) const { return Input::GetMouseButtonDown(button); }
    virtual bool GetMouseButtonUp(int button) const { return Input::GetMouseButtonUp(button); }
    virtual Vec2 mouseScrollDelta() const { return Input::mouseScrollDelta(); }
    virtual const std::vector<Touch>& touches() const { return Input::touches(); }
};

} // namespace platform
