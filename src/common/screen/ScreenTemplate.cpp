/*
 * Creates screens from templates and removes them again for the header's typed builders. The path
 * overload loads the template and passes it to the other one, so a failed load and a null template
 * both come out as a null root.
 */
#include "common/screen/ScreenTemplate.h"

#include "platform/resources/Resources.h"
#include "platform/template/Template.h"

namespace Common {

platform::SceneObject* ScreenTemplate::Make(const std::string& path, platform::SceneObject* parent) {
    return Make(platform::Resources::Load<platform::Template>(path), parent);
}

platform::SceneObject* ScreenTemplate::Make(const std::shared_ptr<platform::Template>& t,
                                            platform::SceneObject* parent) {
    return t ? t->Instantiate(parent) : nullptr;
}

// A null root is accepted, so a caller can pass on the result of Make unchecked.
void ScreenTemplate::Discard(platform::SceneObject* root, Cleanup cleanup) {
    if (!root) return;
    if (cleanup == Cleanup::Immediate)
        platform::SceneObject::DestroyImmediate(root);
    else
        platform::SceneObject::Destroy(root);
}

} // namespace Common
