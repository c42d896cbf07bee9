#pragma once
// The component of the temporary "Loader" object that makes the engine: on
// its first frame it instantiates the engine's template under the parent, hands the
// engine to the load callback, gives it its chapter and end callback, and
// removes the loader object.
#include "adv/engine/AdvGame.h"
#include "platform/scene/Component.h"

namespace Adv {

class AdvGameLoader : public platform::Component {
public:
    // The engine's screen template: the engine with the stage it drives.
    static constexpr const char* TEMPLATE_PATH = "Prefabs/Adv/AdvGame";

    const char* TypeName() const override { return "AdvGameLoader"; }
    void Begin(platform::SceneObject* parent, AdvGame::EndCallback end, int title, int chapter,
               AdvGame::OnLoadDelegate load);

protected:
    void Update() override;

private:
    static AdvGame* FromTemplate(platform::SceneObject* parent);

    platform::WeakPtr<platform::SceneObject> parent_;
    bool hasParent_ = false;
    bool pending_ = false;
    AdvGame::EndCallback end_;
    AdvGame::OnLoadDelegate load_;
    int title_ = 0;
    int chapter_ = 1;
};

} // namespace Adv
