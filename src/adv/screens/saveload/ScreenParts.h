#pragma once
// Small pieces the system menu, the save and load screen and the section
// chart share: the cursor look of a button, the pointer and keys on a list
// of cursor entries, and copying a button's sprite set from an art template.
#include "platform/scene/Object.h"
#include "platform/scene/Routine.h"

#include <functional>
#include <vector>

namespace platform {
class Button;
class Image;
} // namespace platform

namespace Adv {

class ScreenParts {
public:
    // Under the cursor: the pressed sprite, interactable and focused;
    // otherwise the disabled sprite (the normal look of a list entry).
    static void ShowCursorLook(platform::Button* button, bool underCursor);
    // The picture a button swaps sprites on.
    static platform::Image* Picture(platform::Button* button);
    // dst takes src's disabled, highlighted and pressed sprites and shows
    // the disabled one.
    static void CopyButtonSprites(platform::Button* dst, const platform::Button* src);

    // The pointer on a list of cursor entries, handlers replacing those set
    // before: entering entry i while enabled() moves the cursor there
    // (moveTo(i)) with sound effect 3; a click while enabled() moves it and
    // then chooses (choose(i)). The entries are made interactable.
    static void BindCursorEntries(const std::vector<platform::WeakPtr<platform::Button>>& entries,
                                  std::function<bool()> enabled, std::function<void(int)> moveTo,
                                  std::function<void(int)> choose);

    // The cursor of a list of entries moved to v, wrapped round the list,
    // with the cursor look on its entry and the normal look on the others;
    // false (the cursor unchanged) for an empty list.
    static bool PlaceCursor(const std::vector<platform::WeakPtr<platform::Button>>& entries, int& cursor, int v);

    // One frame of an up-and-down menu's keys: B backs out before A
    // decides, and only then do up and down (with key repeat) step the
    // cursor by -1 or +1, with sound effect 3. False when none of them was
    // pressed.
    static bool ReadMenuKeys(const std::function<void()>& back, const std::function<void()>& decide,
                             const std::function<void(int)>& step);
};

} // namespace Adv
