#pragma once
// Parks and revives the kept-across-scenes objects of the companion title
// that shares the application: StopAll deactivates them and remembers
// them, RestartAll activates what it remembered. The map is never cleared.
#include "platform/scene/Object.h"

#include <array>
#include <map>
#include <string>

namespace platform {
class SceneObject;
}

namespace Common {

class TrialDataOnLoad {
public:
    static const std::array<std::string, 5> objNames;
    static std::map<std::string, platform::WeakPtr<platform::SceneObject>> objects;

    static void StopAll();
    static void RestartAll();
};

} // namespace Common
