/*
 * Builds the settings dialog in a coroutine: it waits for the template, then instantiates it,
 * wires up the close report, sets it up and starts the fade, and finally destroys its own host
 * object on success and failure alike.
 */
#include "adv/screens/config/ConfigWindowLoader.h"

#include "platform/core/Log.h"
#include "platform/resources/Resources.h"
#include "platform/scene/SceneObject.h"
#include "platform/template/Template.h"

// The strings and callbacks are taken by value because the coroutine outlives the call that
// started it.
platform::Routine ConfigWindowLoader::Load(std::string path, ConfigWindow::OnCloseDelegate onClose,
                                           ConfigWindow::OnLoadDelegate onLoad) {
    auto request = platform::Resources::LoadAsync<platform::Template>(path);
    co_await platform::WaitDone{request};
    std::shared_ptr<platform::Template> t = request->asset();
    platform::SceneObject* root = t ? t->Instantiate(nullptr) : nullptr;
    ConfigWindow* window = root ? root->GetComponentInChildren<ConfigWindow>(true) : nullptr;
    if (!window) {
        ADV_LOG(Warn) << "settings: template " << path << " could not be built";
        // A template can instantiate and still hold no ConfigWindow; its objects would otherwise
        // stay in the scene.
        if (root) platform::SceneObject::Destroy(root);
        // The caller is told in both ways, so that nobody waits for a dialog
        // that never comes.
        if (onLoad) onLoad(nullptr);
        if (onClose) onClose(0);
        platform::SceneObject::Destroy(gameObject());
        co_return;
    }
    // Must happen before the dialog opens, since closing reports through _callback.
    window->_callback = std::move(onClose);
    window->Setup();
    window->OpenWithFade();
    if (onLoad) onLoad(window);
    platform::SceneObject::Destroy(gameObject());
}
