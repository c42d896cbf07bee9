#pragma once
// The information plate, from "Prefabs/Adv/Bp": a caption with its icon
// over a message box whose height follows the message's lines. Setting a
// caption on an empty plate fades it in, a new caption on a shown plate
// replaces the texts at once, an empty caption fades it out; each calls
// back one frame after it is done. Nothing in the game shows it (the
// engine's plate instruction only records its text); it is kept for
// content that wants it.
#include "platform/scene/Component.h"

#include <cstdint>
#include <functional>
#include <string>

namespace platform {
class CanvasGroup;
class Image;
class Text;
} // namespace platform

namespace Adv {

class BpCtrl : public platform::Cloneable<BpCtrl> {
public:
    using Action = std::function<void()>;

    static constexpr const char* TEMPLATE_PATH = "Prefabs/Adv/Bp";
    static constexpr float LINE_HEIGHT = 34;
    static constexpr float WINDOW_MARGIN = 50;

    BpCtrl() = default;
    BpCtrl(const BpCtrl& other);
    const char* TypeName() const override { return "BpCtrl"; }
    static void RegisterTemplateType();
    void RemapReferences(const platform::CloneMap& map) override;

    // A new, empty plate under parent; null (logged) when the template
    // cannot be made.
    static BpCtrl* Create(platform::SceneObject* parent);

    void SetBp(const std::string& s, const std::string& t, Action a);
    static int CountLines(const std::string& text);
    float GetWindowHeight() const;
    float GetBottomPositionY() const;

    platform::WeakPtr<platform::Image> informationIcon;
    platform::WeakPtr<platform::Text> informationCaption;
    platform::WeakPtr<platform::Image> informationWindow;
    platform::WeakPtr<platform::Text> informationMesasge;
    platform::WeakPtr<platform::Image> informationTop;
    platform::WeakPtr<platform::Image> informationBottom;
    Action endCallback;
    std::string caption;
    std::string message;
    int32_t lines = 0;

protected:
    void Awake() override;

private:
    void Prepare();
    void Fill();
    platform::CanvasGroup* Group() const;
    platform::Routine CallBackNextFrame();
    void CallBack();

    bool prepared = false;
};

} // namespace Adv
