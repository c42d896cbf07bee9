#pragma once
// What the gallery and the music room have in common: a scrolling grid of
// entries on a screen whose root canvas group carries the alpha and the
// pointer blocking; the input flag, which switches the blocking with it;
// the opening sequence (fade in, pointer handlers, input on) and the
// closing one (fade out, then the end callback with a value); the scroll
// that keeps the cursor entry in view; and the background creation from a
// built-in template on a temporary loader object.
#include "platform/scene/Component.h"

#include <functional>
#include <string>

namespace platform {
class CanvasGroup;
class RectTransform;
class ScrollRect;
} // namespace platform

class PassListCtrl : public platform::Component {
public:
    using EndCallback = std::function<void(int)>;

    int Cursor() const { return cursor; }
    virtual void SetCursor(int v) = 0;
    bool IsEnabled() const { return isEnabled; }
    void SetIsEnabled(bool on);
    void BlocksRaycasts(bool on);
    virtual void SetEventTriggers() = 0;
    virtual void Cancel() = 0;
    void OnCancelClick();
    // Fades out like the closing and then reports v.
    void SuspendMenuSeq(int v);
    bool IsReady() const { return ready; }

    // Scroll view geometry: content height - view height (0 or less when
    // the content fits), the view height, and the vertical normalized
    // position (1 top, 0 bottom).
    float GetUnit() const;
    float ViewHeight() const;
    float ScrollPosition() const;
    void OnUpdateFixScroll(float value);
    void OnCompleteFixScroll();

    platform::WeakPtr<platform::SceneObject> scrollView;
    bool ready = false;
    int cursor = -1;
    bool isEnabled = false;
    EndCallback endCallback;

protected:
    // Hidden and without pointer blocking from the start.
    void Awake() override;
    platform::CanvasGroup* Group() const;
    platform::ScrollRect* Scroll() const;
    platform::RectTransform* Content() const;
    void SetContentHeight(float h);
    // Brings content y (0 at the top, negative downwards) into view when it
    // lies within margin of an edge or beyond: to offset below the top edge
    // or above the bottom one, by a tween at one scroll range per second
    // with input off until it ends.
    void CheckViewport(float y, float margin, float offset);
    void StartOpening();
    void StartClosing(int v);

    // Loads the template at path in the background on an object named
    // loaderName carrying a Loader; once loaded, instantiates it under
    // parent, hands the list to init and removes the loader; then calls
    // created with the list once it is built (with null when the template
    // gives no list).
    template <class Loader, class List>
    static void LoadInBackground(const char* path, const char* loaderName, platform::SceneObject* parent,
                                 std::function<void(List*)> init, std::function<void(List*)> created) {
        platform::SceneObject* o = platform::SceneObject::Create(loaderName);
        Loader* loader = o->AddComponent<Loader>();
        loader->StartRoutine(Load(
            o, path, parent, [init = std::move(init)](PassListCtrl* l) { init(static_cast<List*>(l)); },
            [created = std::move(created)](PassListCtrl* l) { created(static_cast<List*>(l)); },
            [](platform::SceneObject* root) -> PassListCtrl* { return root->GetComponent<List>(); }));
    }

private:
    static platform::Routine Load(platform::WeakPtr<platform::SceneObject> loader, std::string path, platform::WeakPtr<platform::SceneObject> parent,
                                  std::function<void(PassListCtrl*)> init, std::function<void(PassListCtrl*)> created,
                                  std::function<PassListCtrl*(platform::SceneObject*)> find);
    platform::Routine WaitReady(std::function<void(PassListCtrl*)> created);
};
