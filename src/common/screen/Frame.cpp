/*
 * Builds the side bars and the top and bottom bars, and switches them by opposite results of one
 * wide test, so a given size asks for one pair only. The base watcher calls each Apply at start
 * and after a size change; both go through the same helper to switch their bars.
 */
#include "common/screen/Frame.h"

#include "common/screen/FrameUD.h"
#include "platform/core/Log.h"
#include "platform/resources/Resources.h"
#include "platform/scene/SceneObject.h"
#include "platform/template/Template.h"
#include "platform/ui/Image.h"

namespace Common {

namespace {

template <class Bars>
Bars* Build(const char* path, const char* name) {
    auto t = platform::Resources::Load<platform::Template>(path);
    platform::SceneObject* root = t ? t->Instantiate(nullptr) : nullptr;
    if (!root) {
        ADV_LOG(Warn) << "letter-box bars: template " << path << " is missing";
        return nullptr;
    }
    // The object is renamed before the component lookup, so it carries the expected name even when
    // the lookup finds nothing.
    root->SetName(name);
    Bars* bars = root->GetComponentInChildren<Bars>(true);
    if (!bars) ADV_LOG(Warn) << "letter-box bars: template " << path << " has no " << name << " component";
    return bars;
}

// Switches the image's whole object rather than the image alone, so its children go with it. A
// reference that is unset or whose image has gone is skipped.
void Show(const platform::WeakPtr<platform::Image>& image, bool shown) {
    if (platform::Image* i = image.Get()) i->gameObject()->SetActive(shown);
}

} // namespace

Frame* Frame::Create() { return Build<Frame>(TEMPLATE_PATH, "Frame"); }

void Frame::Apply(int width, int height) {
    const bool wide = IsWide(width, height);
    Show(Left, wide);
    Show(Right, wide);
}

// Passes both references through the clone map, so that a copied component can point at the bars
// of its own copy.
void Frame::RemapReferences(const platform::CloneMap& map) {
    Left = map.Remap(Left);
    Right = map.Remap(Right);
}

FrameUD* FrameUD::Create() { return Build<FrameUD>(TEMPLATE_PATH, "FrameUD"); }

void FrameUD::Apply(int width, int height) {
    const bool tall = !IsWide(width, height);
    Show(Up, tall);
    Show(Down, tall);
}

void FrameUD::RemapReferences(const platform::CloneMap& map) {
    Up = map.Remap(Up);
    Down = map.Remap(Down);
}

} // namespace Common
