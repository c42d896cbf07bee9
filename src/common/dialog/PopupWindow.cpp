/*
 * Builds popup dialogs from templates, then animates them open and closed. Create builds at once
 * and StartLoader in the background; opening by scale, move or fade leads to Opened, which sets
 * _isActive and so admits input. Closing clears that flag first, runs its animation and leads to
 * Delete, which reports to the callback and destroys the object. Scaling and moving act on the
 * background child, fading on a CanvasGroup of the dialog itself.
 */
#include "common/dialog/PopupWindow.h"

#include "common/input/Pad.h"
#include "common/screen/CanvasScalerAdjust.h"
#include "common/screen/ScreenTemplate.h"
#include "common/sound/SoundSystemManager.h"
#include "platform/core/Log.h"
#include "platform/resources/Resources.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/Time.h"
#include "platform/template/Template.h"
#include "platform/template/PropertyReader.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiMethods.h"

namespace Common {

namespace {

// A sound number of 0 means silence.
void PlaySE(int n) {
    if (n != 0) SoundSystemManager::instance().PlaySE(n);
}

} // namespace

// ---- creation

PopupWindow* PopupWindow::FindWindow(platform::SceneObject* root) {
    return root ? root->GetComponentInChildren<PopupWindow>(true) : nullptr;
}

void PopupWindow::DropBuilt(const std::string& templatePath, platform::SceneObject* root) {
    ADV_LOG(Warn) << "dialog: template " << templatePath << " has no dialog of the wanted kind";
    ScreenTemplate::Discard(root, ScreenTemplate::Cleanup::Deferred);
}

// The dialog comes back built but not opened; the caller sets it up and then calls one of the
// opening methods. The result is null when the template is missing or holds no dialog.
PopupWindow* PopupWindow::Create(const std::string& templatePath) {
    platform::SceneObject* root = ScreenTemplate::Make(templatePath, nullptr);
    if (!root) {
        ADV_LOG(Warn) << "dialog: template " << templatePath << " is missing";
        return nullptr;
    }
    PopupWindow* w = FindWindow(root);
    if (!w) DropBuilt(templatePath, root);
    return w;
}

void PopupWindow::PlaceAtCentre() {
    gameObject()->SetLocalScale({1, 1, 1});
    gameObject()->SetLocalPosition({0, 0, 0});
}

// Waits for the template over several frames, using a temporary object to carry the routine. The
// built callback receives the new root, or null if none could be made, so it has to check.
void PopupWindow::StartLoader(const std::string& templatePath, std::unique_ptr<PopupWindowLoader> loader,
                              std::function<void(platform::SceneObject*)> built) {
    auto req = platform::Resources::LoadAsync<platform::Template>(templatePath);
    platform::SceneObject* host = platform::SceneObject::Create("Loader");
    auto* l = static_cast<PopupWindowLoader*>(host->AddComponent(std::move(loader)));
    platform::WeakPtr<platform::SceneObject> hostRef(host);
    // The lambda captures nothing and takes its state as parameters. A coroutine copies its
    // parameters into its own frame, whereas captures would live in the lambda object, which is
    // gone when StartLoader returns while the routine still waits.
    auto routine = [](std::shared_ptr<platform::ResourceRequest<platform::Template>> request, std::string path,
                      platform::WeakPtr<platform::SceneObject> self,
                      std::function<void(platform::SceneObject*)> done) -> platform::Routine {
        while (!request->isDone()) co_await platform::NextFrame{};
        platform::SceneObject* root = ScreenTemplate::Make(request->asset(), nullptr);
        if (!root) ADV_LOG(Warn) << "dialog: template " << path << " is missing";
        // The loader goes before the callbacks run, so that a dialog
        // opening another dialog never sees it.
        if (platform::SceneObject* s = self.Get()) platform::SceneObject::Destroy(s);
        if (done) done(root);
    };
    l->Run(routine(std::move(req), templatePath, hostRef, std::move(built)));
}

void PopupWindow::Create2(const std::string& templatePath, OnClickDelegate onClick, OnLoadDelegate onLoad) {
    LoadInBackground<PopupWindow>(templatePath, [onClick = std::move(onClick), onLoad = std::move(onLoad)](PopupWindow* w) {
        // A failed build ends here, with neither onClick nor onLoad called.
        if (!w) return;
        w->_callback = onClick;
        w->Open();
        if (onLoad) onLoad(w);
    });
}

void PopupWindow::Awake() {
    platform::SceneObject* o = gameObject();
    // Applies to a dialog that is itself a canvas, and leaves an adjuster supplied by the template
    // alone.
    if (o->GetComponent<platform::Canvas>() && !o->GetComponent<CanvasScalerAdjust>())
        o->AddComponent<CanvasScalerAdjust>();
}

platform::SceneObject* PopupWindow::FindBackground() const { return gameObject()->FindChild(BACKGROUND); }

platform::CanvasGroup* PopupWindow::TakeCanvasGroup() {
    return gameObject()->GetOrAddComponent<platform::CanvasGroup>();
}

// ---- opening

void PopupWindow::Open() {
    platform::SceneObject* bg = FindBackground();
    if (!bg) {
        ADV_LOG(Warn) << "dialog " << gameObject()->name() << ": no \"" << BACKGROUND << "\" child; it stays closed";
        return;
    }
    bg->SetLocalScale({0, 0, 1});
    // Close takes the object to shrink from this handle; while it is empty, Close goes straight to
    // Delete without an animation.
    _backgroundImage = bg->GetComponent<platform::Image>();
    platform::TweenOptions o;
    o.time = OPEN_TIME;
    o.ease = platform::EaseType::EaseInCubic;
    o.callbackOwner = this;
    o.onUpdate = [this](float) { OnOpenAnim(); };
    // A virtual call, so a derived dialog can start its work when the animation ends, as
    // LoadingWindow does with its size check.
    o.onComplete = [this] { Opened(); };
    platform::Tween::ScaleTo(bg, {1, 1, 1}, o);
    PlaySE(_onOpenSENo);
}

// Up and Down use the same offset both ways: Up enters from y 1080 and leaves to y 1080. Left and
// Right keep one direction of travel instead: Left enters from x 1920 and leaves to x -1920.
platform::Vec2 PopupWindow::MoveOffset(MoveType type, bool closing) {
    const float w = 1920, h = 1080;
    switch (type) {
    case MoveType::Up: return {0, h};
    case MoveType::Down: return {0, -h};
    case MoveType::Left: return {closing ? -w : w, 0};
    case MoveType::Right: return {closing ? w : -w, 0};
    }
    return {0, 0};
}

void PopupWindow::OpenWithMove(MoveType type) {
    platform::SceneObject* bg = FindBackground();
    if (!bg) return;
    _backgroundImage = bg->GetComponent<platform::Image>();
    platform::RectTransform* rt = platform::RectTransform::Of(bg);
    if (!rt) return;
    // The tween wants a local position, but the offsets are anchored ones. Placing the child at
    // anchor zero and reading its local position converts the goal. If that reads y 20, Up starts
    // at anchored y 1080 and the tween ends at local y 20.
    rt->SetAnchoredPosition({0, 0});
    const platform::Vec3 home = bg->localPosition();
    rt->SetAnchoredPosition(MoveOffset(type, false));
    const bool vertical = type == MoveType::Up || type == MoveType::Down;
    platform::TweenOptions o;
    o.time = MOVE_TIME;
    o.ease = platform::EaseType::EaseInCubic;
    o.callbackOwner = this;
    o.onComplete = [this] { Opened(); };
    platform::Tween::MoveAxisTo(bg, vertical ? platform::TweenAxis::Y : platform::TweenAxis::X,
                                vertical ? home.y : home.x, o);
}

void PopupWindow::OpenWithFade() {
    if (platform::SceneObject* bg = FindBackground()) _backgroundImage = bg->GetComponent<platform::Image>();
    platform::CanvasGroup* g = TakeCanvasGroup();
    g->SetAlpha(0);
    // Set from the start, so the still transparent dialog already keeps the pointer from what lies
    // behind it.
    g->SetBlocksRaycasts(true);
    StartRoutine(FadeIn());
}

platform::Routine PopupWindow::FadeIn() {
    // The first frame only takes the group.
    co_await platform::NextFrame{};
    for (;;) {
        platform::CanvasGroup* g = TakeCanvasGroup();
        // The group's own alpha holds the progress, and a step past the end is cut to exactly 1:
        // 0.95 plus a step of 0.1 sets 1 and calls Opened.
        float a = g->alpha() + FADE_SPEED * platform::Time::deltaTime();
        if (a >= 1) {
            g->SetAlpha(1);
            g->SetBlocksRaycasts(true);
            Opened();
            co_return;
        }
        g->SetAlpha(a);
        co_await platform::NextFrame{};
    }
}

void PopupWindow::Opened() {
    // An override of Opened must call this one, or the dialog stays deaf to its buttons and the
    // back button.
    _isActive = true;
    // A play's log says which dialogs the player met.
    ADV_LOG(Debug) << "dialog " << gameObject()->name() << ": open";
}

// ---- closing

void PopupWindow::Close() {
    // Cleared before the animation starts, so that a press while the dialog shrinks does not begin
    // a second close.
    _isActive = false;
    platform::Image* img = _backgroundImage.Get();
    if (!img) {
        // Only a dialog that never opened gets here; it still reports.
        Delete();
        return;
    }
    platform::TweenOptions o;
    o.time = OPEN_TIME;
    o.ease = platform::EaseType::EaseInCubic;
    o.callbackOwner = this;
    o.onComplete = [this] { Delete(); };
    platform::Tween::ScaleTo(img->gameObject(), {0, 0, 1}, o);
    PlaySE(_onCloseSENo);
}

void PopupWindow::CloseWithMove(MoveType type) {
    _isActive = false;
    platform::SceneObject* bg = FindBackground();
    if (!bg) return;
    _backgroundImage = bg->GetComponent<platform::Image>();
    platform::RectTransform* rt = platform::RectTransform::Of(bg);
    if (!rt) return;
    // The reverse of OpenWithMove: the child is put at the far offset just to read that spot as a
    // local position, then returned to zero, where the movement starts.
    rt->SetAnchoredPosition(MoveOffset(type, true));
    const platform::Vec3 dest = bg->localPosition();
    rt->SetAnchoredPosition({0, 0});
    const bool vertical = type == MoveType::Up || type == MoveType::Down;
    platform::TweenOptions o;
    o.time = MOVE_TIME;
    o.ease = platform::EaseType::EaseInCubic;
    o.callbackOwner = this;
    o.onComplete = [this] { Delete(); };
    platform::Tween::MoveAxisTo(bg, vertical ? platform::TweenAxis::Y : platform::TweenAxis::X,
                                vertical ? dest.y : dest.x, o);
}

void PopupWindow::CloseWithFade() {
    _isActive = false;
    platform::CanvasGroup* g = TakeCanvasGroup();
    // The fade starts from full opacity, whichever way the dialog was opened.
    g->SetAlpha(1);
    g->SetBlocksRaycasts(true);
    StartRoutine(FadeOut());
}

platform::Routine PopupWindow::FadeOut() {
    co_await platform::NextFrame{};
    for (;;) {
        platform::CanvasGroup* g = TakeCanvasGroup();
        float a = g->alpha() - FADE_SPEED * platform::Time::deltaTime();
        if (a <= 0) {
            g->SetAlpha(0);
            // The pointer stays blocked throughout the fade and is released when the dialog is
            // fully transparent.
            g->SetBlocksRaycasts(false);
            Delete();
            // Delete has marked the object for destruction, so the routine must end here rather
            // than touch the group again.
            co_return;
        }
        g->SetAlpha(a);
        co_await platform::NextFrame{};
    }
}

void PopupWindow::Delete() {
    // A second close that slipped through (two closes started in one frame)
    // must not report again.
    if (deleted_) return;
    deleted_ = true;
    platform::SceneObject* o = gameObject();
    o->SetActive(false);
    // The callback comes before the destruction is marked, so that the
    // closing button (a child of the dialog) still reads as itself.
    if (_callback) {
        // Moved to a local first, so the member no longer owns the function while it runs.
        OnClickDelegate cb = std::move(_callback);
        // Passes the button that was pressed, or null after the back button.
        cb(target.Get());
    }
    // Marked now: every handle to the dialog reads null from here on, and
    // the memory goes in the frame's destroy sweep, after this call chain.
    platform::SceneObject::Destroy(o);
}

// ---- input

void PopupWindow::OnButtonClickBase(platform::SceneObject* button) {
    if (!_isActive) return;
    // Remembered here because the callback runs from Delete, after the closing animation, when the
    // click itself is long over.
    target = button;
    Close();
}

void PopupWindow::BackButtonStep() {
    if (_isActive && (Pad::Instance()->GetPadStatus().trigger & Pad::BUTTON_B)) {
        // Cleared so that the callback receives null and can tell the back button from a button of
        // the dialog.
        target = nullptr;
        Close();
    }
}

// An override of Update replaces this step as well: LoadingWindow goes without a back button, and
// NetworkErrorWindow turns it into a choice.
void PopupWindow::Update() { BackButtonStep(); }

// The present values serve as fallbacks, so a template without sound numbers keeps the defaults.
void PopupWindow::ReadBase(PopupWindow& w, const platform::PropertyReader& p) {
    w._onOpenSENo = p.Int("onOpenSENo", w._onOpenSENo);
    w._onCloseSENo = p.Int("onCloseSENo", w._onCloseSENo);
}

void PopupWindow::RegisterClickBase(const std::string& name) {
    // The argument names the pressed button, which is looked up from the dialog's own object and
    // becomes the callback's target.
    platform::UiMethods::Register<PopupWindow>(name, "OnButtonClickBase", [](PopupWindow& w, const std::string& arg) {
        w.OnButtonClickBase(w.gameObject()->Find(arg));
    });
}

void PopupWindow::RegisterTemplateTypes() {
    RegisterDialogType<PopupWindow>("PopupWindow");
    platform::TemplateRegistry::Register<PopupWindowLoader>("PopupWindowLoader");
}

} // namespace Common
