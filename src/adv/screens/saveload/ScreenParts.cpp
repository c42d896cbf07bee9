/*
 * Gives lists of buttons a shared cursor, driven by pointer or pad. Both inputs end in callbacks
 * from the screen, which can use PlaceCursor to wrap the index and redraw every entry. The look is
 * made with override sprites taken from the button's own sprite state, so CopyButtonSprites
 * changes the art without touching the cursor code. No state is kept here; the cursor and the list
 * belong to the caller.
 */
#include "adv/screens/saveload/ScreenParts.h"

#include "common/dialog/EventTriggerHandler.h"
#include "common/input/Pad.h"
#include "common/global/Definition.h"
#include "common/sound/SoundSystemManager.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"

namespace Adv {

platform::Image* ScreenParts::Picture(platform::Button* button) {
    if (!button) return nullptr;
    // The target graphic is preferred; if it is missing or not an Image, the Image on the button's
    // own object is used.
    if (auto* g = dynamic_cast<platform::Image*>(button->targetGraphic())) return g;
    return button->gameObject()->GetComponent<platform::Image>();
}

void ScreenParts::ShowCursorLook(platform::Button* button, bool underCursor) {
    if (!button) return;
    const platform::SpriteState& s = button->spriteState();
    if (platform::Image* pic = Picture(button)) pic->SetOverrideSprite(underCursor ? s.pressedSprite : s.disabledSprite);
    // Losing the cursor changes only the sprite: the entry stays interactable, so the pointer can
    // still reach it.
    if (underCursor) {
        button->SetInteractable(true);
        button->Select();
    }
}

void ScreenParts::CopyButtonSprites(platform::Button* dst, const platform::Button* src) {
    if (!dst || !src) return;
    dst->SetSpriteState(src->spriteState());
    if (platform::Image* pic = Picture(dst)) {
        pic->SetSprite(src->spriteState().disabledSprite);
        // An override left by the cursor look would hide the new base sprite.
        pic->SetOverrideSprite(nullptr);
    }
}

void ScreenParts::BindCursorEntries(const std::vector<platform::WeakPtr<platform::Button>>& entries,
                                    std::function<bool()> enabled, std::function<void(int)> moveTo,
                                    std::function<void(int)> choose) {
    for (size_t i = 0; i < entries.size(); ++i) {
        platform::Button* b = entries[i].Get();
        if (!b) continue;
        b->SetInteractable(true);
        // The index is the place in the list, so a missing button leaves a gap and does not shift
        // the entries after it.
        const int index = static_cast<int>(i);
        auto* h = b->gameObject()->GetOrAddComponent<Common::Util::EventTriggerHandler>();
        h->SetPointerEnterHandler([enabled, moveTo, index](platform::PointerEventData&) {
            if (!enabled()) return;
            moveTo(index);
            Common::SoundSystemManager::instance().PlaySE(Common::Definition::CURSOR_SE_NO);
        });
        h->SetPointerExitHandler(nullptr);
        h->SetPointerClickHandler([enabled, moveTo, choose, index](platform::PointerEventData&) {
            if (!enabled()) return;
            // The cursor moves first, so a choice that reads the cursor acts on the clicked entry
            // even if keys had moved it elsewhere.
            moveTo(index);
            choose(index);
        });
    }
}

bool ScreenParts::PlaceCursor(const std::vector<platform::WeakPtr<platform::Button>>& entries, int& cursor, int v) {
    const int n = static_cast<int>(entries.size());
    if (n == 0) return false;
    // The remainder of a negative number is negative in C++, hence the second step: with 3
    // entries, -1 becomes 2 and 3 becomes 0. The empty list has returned already, so n is not
    // zero.
    cursor = ((v % n) + n) % n;
    for (int i = 0; i < n; ++i) ShowCursorLook(entries[static_cast<size_t>(i)].Get(), i == cursor);
    return true;
}

bool ScreenParts::ReadMenuKeys(const std::function<void()>& back, const std::function<void()>& decide,
                               const std::function<void(int)>& step) {
    using P = Common::Pad;
    P* pad = P::Instance();
    const uint32_t trigger = pad->GetPadStatus().trigger;
    const uint32_t repeat = pad->GetPadRepeat().repeat;
    // One chain, so a frame leads to at most one action: B pressed together with A only backs out.
    if (trigger & P::BUTTON_B) {
        back();
    } else if (trigger & P::BUTTON_A) {
        decide();
    } else if (repeat & (P::BUTTON_UP | P::BUTTON_EMULATION_UP)) {
        step(-1);
        Common::SoundSystemManager::instance().PlaySE(Common::Definition::CURSOR_SE_NO);
    } else if (repeat & (P::BUTTON_DOWN | P::BUTTON_EMULATION_DOWN)) {
        step(1);
        Common::SoundSystemManager::instance().PlaySE(Common::Definition::CURSOR_SE_NO);
    } else {
        return false;
    }
    return true;
}

} // namespace Adv
