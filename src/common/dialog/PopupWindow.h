#pragma once
// The base of every dialog: a component on the root of the dialog's screen
// template, whose child "Background" holds the visible frame and the
// dialog's contents.
//
// A dialog goes created -> opening -> active -> closing -> deleted. It
// accepts clicks and the back button only while active: from the end of
// its open animation (Opened) to the start of its close. Delete hides the
// dialog, reports through the close callback and destroys it; a dialog
// reports once.
//
//   Common::PopupWindow::Create2(Common::PopupWindow::PREFAB_PATH,
//       [](platform::SceneObject* button) { ... },   // null: the back button
//       [](Common::PopupWindow* w) { ... });         // once it exists
//
// Subclasses keep their own typed close callback and result and call it
// from their Delete before the base Delete; their own Update replaces the
// base's back-button step. A subclass that creates itself in the background
// uses LoadInBackground with its own loader component.
#include "common/dialog/PopupWindowLoader.h"
#include "platform/core/Math.h"
#include "platform/scene/Component.h"
#include "platform/scene/Object.h"
#include "platform/template/TemplateRegistry.h"

#include <functional>
#include <memory>
#include <string>

namespace platform {
class CanvasGroup;
class Image;
class PropertyReader;
} // namespace platform

namespace Common {

class PopupWindow : public platform::Component {
public:
    static constexpr const char* PREFAB_PATH = "Prefabs/Common/Views/PopupWindow";
    static constexpr const char* BACKGROUND = "Background";
    // The standard scale pop.
    static constexpr float OPEN_TIME = 0.3f;
    // Slides in and out.
    static constexpr float MOVE_TIME = 0.5f;
    // Alpha per second of the fades.
    static constexpr float FADE_SPEED = 6.0f;

    using OnClickDelegate = std::function<void(platform::SceneObject*)>;
    using OnLoadDelegate = std::function<void(PopupWindow*)>;
    enum class MoveType { Up = 0, Down = 1, Left = 2, Right = 3 };

    const char* TypeName() const override { return "PopupWindow"; }

    // Loads the template at once and returns its dialog (null, logged, when
    // the template or its dialog component is missing).
    static PopupWindow* Create(const std::string& templatePath);
    // Background creation: the dialog gets the click callback, opens, and
    // onLoad receives it. Returns at once.
    static void Create2(const std::string& templatePath, OnClickDelegate onClick, OnLoadDelegate onLoad);
    static void Show(OnClickDelegate onClick, OnLoadDelegate onLoad) {
        Create2(PREFAB_PATH, std::move(onClick), std::move(onLoad));
    }

    // The standard open: "Background" scales from 0 to 1 in 0.3 s
    // (easeInCubic), with the open sound. Without "Background" nothing
    // happens and the dialog never becomes active.
    void Open();
    virtual void OnOpenAnim() {}
    virtual void OpenWithMove(MoveType type);
    virtual void OpenWithFade();
    // The standard close: the frame scales back to 0, with the close sound
    // at its start; Delete at the end.
    virtual void Close();
    virtual void CloseWithMove(MoveType type);
    virtual void CloseWithFade();
    // The end of every open animation.
    virtual void Opened();
    // The end of every close.
    virtual void Delete();

    // For buttons bound in a template: the button closes the dialog and is
    // reported as target.
    void OnButtonClickBase(platform::SceneObject* button);
    void SetOnOpenSE(int n) { _onOpenSENo = n; }
    void SetOnCloseSE(int n) { _onCloseSENo = n; }

    bool IsActive() const { return _isActive; }
    // The base dialog and the loader, for templates.
    static void RegisterTemplateTypes();
    // A dialog type for templates: the base's properties ("onOpenSENo",
    // "onCloseSENo"), then the type's own; and the handler
    // "OnButtonClickBase" whose argument is the button's path from the root.
    template <class T>
    static void RegisterDialogType(const std::string& name,
                                   std::function<void(T&, const platform::PropertyReader&)> read = nullptr);

    OnClickDelegate _callback;
    platform::WeakPtr<platform::SceneObject> target;
    platform::WeakPtr<platform::Image> _backgroundImage;
    bool _isActive = false;
    int _onOpenSENo = 0;
    int _onCloseSENo = 0;

protected:
    // The creation hook; subclasses call it first from their own Awake.
    void Awake() override;
    // The back-button step.
    void Update() override;

    // The back button closes with no target.
    void BackButtonStep();
    platform::SceneObject* FindBackground() const;
    platform::CanvasGroup* TakeCanvasGroup();

    // The immediate form of a subclass's Show: the template built at once,
    // the dialog at scale 1 in the middle of the screen (the layout's
    // origin), not yet open. Null (logged) when the template or a dialog of
    // type W is missing.
    template <class W>
    static W* CreateAtCentre(const std::string& templatePath) {
        W* w = dynamic_cast<W*>(Create(templatePath));
        if (w) w->PlaceAtCentre();
        return w;
    }
    void PlaceAtCentre();
    // The immediate Show of a dialog with a close callback of its own: W
    // at the centre, given callback and opened. Without the dialog, the
    // callback comes at once (so the caller goes on) and the answer is null.
    template <class W, class Callback>
    static W* OpenAtCentre(const std::string& templatePath, Callback callback) {
        W* w = CreateAtCentre<W>(templatePath);
        if (!w) {
            if (callback) callback();
            return nullptr;
        }
        w->_callback = std::move(callback);
        w->Open();
        return w;
    }

    // Loads templatePath in the background on a temporary object "Loader"
    // carrying a Loader component, instantiates it in the current scene and
    // hands the new root's dialog to ready (null, logged, when the template
    // or a dialog of type W is missing), then removes the loader.
    template <class W, class Loader = PopupWindowLoader>
    static void LoadInBackground(const std::string& templatePath, std::function<void(W*)> ready);

private:
    static void StartLoader(const std::string& templatePath, std::unique_ptr<PopupWindowLoader> loader,
                            std::function<void(platform::SceneObject*)> built);
    static PopupWindow* FindWindow(platform::SceneObject* root);
    // Logs a template without a dialog of the wanted type and removes what
    // was built of it.
    static void DropBuilt(const std::string& templatePath, platform::SceneObject* root);
    platform::Routine FadeIn();
    platform::Routine FadeOut();
    // Slides: the offset of the frame's anchored position for a move type.
    static platform::Vec2 MoveOffset(MoveType type, bool closing);

    static void ReadBase(PopupWindow& w, const platform::PropertyReader& p);
    static void RegisterClickBase(const std::string& name);

    bool deleted_ = false;
};

template <class T>
void PopupWindow::RegisterDialogType(const std::string& name,
                                     std::function<void(T&, const platform::PropertyReader&)> read) {
    platform::TemplateRegistry::Register<T>(name, [read = std::move(read)](T& w, const platform::PropertyReader& p) {
        ReadBase(w, p);
        if (read) read(w, p);
    });
    RegisterClickBase(name);
}

template <class W, class Loader>
void PopupWindow::LoadInBackground(const std::string& templatePath, std::function<void(W*)> ready) {
    StartLoader(templatePath, std::make_unique<Loader>(),
                [templatePath, ready = std::move(ready)](platform::SceneObject* root) {
                    W* w = nullptr;
                    if (root) w = dynamic_cast<W*>(FindWindow(root));
                    if (root && !w) DropBuilt(templatePath, root);
                    if (ready) ready(w);
                });
}

} // namespace Common
