/*
 * Builds one diagram element as a scene object of its own: a picture, a button or a label. Create
 * either finishes it at once or leaves a picture to the LoadPicture routine; both ways add the
 * content, then place it, then run the callback.
 */
#include "adv/screens/memo/DiagramObj.h"

#include "adv/screens/memo/DiagramCtrl.h"
#include "common/resources/ManagedResources.h"
#include "platform/render/Sprite.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

#include <string>

namespace Adv {

DiagramObj* DiagramObj::Create(const DiagramInfo& info, int no, Action cb, bool sync) {
    platform::SceneObject* object = platform::SceneObject::Create("DiagramObj" + std::to_string(no));
    // Place and AddLabel use the RectTransform without a check, so it has to exist from the start.
    object->GetOrAddComponent<platform::RectTransform>();
    auto* element = object->AddComponent<DiagramObj>();
    // Set before a picture is added, because AddPicture decides by Type whether to make a button.
    element->Type = info.Type;
    element->Param = info.Param;
    const bool picture = info.Type == TYPE_PICTURE || info.Type == TYPE_BUTTON;
    if (picture && !sync) {
        element->StartRoutine(
            element->LoadPicture(info, Common::ManagedResources::LoadAsync<platform::Sprite>(info.Name), std::move(cb)));
        return element;
    }
    if (picture)
        element->AddPicture(Common::ManagedResources::Load<platform::Sprite>(info.Name));
    else if (info.Type == TYPE_LABEL)
        element->AddLabel(info);
    element->Place(info);
    // On this path the callback runs before Create returns, so it cannot count on the caller
    // having the element yet.
    if (cb) cb();
    return element;
}

// The parameters are taken by value because the routine outlives the Create call; a reference to
// info could dangle after the first wait.
platform::Routine DiagramObj::LoadPicture(DiagramInfo info, std::shared_ptr<Common::ManagedResourceRequest> req,
                                          Action cb) {
    // Checked from the next frame on, so the caller always has the element
    // in hand before its callback runs.
    do {
        co_await platform::NextFrame{};
    } while (!req->isDone());
    AddPicture(req->assetAs<platform::Sprite>());
    Place(info);
    if (cb) cb();
}

void DiagramObj::AddPicture(std::shared_ptr<platform::Sprite> sprite) {
    platform::SceneObject* o = gameObject();
    auto* image = o->AddComponent<platform::Image>();
    image->SetSprite(std::move(sprite));
    // Without a sprite there is no native size to take, so the object keeps its own.
    if (image->sprite()) image->SetNativeSize();
    if (Type == TYPE_BUTTON) {
        image->SetRaycastTarget(true);
        auto* b = o->AddComponent<platform::Button>();
        b->SetTargetGraphic(image);
    } else {
        // A plain picture lets the pointer through to buttons behind it.
        image->SetRaycastTarget(false);
    }
}

void DiagramObj::AddLabel(const DiagramInfo& info) {
    auto* label = gameObject()->AddComponent<platform::Text>();
    DiagramCtrl::SetTextProperty(label, LABEL_SIZE, 0);
    // Replaces table colour 0, set by the call above, with opaque black.
    label->SetColor({0, 0, 0, 1});
    label->SetText(info.Name);
    label->SetRaycastTarget(false);
    // Only 0 by 0 keeps the default size; W 0 with H 40 is applied as it stands.
    if (info.W != 0 || info.H != 0)
        platform::RectTransform::Of(gameObject())
            ->SetSizeDelta({static_cast<float>(info.W), static_cast<float>(info.H)});
}

// X and Y go in unchanged, with no flip of y as on the map screen.
void DiagramObj::Place(const DiagramInfo& info) {
    platform::RectTransform::Of(gameObject())
        ->SetAnchoredPosition({static_cast<float>(info.X), static_cast<float>(info.Y)});
}

} // namespace Adv
