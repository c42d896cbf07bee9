#pragma once
// Alpha and pointer blocking for a whole subtree: the alphas of nested
// groups multiply; a group that does not block lets pointer input through
// to whatever lies below its subtree.
#include "platform/scene/Component.h"

namespace platform {

class CanvasGroup : public Cloneable<CanvasGroup> {
public:
    const char* TypeName() const override { return "CanvasGroup"; }

    float alpha() const { return alpha_; }
    void SetAlpha(float a);
    bool blocksRaycasts() const { return blocksRaycasts_; }
    void SetBlocksRaycasts(bool on);
    bool interactable() const { return interactable_; }
    void SetInteractable(bool on);
    // Starts the alpha product afresh at this group.
    bool ignoreParentGroups() const { return ignoreParentGroups_; }
    void SetIgnoreParentGroups(bool on);

    // The alpha an object's graphics are drawn with: the product of the
    // enabled groups on it and its ancestors.
    static float AlphaOf(const SceneObject* object);
    // False when an enabled group on the object or an ancestor does not
    // block pointer input.
    static bool BlocksRaycastsAt(const SceneObject* object);
    static bool InteractableAt(const SceneObject* object);

private:
    float alpha_ = 1;
    bool blocksRaycasts_ = true;
    bool interactable_ = true;
    bool ignoreParentGroups_ = false;
};

} // namespace platform
