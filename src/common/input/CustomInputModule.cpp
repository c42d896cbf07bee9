#include "common/input/CustomInputModule.h"

#include "common/input/CustomInput.h"
#include "platform/scene/SceneObject.h"

namespace Common {

void CustomInputModule::Awake() {
    // The module's input source is the one on its own object; without one
    // it reads the platform's input directly.
    SetInputOverride(gameObject()->GetComponent<CustomInput>());
    platform::EventSystem::Awake();
}

} // namespace Common
