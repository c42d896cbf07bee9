#pragma once
// The base of every selection screen, as the stage's selection stack drives
// it for the engine. The screens implement it (the root command menu is the
// plain selection screen); the stage holds each level's screen through this
// type and never includes the screens themselves.
#include "adv/stage/screens_api/SelectCallbacks.h"
#include "adv/stage/screens_api/SelectItem.h"
#include "platform/scene/Component.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace platform {
class SceneObject;
class Text;
} // namespace platform

namespace Adv {

class SelectCtrl : public platform::Component {
public:
    // Input on or off; a screen with a canvas group also blocks pointer
    // input exactly while on.
    bool IsEnabled() const { return isEnabled; }
    virtual void SetIsEnabled(bool on) = 0;
    int Kind() const { return kind; }

    // Overridable operations, in the order screens override them.
    virtual int Cursor() const { return cursor; }
    // (v + n) mod n over the n items, then each item active or inactive;
    // nothing on an empty list.
    virtual void SetCursor(int v) = 0;
    virtual void InactiveItem(int i) = 0;
    virtual void ActiveItem(int i) = 0;
    // Font, alignment (upper centre when centred), size, line spacing, best
    // fit and colour col of the typewriter control's colour table.
    virtual void SetTextProperty(platform::Text* label, int size, int col, bool centred) = 0;
    // Empties the items, drops both callbacks, cursor -1, input off, then Setup.
    virtual void Clear() = 0;
    virtual void Setup() = 0;
    virtual void SetupItem(platform::SceneObject* object) = 0;
    virtual void SetItem(const std::string& name, int addr, int no, int key, int w, int h) = 0;
    // Lays the items out, cursor c (0 when below 0), keeps the callbacks and
    // opens; reused: the same list is shown again at this level.
    virtual void StartSelect(SelectResultCallback cb, SelectEndStartCallback cb2, int c, bool reused) = 0;
    virtual void SetEventTriggers() = 0;
    // Per-frame input; nothing while input is off.
    virtual void Exec() = 0;
    virtual void Decide() = 0;
    virtual void Cancel() = 0;

    // CRC of the kind's name followed by each item's Name and No in
    // decimal: the list's signature for the stage's cursor memory.
    virtual std::uint32_t GetCRC() const = 0;
    // A smoke, hair or mustache command of the root menu exists and is active.
    virtual bool IsEnabledSmoke() const = 0;
    // The screen has a back item, or an item whose Key is 1.
    virtual bool IsEnabledCancel() const = 0;
    // A copy of object under the same parent with object's local transform.
    virtual platform::SceneObject* DuplicateItemObject(platform::SceneObject* object) = 0;

    const std::vector<SelectItem>& Items() const { return itemList; }

    // Asked by a screen's own routines before they switch input back on:
    // true while the system menu or the text log holds the stack, which
    // switches input on again itself when it lets go.
    void SetSuspendQuery(std::function<bool()> query) { suspendQuery = std::move(query); }
    bool IsSuspended() const { return suspendQuery && suspendQuery(); }

protected:
    float inactiveScale = 1.0f;
    float activeScale = 1.0f;
    std::vector<SelectItem> itemList;
    int itemSelected = -1; // index into itemList of the item being reported, -1 none
    int itemCancel = -1;   // index of the back item, -1 none
    int kind = 0;
    SelectResultCallback resultCallback;
    SelectEndStartCallback endStartCallback;
    int cursor = -1;
    bool isEnabled = false;
    float lineSpacing = 0.8f;
    bool forceCentering = false;
    std::function<bool()> suspendQuery;
};

} // namespace Adv
