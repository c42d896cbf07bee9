#pragma once
// What the gallery and the music room have in common beyond the bonus
// area's screens: a scrolling grid of entries, the scroll that keeps the
// cursor entry in view, and the background creation from a built-in
// template on a temporary loader object.
#include "common/screen/ListView.h"
#include "common/screen/ScreenTemplate.h"
#include "frontend/pass/PassScreen.h"

#include <functional>
#include <string>

class PassListCtrl : public PassScreen, public Common::ListView {
public:
    PassListCtrl() : Common::ListView(Common::ListScroller::Axis::Vertical) {}

    // Fades out like the closing and then reports v.
    void SuspendMenuSeq(int v);
    bool IsReady() const { return ready; }

    // The view's height; the list view's position is 1 at the top, 0 at
    // the bottom.
    float ViewHeight() const { return ViewSize(); }
    void OnUpdateFixScroll(float value);
    void OnCompleteFixScroll();

    bool ready = false;

protected:
    // Hidden and without pointer blocking from the start.
    void Awake() override;
    void SetContentHeight(float h) { SetContentSize(h); }
    // Brings content y (0 at the top, negative downwards) into view when it
    // lies within margin of an edge or beyond: to offset below the top edge
    // or above the bottom one, by a tween at one scroll range per second
    // with input off until it ends.
    void CheckViewport(float y, float margin, float offset);

    // Loads the template at path in the background on an object named
    // loaderName carrying a Loader; once loaded, instantiates it under
    // parent, hands the list to init and removes the loader; then calls
    // created with the list once it is built (with null when the template
    // gives no list).
    template <class Loader, class List>
    static void LoadInBackground(const char* path, const char* loaderName, platform::SceneObject* parent,
                                 std::function<void(List*)> init, std::function<void(List*)> created) {
        Common::ScreenTemplate::InstantiateInBackground<List, Loader>(
            path, loaderName, parent,
            [path = std::string(path), init = std::move(init), created = std::move(created)](List* list) {
                if (!list) {
                    ReportMissing(path);
                    if (created) created(nullptr);
                    return;
                }
                if (init) init(list);
                list->StartRoutine(list->WaitReady([created](PassListCtrl* l) {
                    if (created) created(static_cast<List*>(l));
                }));
            });
    }

private:
    static void ReportMissing(const std::string& path);
    platform::Routine WaitReady(std::function<void(PassListCtrl*)> created);
};
