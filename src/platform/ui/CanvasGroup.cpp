#include "platform/ui/CanvasGroup.h"

#include "platform/scene/SceneManager.h"

#include <algorithm>
#include <unordered_map>

namespace platform {

void CanvasGroup::SetAlpha(float a) {
    a = std::clamp(a, 0.0f, 1.0f);
    if (alpha_ == a) return;
    alpha_ = a;
    SceneManager::Instance().Repaint();
}

void CanvasGroup::SetBlocksRaycasts(bool on) {
    if (blocksRaycasts_ == on) return;
    blocksRaycasts_ = on;
    // What the pointer hits changes though nothing moved.
    SceneManager::Instance().Invalidate();
}
void CanvasGroup::SetInteractable(bool on) {
    if (interactable_ == on) return;
    interactable_ = on;
    SceneManager::Instance().Invalidate();
}

void CanvasGroup::SetIgnoreParentGroups(bool on) {
    if (ignoreParentGroups_ == on) return;
    ignoreParentGroups_ = on;
    SceneManager::Instance().Invalidate();
}

float CanvasGroup::AlphaOf(const SceneObject* o) {
    float a = 1;
    for (; o; o = o->parent()) {
        if (CanvasGroup* g = o->GetComponent<CanvasGroup>(); g && g->enabled()) {
            a *= g->alpha_;
            if (g->ignoreParentGroups_) break;
        }
    }
    return a;
}

bool CanvasGroup::BlocksRaycastsAt(const SceneObject* o) {
    for (; o; o = o->parent())
        if (CanvasGroup* g = o->GetComponent<CanvasGroup>(); g && g->enabled()) {
            if (!g->blocksRaycasts_) return false;
            if (g->ignoreParentGroups_) break;
        }
    return true;
}

bool CanvasGroup::InteractableAt(const SceneObject* object) {
    // Buttons ask every frame. A group's flags, its enabling and the
    // objects' parents change only with the tree's change count, so an
    // answer holds until that grows (objects are destroyed only with it
    // too, so a remembered address is never a new object's).
    static std::unordered_map<const SceneObject*, bool> answers;
    static unsigned long long answeredAt = 0;
    const unsigned long long tree = SceneManager::Instance().treeChangeCount();
    if (tree != answeredAt) {
        answers.clear();
        answeredAt = tree;
    }
    auto [it, fresh] = answers.try_emplace(object, true);
    if (!fresh) return it->second;
    for (const SceneObject* o = object; o; o = o->parent())
        if (CanvasGroup* g = o->GetComponent<CanvasGroup>(); g && g->enabled()) {
            if (!g->interactable_) {
                it->second = false;
                break;
            }
            if (g->ignoreParentGroups_) break;
        }
    return it->second;
}

} // namespace platform
