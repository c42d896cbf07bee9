/*
 * Creates the selection and notebook screens on request, most of them from a template loaded in
 * the background. Those Create methods pack their arguments into a closure, with objects held
 * weakly, and give it to StartLoad, which runs LoadScreen on a temporary object. When the load is
 * done the closure builds the screen, and the caller's callback receives it, or null on failure.
 * The notebook's frame and tabs take another path: their own Create functions return a pointer
 * directly. Install registers the basic template types and then makes this factory the one
 * ScreenFactory hands out.
 */
#include "adv/screens/select/SelectScreenFactory.h"

#include "adv/engine/AdvGame.h"
#include "adv/stage/screens_api/ItemCtrl.h"
#include "adv/stage/screens_api/MemoCharCtrl.h"
#include "adv/stage/screens_api/MemoDiagramCtrl.h"
#include "adv/stage/screens_api/MemoResearchCtrl.h"
#include "adv/stage/screens_api/MemoTabCtrl.h"
#include "adv/stage/screens_api/MemoTopCtrl.h"
#include "adv/engine/screens_api/SelectKind.h"
#include "adv/stage/screens_api/UseItemCtrl.h"
#include "adv/screens/item/ItemScreen.h"
#include "adv/screens/item/UseItemScreen.h"
#include "adv/screens/look/LookCtrl.h"
#include "adv/screens/map/MapCtrl.h"
#include "adv/screens/memo/MemoCharScreen.h"
#include "adv/screens/memo/MemoDiagramScreen.h"
#include "adv/screens/memo/MemoResearchScreen.h"
#include "adv/screens/memo/MemoScreens.h"
#include "adv/screens/memo/MemoTabScreen.h"
#include "adv/screens/memo/MemoTopScreen.h"
#include "adv/screens/select/CharCtrl.h"
#include "adv/screens/select/RootCommandCtrl.h"
#include "adv/screens/select/ScrollSelectCtrl.h"
#include "adv/screens/select/SelectCtrlLoader.h"
#include "adv/screens/touch/TouchCtrl.h"
#include "common/screen/ScreenTemplate.h"
#include "platform/core/Log.h"
#include "platform/resources/Resources.h"
#include "platform/scene/SceneObject.h"
#include "platform/template/Template.h"
#include "platform/template/TemplateRegistry.h"

#include <functional>
#include <memory>
#include <string>

namespace Adv {
namespace {

using Make = std::function<SelectCtrl*(platform::SceneObject* object)>;

// Loads the template in the background on a temporary object, instantiates
// it at the root on the first frame the load is done, hands the object to
// make (the screen's CreateI, which moves it under its parent) and removes
// the temporary object. A template that does not load, or an object make
// does not take, gives null and leaves nothing behind.
platform::Routine LoadScreen(platform::WeakPtr<platform::SceneObject> loader,
                             std::shared_ptr<platform::ResourceRequest<platform::Template>> req, std::string path,
                             Make make, OnCreateDelegate<SelectCtrl> cb) {
    // All parameters are taken by value, so they live in the routine's own frame during the wait.
    // References to StartLoad's locals would dangle by the time it resumes.
    co_await platform::WaitDone{req};
    platform::SceneObject* object = Common::ScreenTemplate::Make(req->asset(), nullptr);
    // make is called only with an object; a load that gave none goes straight to the failure
    // branch.
    SelectCtrl* screen = object ? make(object) : nullptr;
    if (!screen) {
        // An object that make refused belongs to nobody, so it is discarded here and does not stay
        // at the root.
        Common::ScreenTemplate::Discard(object, Common::ScreenTemplate::Cleanup::Deferred);
        ADV_LOG(Warn) << "selection: template " << path << " did not give a screen";
    }
    // The callback is called with null after a failure too, so the requester learns that no screen
    // is coming.
    if (cb) cb(screen);
    // The temporary object hosts this very routine, so destroying it has to be the last step. It
    // is held weakly because it may have gone during the wait or in the callback.
    if (loader) platform::SceneObject::DestroyImmediate(loader.Get());
}

// Returns at once; the screen arrives later through cb. loaderName only names the temporary
// object, while path selects the template and is copied into a string for the routine to use in
// its log message.
void StartLoad(const char* loaderName, const char* path, Make make, OnCreateDelegate<SelectCtrl> cb) {
    platform::SceneObject* loader = platform::SceneObject::Create(loaderName);
    auto* host = loader->AddComponent<SelectCtrlLoader>();
    auto req = platform::Resources::LoadAsync<platform::Template>(path);
    host->Run(LoadScreen(platform::WeakPtr<platform::SceneObject>(loader), req, path, std::move(make), std::move(cb)));
}

template <class Screen>
void NotAvailable(int k, const OnCreateDelegate<Screen>& cb) {
    ADV_LOG(Warn) << "selection: the screen of kind " << SelectKind::Name(k) << " is not available in this build";
    if (cb) cb(nullptr);
}

} // namespace

// Covers the loader component and the three list screens. The notebook's types are registered
// separately, by the Create methods that need them.
void SelectScreenFactory::RegisterTemplateTypes() {
    platform::TemplateRegistry::Register<SelectCtrlLoader>("SelectCtrlLoader");
    RootCommandCtrl::RegisterTemplateType();
    ScrollSelectCtrl::RegisterTemplateType();
    CharCtrl::RegisterTemplateType();
}

void SelectScreenFactory::Install() {
    // The types come first, so that no screen can be requested through the factory before its
    // template's components are known.
    RegisterTemplateTypes();
    // Ownership passes to ScreenFactory, so nothing here keeps or frees the factory.
    ScreenFactory::SetInstance(std::make_unique<SelectScreenFactory>());
}

// The engine argument is accepted but not used, since this screen's CreateI takes none.
void SelectScreenFactory::CreateSelectCtrl(int k, Parent* parent, float x, float y, bool centering, AdvGame*,
                                           OnCreateDelegate<SelectCtrl> cb) {
    // The load takes time and the parent may be destroyed meanwhile. The closure therefore holds
    // it weakly and asks for the pointer only when the template has arrived.
    platform::WeakPtr<platform::SceneObject> p(parent);
    StartLoad("SelectCtrlLoader", RootCommandCtrl::TEMPLATE_PATH,
              [p, k, x, y, centering](platform::SceneObject* o) -> SelectCtrl* {
                  return RootCommandCtrl::CreateI(o, k, p.Get(), x, y, centering);
              },
              std::move(cb));
}

void SelectScreenFactory::CreateScrollSelectCtrl(int k, Parent* parent, float x, float y, bool centering,
                                                 AdvGame* engine, OnCreateDelegate<SelectCtrl> cb) {
    platform::WeakPtr<platform::SceneObject> p(parent);
    // This screen needs the engine as well, which is held weakly for the same reason as the
    // parent: CreateI gets whatever is still alive after the load, so either pointer may be null
    // by then.
    platform::WeakPtr<AdvGame> e(engine);
    StartLoad("SelectCtrlLoader", ScrollSelectCtrl::TEMPLATE_PATH,
              [p, e, k, x, y, centering](platform::SceneObject* o) -> SelectCtrl* {
                  return ScrollSelectCtrl::CreateI(o, k, p.Get(), x, y, centering, e.Get());
              },
              std::move(cb));
}

// Needs only the kind and the parent, so nothing else has to survive the load.
void SelectScreenFactory::CreateCharCtrl(int k, Parent* parent, OnCreateDelegate<SelectCtrl> cb) {
    platform::WeakPtr<platform::SceneObject> p(parent);
    StartLoad("CharCtrlLoader", CharCtrl::TEMPLATE_PATH,
              [p, k](platform::SceneObject* o) -> SelectCtrl* { return CharCtrl::CreateI(o, k, p.Get()); },
              std::move(cb));
}

void SelectScreenFactory::CreateItemCtrl(int k, Parent* parent, AdvGame* engine, MemoTopCtrl* top,
                                         OnCreateDelegate<ItemCtrl> cb) {
    platform::WeakPtr<platform::SceneObject> p(parent);
    platform::WeakPtr<AdvGame> e(engine);
    // The notebook frame may be closed while the page is loading, so it too is held weakly.
    platform::WeakPtr<MemoTopCtrl> t(top);
    // LoadScreen deals in plain SelectCtrl pointers, so the caller's callback is wrapped in one
    // that casts to the page's interface. dynamic_cast turns null into null, so a failed load
    // still reaches the caller as null.
    StartLoad("ItemCtrlLoader", ItemScreen::TEMPLATE_PATH,
              [p, e, t, k](platform::SceneObject* o) -> SelectCtrl* {
                  return ItemScreen::CreateI(o, k, p.Get(), e.Get(), t.Get());
              },
              [cb = std::move(cb)](SelectCtrl* s) {
                  if (cb) cb(dynamic_cast<ItemCtrl*>(s));
              });
}
// Follows the scroll list's pattern. The callback already takes a SelectCtrl, so it is passed on
// without a wrapper.
void SelectScreenFactory::CreateLookCtrl(int k, Parent* parent, AdvGame* engine, OnCreateDelegate<SelectCtrl> cb) {
    platform::WeakPtr<platform::SceneObject> p(parent);
    platform::WeakPtr<AdvGame> e(engine);
    StartLoad("LookCtrlLoader", LookCtrl::TEMPLATE_PATH,
              [p, e, k](platform::SceneObject* o) -> SelectCtrl* { return LookCtrl::CreateI(o, k, p.Get(), e.Get()); },
              std::move(cb));
}
// The engine goes to CreateI after the load and is not touched before it.
void SelectScreenFactory::CreateMapCtrl(int k, Parent* parent, AdvGame* engine, OnCreateDelegate<SelectCtrl> cb) {
    platform::WeakPtr<platform::SceneObject> p(parent);
    platform::WeakPtr<AdvGame> e(engine);
    StartLoad("MapCtrlLoader", MapCtrl::TEMPLATE_PATH,
              [p, e, k](platform::SceneObject* o) -> SelectCtrl* { return MapCtrl::CreateI(o, k, p.Get(), e.Get()); },
              std::move(cb));
}
// Parent and engine are resolved inside the closure, so what CreateI receives reflects the moment
// the load ends and not the moment of the request.
void SelectScreenFactory::CreateTouchCtrl(int k, Parent* parent, AdvGame* engine, OnCreateDelegate<SelectCtrl> cb) {
    platform::WeakPtr<platform::SceneObject> p(parent);
    platform::WeakPtr<AdvGame> e(engine);
    StartLoad("TouchCtrlLoader", TouchCtrl::TEMPLATE_PATH,
              [p, e, k](platform::SceneObject* o) -> SelectCtrl* { return TouchCtrl::CreateI(o, k, p.Get(), e.Get()); },
              std::move(cb));
}
void SelectScreenFactory::CreateUseItemCtrl(int k, Parent* parent, ItemCtrl* itemCtrl, OnCreateDelegate<UseItemCtrl> cb) {
    platform::WeakPtr<platform::SceneObject> p(parent);
    // The item page that asked for this screen may close before the load ends, so CreateI can be
    // given a null page.
    platform::WeakPtr<ItemCtrl> page(itemCtrl);
    // The template path comes from a function call made at each request, where the other screens
    // name a constant.
    StartLoad("UseItemCtrlLoader", UseItemScreen::TemplatePath(),
              [p, page, k](platform::SceneObject* o) -> SelectCtrl* {
                  return UseItemScreen::CreateI(o, k, p.Get(), page.Get());
              },
              [cb = std::move(cb)](SelectCtrl* s) {
                  if (cb) cb(dynamic_cast<UseItemCtrl*>(s));
              });
}
MemoTopCtrl* SelectScreenFactory::CreateMemoTopCtrl(Parent* parent, AdvGame* engine, OnCreateDelegate<MemoTopCtrl> cb) {
    // The notebook's types are registered by whoever makes its first part,
    // so a program that installs only this factory still gets a frame.
    MemoScreens::RegisterTemplateTypes();
    // This does not go through StartLoad: the frame's pointer goes back to the caller directly,
    // and cb is handed on to the frame's own Create.
    return MemoTopScreen::Create(parent, engine, std::move(cb));
}
MemoTabCtrl* SelectScreenFactory::CreateMemoTabCtrl(int k, Parent* parent, MemoTopCtrl* top,
                                                    OnCreateDelegate<MemoTabCtrl> cb) {
    // Repeated here because tabs may be requested without CreateMemoTopCtrl having run in this
    // factory. All five notebook methods make this call, so the registration has to tolerate being
    // run many times.
    MemoScreens::RegisterTemplateTypes();
    return MemoTabScreen::Create(k, parent, top, std::move(cb));
}

void SelectScreenFactory::CreateMemoCharCtrl(int k, Parent* parent, AdvGame* engine, MemoTopCtrl* top,
                                             OnCreateDelegate<MemoCharCtrl> cb) {
    // Done before the load starts, so the types are known by the time LoadScreen instantiates the
    // template.
    MemoScreens::RegisterTemplateTypes();
    platform::WeakPtr<platform::SceneObject> p(parent);
    platform::WeakPtr<AdvGame> e(engine);
    platform::WeakPtr<MemoTopCtrl> t(top);
    // The closure and the callback wrapper are separate: the first builds the screen, the second
    // only casts the pointer and reports it, and it runs even when the first gave null.
    StartLoad("MemoCharCtrlLoader", MemoCharScreen::TEMPLATE_PATH,
              [p, e, t, k](platform::SceneObject* o) -> SelectCtrl* {
                  return MemoCharScreen::CreateI(o, k, p.Get(), e.Get(), t.Get());
              },
              [cb = std::move(cb)](SelectCtrl* s) {
                  if (cb) cb(dynamic_cast<MemoCharCtrl*>(s));
              });
}

void SelectScreenFactory::CreateMemoResearchCtrl(int k, Parent* parent, AdvGame* engine, MemoTopCtrl* top,
                                                 OnCreateDelegate<MemoResearchCtrl> cb) {
    // Needed even if another notebook page was made before, since no method here relies on the
    // order in which pages are requested.
    MemoScreens::RegisterTemplateTypes();
    platform::WeakPtr<platform::SceneObject> p(parent);
    platform::WeakPtr<AdvGame> e(engine);
    // Kind k is copied into the closure, while the parent, engine and frame are weak; any of these
    // three may be gone when CreateI is called.
    platform::WeakPtr<MemoTopCtrl> t(top);
    StartLoad("MemoResearchCtrlLoader", MemoResearchScreen::TEMPLATE_PATH,
              [p, e, t, k](platform::SceneObject* o) -> SelectCtrl* {
                  return MemoResearchScreen::CreateI(o, k, p.Get(), e.Get(), t.Get());
              },
              [cb = std::move(cb)](SelectCtrl* s) {
                  if (cb) cb(dynamic_cast<MemoResearchCtrl*>(s));
              });
}

void SelectScreenFactory::CreateMemoDiagramCtrl(int k, Parent* parent, AdvGame* engine, MemoTopCtrl* top,
                                                OnCreateDelegate<MemoDiagramCtrl> cb) {
    // As with the other pages, registration comes ahead of StartLoad, which does not register
    // anything itself.
    MemoScreens::RegisterTemplateTypes();
    platform::WeakPtr<platform::SceneObject> p(parent);
    platform::WeakPtr<AdvGame> e(engine);
    platform::WeakPtr<MemoTopCtrl> t(top);
    // A screen that does not implement MemoDiagramCtrl would reach the caller as null through the
    // cast, just like a failed load.
    StartLoad("MemoDiagramCtrlLoader", MemoDiagramScreen::TEMPLATE_PATH,
              [p, e, t, k](platform::SceneObject* o) -> SelectCtrl* {
                  return MemoDiagramScreen::CreateI(o, k, p.Get(), e.Get(), t.Get());
              },
              [cb = std::move(cb)](SelectCtrl* s) {
                  if (cb) cb(dynamic_cast<MemoDiagramCtrl*>(s));
              });
}

} // namespace Adv
