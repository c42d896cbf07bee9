/*
 * Lays out destination buttons over the layer pictures and keeps the marker of the current place
 * in step with the cursor. Setup has to come first: it loads the layers and gives them their
 * sizes, which SetItem reads to turn table coordinates into positions. SetItem grows itemList and
 * looks_ together, and SetLook relies on equal indices in both. SetCursor calls ActiveItem for one
 * entry and InactiveItem for the others; the entry at indexHere also drives the marker and its
 * shadow.
 */
#include "adv/screens/map/MapCtrl.h"

#include "adv/engine/AdvGame.h"
#include "adv/engine/tables/InfoList.h"
#include "common/resources/ManagedResources.h"
#include "platform/core/Log.h"
#include "platform/render/Sprite.h"
#include "platform/scene/SceneObject.h"
#include "platform/template/PropertyReader.h"
#include "platform/template/TemplateRegistry.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiAnimation.h"

#include <string>

namespace Adv {
namespace {

void SetAnchored(platform::SceneObject* o, platform::Vec2 p) {
    if (auto* rt = platform::RectTransform::Of(o)) rt->SetAnchoredPosition(p);
}

// Zero for an object without a RectTransform.
platform::Vec2 SizeOf(platform::SceneObject* o) {
    auto* rt = platform::RectTransform::Of(o);
    return rt ? rt->sizeDelta() : platform::Vec2{};
}

platform::Image* Picture(platform::SceneObject* o) { return o ? o->GetComponent<platform::Image>() : nullptr; }

// Stops a clip played on the object and puts the object back at its rest.
void StopAt(platform::SceneObject* o, bool rewind) {
    if (!o) return;
    if (auto* a = o->GetComponent<platform::UiAnimation>()) a->Stop();
    // Meant for holders whose rest is (0, 0). The shadow's position is its place on the map, so it
    // is stopped with rewind false.
    if (rewind) SetAnchored(o, {0, 0});
}

void Play(platform::SceneObject* o, const char* clip) {
    if (!o) return;
    // A clip already running is not started again, so a repeated ActiveItem on the same entry does
    // not make the motion jump.
    if (auto* a = o->GetComponent<platform::UiAnimation>(); a && !a->IsPlaying(clip)) a->Play(clip);
}

// A missing picture gives a warning and a null sprite, which the callers set like any other.
std::shared_ptr<platform::Sprite> LoadSprite(const std::string& path) {
    auto s = Common::ManagedResources::Load<platform::Sprite>(path);
    if (!s) ADV_LOG(Warn) << "map: picture " << path << " is missing";
    return s;
}

} // namespace

void MapCtrl::RegisterTemplateType() {
    platform::TemplateRegistry::Register<MapCtrl>("MapCtrl", [](MapCtrl& c, const platform::PropertyReader& p) {
        for (int i = 0; i < DEST_COUNT; ++i)
            p.ObjectRef("itemSelect" + std::to_string(i), c.itemSelect[static_cast<size_t>(i)]);
        p.ObjectRef("itemCurrent", c.itemCurrent);
        p.ObjectRef("file1", c.file1);
        p.ObjectRef("file2", c.file2);
        p.ObjectRef("file3", c.file3);
        p.ObjectRef("itemSelectHere", c.itemSelectHere);
        p.ObjectRef("shadowHere", c.shadowHere);
        p.ObjectRef("buttonM", c.buttonM);
        p.ObjectRef("markM", c.markM);
        p.ObjectRef("buttonBack", c.buttonBack);
        // These two images lend their sprites to destinations that have no picture of their own.
        p.ComponentRef("defaultPlate", c.defaultPlate);
        p.ComponentRef("defaultPlateOn", c.defaultPlateOn);
    });
}

MapCtrl* MapCtrl::CreateI(platform::SceneObject* object, int k, platform::SceneObject* parent, AdvGame* engine) {
    return Adopt<MapCtrl>(object, k, parent,
                          [engine](MapCtrl& screen) { screen.engine = platform::WeakPtr<AdvGame>(engine); });
}

// Any number but 2 and 3 means the first layer, the same rule SetItem follows for its offsets. The
// result can be null, so callers check it.
platform::SceneObject* MapCtrl::Layer(int k) const {
    return k == 3 ? file3.Get() : k == 2 ? file2.Get() : file1.Get();
}

void MapCtrl::Setup() {
    SetupItem(itemSelectHere.Get());
    SetupItem(buttonBack.Get());
    if (platform::SceneObject* s = shadowHere.Get()) s->SetActive(false);
    // 0 stands for not chosen yet, which SetItem tests.
    posNoHere = 0;
    indexHere = -1;
    for (int i = 0; i < DEST_COUNT; ++i) {
        itemSelectArray[static_cast<size_t>(i)] = itemSelect[static_cast<size_t>(i)].Get();
        SetupItem(itemSelectArray[static_cast<size_t>(i)]);
    }
    // Has to start empty with each new set of items, since SetLook finds an entry's look by its
    // index in itemList.
    looks_.clear();
    itemM.reset();
    cancelItem_.reset();
    itemCancel = -1;
    if (platform::SceneObject* m = buttonM.Get()) m->SetActive(false);

    const MapInfo& row = MapInfoList::Instance()->At(engine ? engine->MapNo() : 0);
    const std::string* files[3] = {&row.File1, &row.File2, &row.File3};
    const int xs[3] = {row.X1, row.X2, row.X3};
    const int ys[3] = {row.Y1, row.Y2, row.Y3};
    for (int k = 1; k <= 3; ++k) {
        platform::SceneObject* layer = Layer(k);
        if (!layer) continue;
        const std::string& file = *files[k - 1];
        // Hiding the layer also tells SetItem, through activeSelf, not to measure from it.
        if (file.empty()) {
            layer->SetActive(false);
            continue;
        }
        layer->SetActive(true);
        if (platform::Image* pic = Picture(layer)) {
            pic->SetSprite(LoadSprite(file));
            // The size taken from the picture here is what SetItem halves to find the layer's top
            // left corner.
            pic->SetNativeSize();
        }
        SetAnchored(layer, {static_cast<float>(xs[k - 1]), static_cast<float>(ys[k - 1])});
    }
}

void MapCtrl::SetItem(const std::string& name, int addr, int no, int key, int w, int h) {
    SelectItem item(name, addr, no, key, w, h);
    if (KeepNotebookItem(item, buttonM.Get())) return;
    // The notebook item has already left by now, so it cannot become the current place.
    if (posNoHere == 0) posNoHere = no;
    if (no == SelectItem::NO_CANCEL) item.Key = 1;
    // The back item is kept aside: it takes no button and does not count toward the nine.
    if (item.Key == 1) {
        cancelItem_ = item;
        return;
    }
    const bool here = no == posNoHere;
    if (itemList.size() >= DEST_COUNT) {
        ADV_LOG(Warn) << "map: more than " << DEST_COUNT << " destinations; \"" << name << "\" is left out";
        return;
    }
    platform::SceneObject* o = itemSelectArray[itemList.size()];
    item.Obj = o;

    const MapPosInfo& pos = MapPosInfoList::Instance()->At(no);
    const int k = pos.No == 3 ? 3 : pos.No == 2 ? 2 : 1;
    const MapInfo& row = MapInfoList::Instance()->At(engine ? engine->MapNo() : 0);
    const int lx = k == 3 ? row.X3 : k == 2 ? row.X2 : row.X1;
    const int ly = k == 3 ? row.Y3 : k == 2 ? row.Y2 : row.Y1;
    platform::SceneObject* layer = Layer(k);
    // With its layer hidden or absent, a destination is placed by the size of the screen object
    // instead.
    const platform::Vec2 size = layer && layer->activeSelf() ? SizeOf(layer) : SizeOf(gameObject());
    // Table positions count from the layer's top left with y down. A 1920 by 1080 layer at (50,
    // -20) and a position of (400, 300) give x = 50 - 960 + 400 = -510 and y = -20 + 540 - 300 =
    // 220.
    const platform::Vec2 at{static_cast<float>(lx) - size.x * 0.5f + static_cast<float>(pos.X),
                            static_cast<float>(ly) + size.y * 0.5f - static_cast<float>(pos.Y)};
    SetAnchored(o, at);

    if (here) {
        // If two items carry the same number, the later one takes over indexHere and the marker.
        indexHere = static_cast<int>(itemList.size());
        if (platform::SceneObject* m = itemSelectHere.Get()) {
            m->SetActive(true);
            // Raised by half its own height to stand over the spot: a marker 100 high at y 220
            // goes to 270. The shadow stays on the spot itself.
            SetAnchored(m, {at.x, at.y + SizeOf(m).y * 0.5f});
        }
        if (platform::SceneObject* s = shadowHere.Get()) {
            s->SetActive(true);
            SetAnchored(s, at);
        }
    }

    Look look;
    if (!pos.File.empty()) {
        look.normal = LoadSprite(pos.File);
        // The lit picture is looked up under the same path with _on added, so a File of "map/park"
        // also needs "map/park_on".
        look.on = LoadSprite(pos.File + "_on");
    } else {
        if (platform::Image* d = defaultPlate.Get()) look.normal = d->sprite();
        if (platform::Image* d = defaultPlateOn.Get()) look.on = d->sprite();
    }
    if (o) {
        if (auto* b = o->GetComponent<platform::Button>()) {
            // Changes a copy of the button's state, so the sprites not named here are kept.
            platform::SpriteState st = b->spriteState();
            st.highlightedSprite = look.on;
            st.pressedSprite = look.on;
            b->SetSpriteState(st);
        }
        if (platform::Image* pic = Picture(o)) {
            pic->SetSprite(look.normal);
            pic->SetNativeSize();
        }
        o->SetActive(true);
    }
    // The returns above all come before this, so looks_ and itemList gain their entries together.
    looks_.push_back(look);
    itemList.push_back(std::move(item));
}

void MapCtrl::SetCursor(int v) {
    const int n = static_cast<int>(itemList.size());
    if (n == 0) return;
    // Wraps both ways: with 5 destinations, 5 gives 0 and -1 gives 4. An empty list leaves the
    // cursor as it was.
    cursor = ((v % n) + n) % n;
    // Goes through all entries, not just the one left and the one entered, so the result does not
    // depend on what was lit before.
    for (int i = 0; i < n; ++i) {
        if (i == cursor)
            ActiveItem(i);
        else
            InactiveItem(i);
    }
    if (platform::SceneObject* c = itemCurrent.Get()) c->SetActive(false);
}

void MapCtrl::SetLook(int i, bool on) {
    const SelectItem& item = itemList[static_cast<size_t>(i)];
    if (platform::Image* pic = Picture(item.Obj))
        pic->SetSprite(on ? looks_[static_cast<size_t>(i)].on : looks_[static_cast<size_t>(i)].normal);
}

void MapCtrl::ActiveItem(int i) {
    const int n = static_cast<int>(itemList.size());
    if (n == 0) return;
    i = ((i % n) + n) % n;
    platform::SceneObject* o = itemList[static_cast<size_t>(i)].Obj;
    SetLook(i, true);
    if (o) {
        if (auto* b = o->GetComponent<platform::Button>()) {
            b->SetInteractable(true);
            b->Select();
        }
        // Where the button sits directly under the screen, the parent is the screen itself, which
        // must not be raised among its own siblings.
        if (platform::SceneObject* p = o->parent(); p && p != gameObject()) p->SetAsLastSibling();
    }
    if (i != indexHere) return;
    // Drawn button, shadow, marker from back to front.
    if (platform::SceneObject* s = shadowHere.Get()) {
        Play(s, "UpDownShadow");
        s->SetAsLastSibling();
    }
    if (platform::SceneObject* m = itemSelectHere.Get()) {
        // Null when the marker has no holder of its own; then no clip plays and nothing is raised.
        platform::SceneObject* p = m->parent() != gameObject() ? m->parent() : nullptr;
        Play(p, "UpDown");
        if (auto* b = m->GetComponent<platform::Button>()) {
            if (platform::Image* pic = Picture(m)) pic->SetOverrideSprite(b->spriteState().pressedSprite);
            b->SetInteractable(true);
            // Comes after the Select on the destination's button, so the marker is the one
            // selected last.
            b->Select();
        }
        if (p) p->SetAsLastSibling();
    }
}

void MapCtrl::InactiveItem(int i) {
    const int n = static_cast<int>(itemList.size());
    if (n == 0) return;
    i = ((i % n) + n) % n;
    SetLook(i, false);
    if (platform::SceneObject* o = itemList[static_cast<size_t>(i)].Obj)
        if (platform::SceneObject* p = o->parent(); p && p != gameObject()) StopAt(p, true);
    if (i != indexHere) return;
    if (platform::SceneObject* m = itemSelectHere.Get()) {
        // Without the override the marker shows its own sprite again.
        if (platform::Image* pic = Picture(m)) pic->SetOverrideSprite(nullptr);
        if (platform::SceneObject* p = m->parent(); p && p != gameObject()) StopAt(p, true);
    }
    // The clip can be stopped partway, so opacity and scale are put back by hand while the
    // position is kept.
    if (platform::SceneObject* s = shadowHere.Get()) {
        StopAt(s, false);
        if (platform::Image* pic = Picture(s)) {
            platform::Color c = pic->color();
            c.a = 0.75f;
            pic->SetColor(c);
        }
        s->SetLocalScale({1, 1, 1});
    }
}

void MapCtrl::StartSelect(SelectResultCallback cb, SelectEndStartCallback cb2, int, bool) {
    // The map always opens on the current place, whatever the host remembers.
    const int n = static_cast<int>(itemList.size());
    // Entry 0 is used when no destination carried the number of the current place.
    Open(indexHere >= 0 && indexHere < n ? indexHere : 0, std::move(cb), std::move(cb2));
}

void MapCtrl::StartClose() {
    // SetCursor hides itemCurrent whenever it places the cursor; this covers closing while the
    // cursor is still negative.
    if (cursor < 0)
        if (platform::SceneObject* c = itemCurrent.Get()) c->SetActive(false);
    SpotSelectCtrl::StartClose();
}

} // namespace Adv
