/*
 * Matches command words to fixed buttons and lets the player pick one from a centred column.
 * SetItem looks the word up, shows its button and lists it, so the column follows the order of the
 * SetItem calls and not that of the enum. StartSelect places the listed buttons and starts
 * Opening, which enables input last. Exec then decides the current item or, through a shortcut
 * key, moves the cursor to a particular button and decides that at once.
 */
#include "adv/screens/select/RootCommandCtrl.h"

#include "common/global/Definition.h"
#include "common/input/Pad.h"
#include "common/sound/SoundSystemManager.h"
#include "platform/scene/SceneObject.h"
#include "platform/template/PropertyReader.h"
#include "platform/template/TemplateRegistry.h"
#include "platform/tween/Tween.h"
#include "platform/ui/RectTransform.h"

#include <utility>

namespace Adv {
namespace {

// Indexed by the Button enum and used as the template's property names, so the order here must
// stay that of the enum.
constexpr const char* kFieldNames[RootCommandCtrl::BUTTON_COUNT] = {
    "rootLook",     "rootSpeak",    "rootMemo",     "rootMove",      "rootSearch", "rootThink",
    "rootItem",     "rootSmoke",    "rootHair",     "rootMustache",  "rootCall",   "rootAnswer",
    "rootTaxi",     "rootHearing",  "rootConsider", "rootQuestion",  "rootRemember", "rootTelephone",
    "rootTail",     "rootOpen",     "rootPush",     "rootTackle",
};

// Several words may pick the same button, as the two for rootSearch do. The comparison is on the
// whole word, so each spelling needs its own entry.
const std::pair<const char*, int> kWords[] = {
    {"見る", RootCommandCtrl::rootLook},         {"話す", RootCommandCtrl::rootSpeak},
    {"手帳", RootCommandCtrl::rootMemo},         {"移動", RootCommandCtrl::rootMove},
    {"捜索", RootCommandCtrl::rootSearch},       {"捜索する", RootCommandCtrl::rootSearch},
    {"考える", RootCommandCtrl::rootThink},      {"持ち物", RootCommandCtrl::rootItem},
    {"煙草を吸う", RootCommandCtrl::rootSmoke},  {"髪を触る", RootCommandCtrl::rootHair},
    {"髭を触る", RootCommandCtrl::rootMustache}, {"呼ぶ", RootCommandCtrl::rootCall},
    {"解読", RootCommandCtrl::rootAnswer},       {"乗る", RootCommandCtrl::rootTaxi},
    {"聞き込む", RootCommandCtrl::rootHearing},  {"整理する", RootCommandCtrl::rootConsider},
    {"問い詰める", RootCommandCtrl::rootQuestion}, {"思い出す", RootCommandCtrl::rootRemember},
    {"電話する", RootCommandCtrl::rootTelephone}, {"尾行する", RootCommandCtrl::rootTail},
    {"ドアを開ける", RootCommandCtrl::rootOpen}, {"押す", RootCommandCtrl::rootPush},
    {"体当たり", RootCommandCtrl::rootTackle},
};

// Centres n buttons, 128 apart, around y 28. Three buttons stand at 156, 28 and -100; an even
// count is shifted down by half a step, so four stand at 220, 92, -36 and -164.
float ColumnY(int i, int n) {
    return static_cast<float>((n / 2) * 128 - (n % 2 == 0 ? 64 : 0) + 28 - 128 * i);
}

} // namespace

const char* RootCommandCtrl::FieldName(int button) {
    return button >= 0 && button < BUTTON_COUNT ? kFieldNames[button] : "";
}

int RootCommandCtrl::ButtonOfWord(const std::string& word) {
    // A linear search that returns the first match; a word not in the table gives -1, which makes
    // SetItem drop the item.
    for (const auto& [w, b] : kWords)
        if (word == w) return b;
    return -1;
}

void RootCommandCtrl::RegisterTemplateType() {
    platform::TemplateRegistry::Register<RootCommandCtrl>(
        "SelectCtrl", [](RootCommandCtrl& c, const platform::PropertyReader& p) {
            for (int b = 0; b < BUTTON_COUNT; ++b) p.ObjectRef(kFieldNames[b], c.rootButtons[static_cast<size_t>(b)]);
        });
}

RootCommandCtrl* RootCommandCtrl::CreateI(platform::SceneObject* object, int k, platform::SceneObject* parent,
                                          float x, float y, bool centering) {
    return Adopt<RootCommandCtrl>(object, k, parent, [object, x, y, centering](RootCommandCtrl& screen) {
        if (auto* rt = platform::RectTransform::Of(object)) rt->SetAnchoredPosition({x - 873.0f, y});
        screen.forceCentering = centering;
    });
}

// Returns the screen to a state without a back item, so a former list's cancel entry cannot carry
// over into the next one.
void RootCommandCtrl::Setup() {
    for (auto& b : rootButtons) SetupItem(b.Get());
    cancelItem_.reset();
    itemCancel = -1;
}

void RootCommandCtrl::SetItem(const std::string& name, int addr, int no, int key, int w, int h) {
    const int button = ButtonOfWord(name);
    // The -1 of an unknown word must be caught here, because ButtonObject indexes the array
    // without a range check.
    platform::SceneObject* object = button >= 0 ? ButtonObject(button) : nullptr;
    if (!object) return;
    // A second item for a button already listed would show one button twice
    // in the column; the first one keeps it.
    for (const SelectItem& item : itemList)
        if (item.Obj == object) return;
    SelectItem item(name, addr, no, key, w, h);
    item.Obj = object;
    object->SetActive(true);
    itemList.push_back(std::move(item));
}

// A button counts as shown only if it is active and also belongs to a listed item; being active
// alone is not enough.
bool RootCommandCtrl::Shown(int button) const {
    platform::SceneObject* o = ButtonObject(button);
    if (!o || !o->activeSelf()) return false;
    for (const SelectItem& item : itemList)
        if (item.Obj == o) return true;
    return false;
}

bool RootCommandCtrl::IsEnabledSmoke() const { return Shown(rootSmoke) || Shown(rootHair) || Shown(rootMustache); }

void RootCommandCtrl::StartSelect(SelectResultCallback cb, SelectEndStartCallback cb2, int c, bool reused) {
    const int n = static_cast<int>(itemList.size());
    // Sets the rest positions even for a reused menu, which skips the slide in Opening and so has
    // to be in place already.
    for (int i = 0; i < n; ++i)
        if (auto* rt = platform::RectTransform::Of(itemList[static_cast<size_t>(i)].Obj))
            rt->SetAnchoredPosition({0, ColumnY(i, n)});
    SetCursor(StartCursor(c));
    KeepCallbacks(std::move(cb), std::move(cb2));
    StartRoutine(Opening(reused));
}

platform::Routine RootCommandCtrl::Opening(bool reused) {
    const int n = static_cast<int>(itemList.size());
    // A reused menu neither slides nor waits for a slide; it goes straight to UntilFree and then
    // takes input.
    if (!reused) {
        co_await platform::WaitSeconds{
            GlideIn(startSelectTime, startDelay, inDistance, [n](int i) { return ColumnY(i, n); })};
        co_await platform::NextFrame{};
    }
    co_await UntilFree();
    SetIsEnabled(true);
    SetEventTriggers();
}

// Returns false and changes nothing when the button is not listed or not active. The cursor moves
// and the item is selected before Decide, so that the decision falls on this item.
bool RootCommandCtrl::Shortcut(int button) {
    platform::SceneObject* o = ButtonObject(button);
    for (size_t i = 0; i < itemList.size(); ++i)
        if (o && itemList[i].Obj == o && o->activeSelf()) {
            SetCursor(static_cast<int>(i));
            Select(itemList[i]);
            Decide();
            return true;
        }
    return false;
}

void RootCommandCtrl::Exec() {
    const auto keys = Keys();
    if (!keys) return;
    const uint32_t trigger = keys->trigger;
    if (trigger & Common::Pad::BUTTON_A) {
        DecideCurrent();
        return;
    }
    // B does nothing in this menu, and returning here also keeps the cursor from stepping in that
    // frame.
    if (trigger & Common::Pad::BUTTON_B) return;
    // The shortcut branches return even if nothing was found, so a shortcut press is not combined
    // with a cursor step.
    if (trigger & Common::Pad::BUTTON_L) {
        Shortcut(rootItem);
        return;
    }
    if (trigger & Common::Pad::BUTTON_R) {
        // Three buttons share this key. The first of them in list order is taken, and the break
        // keeps one press from deciding a second item.
        for (size_t i = 0; i < itemList.size(); ++i) {
            platform::SceneObject* o = itemList[i].Obj;
            if (o == ButtonObject(rootSmoke) || o == ButtonObject(rootHair) || o == ButtonObject(rootMustache)) {
                SetCursor(static_cast<int>(i));
                Select(itemList[i]);
                Decide();
                break;
            }
        }
        return;
    }
    if (trigger & Common::Pad::BUTTON_ZL) {
        Shortcut(rootMemo);
        return;
    }
    StepCursorByRepeat(keys->repeat);
}

void RootCommandCtrl::StartClose() { StartRoutine(GlideOut(endSelectTime, outDistance)); }

} // namespace Adv
