#pragma once
// The smoke-break overlay, from "Prefabs/Adv/Tabako": one of three smoke
// pictures opened out over a dimmed stage, the achievement of that picture
// reported, and closed again. Nothing in the game shows it (the smoke break
// runs through the engine's smoke routine and the stage's blur); it is kept
// for content that wants it.
#include "platform/scene/Component.h"

#include <cstdint>
#include <functional>
#include <string>

namespace platform {
class Image;
}

namespace Adv {

class TabakoCtrl : public platform::Cloneable<TabakoCtrl> {
public:
    using Action = std::function<void()>;

    static constexpr const char* TEMPLATE_PATH = "Prefabs/Adv/Tabako";
    static constexpr float STEP_SECONDS = 0.5f;

    TabakoCtrl() = default;
    TabakoCtrl(const TabakoCtrl& other);
    const char* TypeName() const override { return "TabakoCtrl"; }
    static void RegisterTemplateType();
    void RemapReferences(const platform::CloneMap& map) override;

    // A new overlay under parent; null (logged) when the template cannot be
    // made.
    static TabakoCtrl* Create(platform::SceneObject* parent);

    void StartTabako(Action callback, int type);
    void EndTabako(Action callback);

    // The smoke picture of a type and the achievement it reports.
    static std::string PicturePath(int type);
    static int AchievementId(int type);

    platform::WeakPtr<platform::Image> bg;
    platform::WeakPtr<platform::Image> black;
    Action startCallback;
    Action endCallback;
    int32_t imageType = 0;

private:
    platform::Routine StartSeq(int type);
    platform::Routine EndSeq();
    static void Play(const platform::WeakPtr<platform::Image>& image, const char* clip);
    void BlackAlpha0();
};

} // namespace Adv
