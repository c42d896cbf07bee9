#pragma once
// The frame behind the gauges, from "Prefabs/Adv/GaugeFrame": `bg` in the
// questioning style (0) and `bg1` in the turn style (1). It fades like a
// gauge; mode 0 of a show calls back at its end, mode 1 (a resume) nothing.
#include "platform/scene/Component.h"

#include <functional>

namespace platform {
class CanvasGroup;
class Image;
} // namespace platform

namespace Adv {

class GaugeFrameCtrl : public platform::Cloneable<GaugeFrameCtrl> {
public:
    using Action = std::function<void()>;

    static constexpr const char* TEMPLATE_PATH = "Prefabs/Adv/GaugeFrame";

    GaugeFrameCtrl() = default;
    GaugeFrameCtrl(const GaugeFrameCtrl& other);
    const char* TypeName() const override { return "GaugeFrameCtrl"; }
    static void RegisterTemplateType();
    void RemapReferences(const platform::CloneMap& map) override;

    // A new, invisible frame under parent; null (logged) when the template
    // cannot be made.
    static GaugeFrameCtrl* Create(platform::SceneObject* parent);

    void Show(Action callback, int mode, int style);
    void End(Action callback);
    void Suspend();
    void Resume();

    platform::WeakPtr<platform::Image> bg;
    platform::WeakPtr<platform::Image> bg1;
    Action endCallback;

protected:
    void Awake() override;

private:
    void Prepare();
    platform::CanvasGroup* Group() const;
    void Fade(bool fadeIn, int mode);

    bool prepared = false;
};

} // namespace Adv
