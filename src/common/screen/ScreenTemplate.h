#pragma once
// Making a screen from its template: the template is loaded, instantiated
// under a parent, and the screen's component looked up in what it made.
// When the template is missing or holds no such component, whatever was
// made is destroyed again, so a broken template leaves nothing behind; the
// caller says in the log what it could not build.
//
//   KBCtrl* kb = Common::ScreenTemplate::Instantiate<KBCtrl>(TEMPLATE_PATH, parent);
//   if (!kb) { ADV_LOG(Warn) << "..."; return nullptr; }
#include "platform/resources/Resources.h"
#include "platform/scene/Routine.h"
#include "platform/scene/SceneObject.h"
#include "platform/template/Template.h"

#include <functional>
#include <memory>
#include <string>

namespace Common {

class ScreenTemplate {
public:
    // Where the component is looked for: on the root the template made, or
    // anywhere in its tree, inactive objects included.
    enum class Find { Root, Tree };
    // How a tree without the component goes: at the end of the frame, or
    // at once (for callers that look the object up again in the same frame).
    enum class Cleanup { Deferred, Immediate };

    // The root of a new instance of the template at path under parent, or
    // null when there is no such template.
    static platform::SceneObject* Make(const std::string& path, platform::SceneObject* parent);
    static platform::SceneObject* Make(const std::shared_ptr<platform::Template>& t, platform::SceneObject* parent);
    static void Discard(platform::SceneObject* root, Cleanup cleanup);

    // A screen's object made earlier (a background load makes it at the
    // root) moved under parent: its component T on the object's root, or
    // null when there is no object or no such component; the object then
    // stays where it is, for the caller to discard.
    template <class T>
    static T* Adopt(platform::SceneObject* object, platform::SceneObject* parent) {
        T* c = object ? object->GetComponent<T>() : nullptr;
        if (c && parent) object->SetParent(parent);
        return c;
    }

    template <class T>
    static T* Instantiate(const std::string& path, platform::SceneObject* parent, Find find = Find::Root,
                          Cleanup cleanup = Cleanup::Deferred) {
        return Take<T>(Make(path, parent), find, cleanup);
    }
    // From a template already loaded (an asynchronous load's result).
    template <class T>
    static T* Instantiate(const std::shared_ptr<platform::Template>& t, platform::SceneObject* parent,
                          Find find = Find::Root, Cleanup cleanup = Cleanup::Deferred) {
        return Take<T>(Make(t, parent), find, cleanup);
    }

    // The same with the template loaded in the background: the load runs on
    // a new object named loaderName that carries a Loader component and
    // goes once the template is in; made then receives the component, or
    // null when it could not be built. A parent that went meanwhile leaves
    // the screen at the root.
    template <class T, class Loader>
    static void InstantiateInBackground(const std::string& path, const char* loaderName, platform::SceneObject* parent,
                                        std::function<void(T*)> made, Find find = Find::Root) {
        platform::SceneObject* host = platform::SceneObject::Create(loaderName);
        host->AddComponent<Loader>()->StartRoutine(LoadThenTake<T>(path, host, parent, std::move(made), find));
    }

private:
    template <class T>
    static platform::Routine LoadThenTake(std::string path, platform::WeakPtr<platform::SceneObject> host,
                                          platform::WeakPtr<platform::SceneObject> parent,
                                          std::function<void(T*)> made, Find find) {
        auto request = platform::Resources::LoadAsync<platform::Template>(path);
        co_await platform::WaitDone{request};
        T* c = Take<T>(Make(request->asset(), parent.Get()), find, Cleanup::Deferred);
        if (platform::SceneObject* h = host.Get()) platform::SceneObject::Destroy(h);
        if (made) made(c);
    }

    template <class T>
    static T* Take(platform::SceneObject* root, Find find, Cleanup cleanup) {
        if (!root) return nullptr;
        T* c = find == Find::Root ? root->GetComponent<T>() : root->GetComponentInChildren<T>(true);
        if (!c) Discard(root, cleanup);
        return c;
    }
};

} // namespace Common
