#pragma once
// The shape the password keyboard and the password list share with the
// other front-end menus: a component whose root canvas group carries the
// alpha and the pointer blocking, a list of buttons indexed by the cursor,
// the input flag (which switches the blocking with it), the pointer
// handlers (enter moves the cursor with the cursor sound, a click moves it
// and acts), and the four sequences: the opening and the resume fade in at
// 6 a second and then take input; the closing and the suspend fade out and
// then report 0 or their value.
#include "common/screen/InputScreen.h"
#include "platform/scene/Object.h"
#include "platform/scene/Routine.h"

#include <functional>
#include <vector>

namespace platform {
class Button;
} // namespace platform

namespace Password {

class PasswordMenu : public Common::InputScreen {
public:
    using EndCallback = std::function<void(int)>;

    virtual int Cursor() const { return cursor; }
    // (value + n) mod n over the n buttons, then every button active or
    // inactive; nothing without buttons.
    virtual void SetCursor(int value);
    virtual void SetEventTriggers();

    // Fades in and takes input again, keeping the cursor and what was typed.
    void Resume() { ResumeMenuSeq(); }
    void ResumeMenuSeq();
    // Fades out, then reports v.
    void SuspendMenuSeq(int v);
    // Fades out, then reports 0.
    void EndMenuSeq();

    const std::vector<platform::WeakPtr<platform::Button>>& Buttons() const { return buttonList; }

protected:
    static constexpr float inactiveScale = 1.0f;
    static constexpr float activeScale = 1.0f;

    // Hidden and without pointer blocking from the start; input off.
    void Awake() override;
    virtual void ActiveButton(int i) = 0;
    virtual void InactiveButton(int i) = 0;
    // A click on button c, after the cursor has moved there.
    virtual void OnClick(int c) = 0;
    void StartMenuSeq();
    // The key's look: a 0.1 s ease-in cubic scale tween to scale.
    void TweenScale(platform::Button* b, float scale);
    platform::Button* ButtonAt(int i) const;
    void PlaySE(int no);

    std::vector<platform::WeakPtr<platform::Button>> buttonList;
    int cursor = -1;
    EndCallback endCallback;

private:
    platform::Routine FadeIn();
    platform::Routine FadeOut(int v);
    void RunSequence(platform::Routine r);
    platform::RoutineId sequence_ = 0;
};

} // namespace Password
