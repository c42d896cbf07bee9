#pragma once
// A chapter thumbnail: its picture's material can be swapped (none gives
// back the picture's own) and its "cleared" mark shown or hidden.
#include "platform/scene/Component.h"
#include "platform/scene/Object.h"
#include "platform/ui/Image.h"

#include <memory>

namespace platform {
class Material;
} // namespace platform

namespace Adv {

class TitleItem : public platform::Component {
public:
    const char* TypeName() const override { return "TitleItem"; }
    static void RegisterTemplateType();

    void SetMaterial(std::shared_ptr<platform::Material> m);
    void SetClearMarkVisble(bool b);

    int TitleNo = 1;
    platform::WeakPtr<platform::Image> thumbnailOn;
    platform::WeakPtr<platform::Image> clearMark;

protected:
    void Awake() override;

private:
    std::shared_ptr<platform::Material> orgMat;
};

} // namespace Adv
