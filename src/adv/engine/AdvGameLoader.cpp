#include "adv/engine/AdvGameLoader.h"

#include "platform/scene/SceneObject.h"

namespace Adv {

void AdvGameLoader::Begin(platform::SceneObject* parent, AdvGame::EndCallback end, int title, int chapter,
                          AdvGame::OnLoadDelegate load) {
    parent_ = parent;
    hasParent_ = parent != nullptr;
    end_ = std::move(end);
    load_ = std::move(load);
    title_ = title;
    chapter_ = chapter;
    pending_ = true;
}

void AdvGameLoader::Update() {
    if (!pending_) return;
    pending_ = false;
    // The engine's screen template loads at once here; the frame of waiting
    // stays so callers see the same order as with a slow load.
    if (!hasParent_ || parent_.Get()) {
        platform::SceneObject* object = platform::SceneObject::Create("AdvGame", parent_.Get());
        AdvGame* game = object->AddComponent<AdvGame>();
        if (load_) load_(game);
        game->SetChapter(title_, chapter_);
        game->SetEndCallback(std::move(end_));
    }
    platform::SceneObject::Destroy(gameObject());
}

} // namespace Adv
