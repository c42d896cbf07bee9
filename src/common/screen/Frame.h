#pragma once
// The left and right letter-box bars: shown exactly when the screen is wide.
// Made by each scene from the template "Prefabs/Common/Frame". Looks at the
// screen every 0.3 s.
#include "common/screen/ScreenFitWatcher.h"

namespace platform {
class Image;
}

namespace Common {

class Frame : public platform::Cloneable<Frame, ScreenFitWatcher> {
public:
    static constexpr const char* TEMPLATE_PATH = "Prefabs/Common/Frame";

    Frame() : Cloneable(0.3f) {}
    const char* TypeName() const override { return "Frame"; }
    static bool IsWideModeOn() { return ScreenFitWatcher::IsWideModeOn(); }
    // Builds the bars from the built-in template as the object "Frame".
    static Frame* Create();
    void RemapReferences(const platform::CloneMap& map) override;

    platform::WeakPtr<platform::Image> Left;
    platform::WeakPtr<platform::Image> Right;

protected:
    void Apply(int width, int height) override;
};

} // namespace Common
