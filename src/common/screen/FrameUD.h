#pragma once
// The top and bottom letter-box bars: shown exactly when the screen is not
// wide. Made by each scene from the template "Prefabs/Common/FrameUD".
// Looks at the screen every 0.3 s.
#include "common/screen/ScreenFitWatcher.h"

namespace platform {
class Image;
}

namespace Common {

class FrameUD : public platform::Cloneable<FrameUD, ScreenFitWatcher> {
public:
    static constexpr const char* TEMPLATE_PATH = "Prefabs/Common/FrameUD";

    FrameUD() : Cloneable(0.3f) {}
    const char* TypeName() const override { return "FrameUD"; }
    static bool IsTallModeOn() { return !ScreenFitWatcher::IsWideModeOn(); }
    // Builds the bars from the built-in template as the object "FrameUD".
    static FrameUD* Create();
    void RemapReferences(const platform::CloneMap& map) override;

    platform::WeakPtr<platform::Image> Up;
    platform::WeakPtr<platform::Image> Down;

protected:
    void Apply(int width, int height) override;
};

} // namespace Common
