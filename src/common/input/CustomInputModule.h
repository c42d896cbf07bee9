#pragma once
// The game's user-interface event dispatcher: the toolkit's event system
// (pointer, navigation and submit events for the toolkit's elements) that
// reads its input through the CustomInput on its own object, installed
// when the dispatcher is created.
//
//   platform::SceneObject* o = platform::SceneObject::Create("EventSystem");
//   o->AddComponent<Common::CustomInput>();
//   o->AddComponent<Common::CustomInputModule>();
#include "platform/ui/EventSystem.h"

namespace Common {

class CustomInputModule : public platform::Cloneable<CustomInputModule, platform::EventSystem> {
public:
    const char* TypeName() const override { return "CustomInputModule"; }

protected:
    void Awake() override;
};

} // namespace Common
