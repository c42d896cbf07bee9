#include "adv/engine/AdvGameLoader.h"

#include "platform/core/Log.h"
#include "platform/scene/SceneObject.h"
#include "platform/template/Template.h"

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

AdvGame* AdvGameLoader::FromTemplate(platform::SceneObject* parent) {
    auto t = platform::Template::Load(TEMPLATE_PATH);
    platform::SceneObject* root = t ? t->Instantiate(parent) : nullptr;
    AdvGame* game = root ? root->GetComponentInChildren<AdvGame>(true) : nullptr;
    if (!game) {
        // Without the stage's template types (engine-only runs and tests)
        // the engine stands alone and looks for a stage in the scene.
        ADV_LOG(Debug) << "engine: template " << TEMPLATE_PATH << " gave no AdvGame; the engine is made alone";
        if (root) platform::SceneObject::DestroyImmediate(root);
    }
    return game;
}

void AdvGameLoader::Update() {
    if (!pending_) return;
    pending_ = false;
    // The engine's screen template loads at once here; the frame of waiting
    // stays so callers see the same order as with a slow load.
    if (!hasParent_ || parent_.Get()) {
        AdvGame* game = FromTemplate(parent_.Get());
        if (!game) game = platform::SceneObject::Create("AdvGame", parent_.Get())->AddComponent<AdvGame>();
        if (load_) load_(game);
        game->SetChapter(title_, chapter_);
        game->SetEndCallback(std::move(end_));
    }
    platform::SceneObject::Destroy(gameObject());
}

} // namespace Adv
