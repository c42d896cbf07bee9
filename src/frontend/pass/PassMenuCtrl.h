#pragma once
// The bonus menu: the gallery (entry 0) over the music room (entry 1), a
// cursor picture on the current entry. StartMenu sets it up again (cursor
// on the gallery, the music room's lock read anew) and fades it in;
// ResumeMenuSeq fades it in with the cursor kept. Up and down (with key
// repeat) move the cursor with sound effect 3; A or a click decides: the
// gallery reports 1 and an open music room 2 after the menu has faded out
// (sound effect 1); a locked music room answers with sound effect 2 and the
// menu stays. B or the back control fades it out and reports 0.
//
// The music room opens once the last chapter of title 5 is cleared: the
// progress "title005" at least the number of chapters of title 5.
#include "frontend/pass/PassScreen.h"

#include <functional>
#include <vector>

namespace platform {
class Button;
class Image;
} // namespace platform

class PassMenuCtrl : public PassScreen {
public:
    static constexpr const char* TEMPLATE_PATH = "Prefabs/Pass/PassMenu";
    static constexpr float inactiveScale = 1.0f;
    static constexpr float activeScale = 1.0f;
    static constexpr int MUSIC_TITLE_NO = 5;

    const char* TypeName() const override { return "PassMenuCtrl"; }
    static void RegisterTemplateType();
    // A menu from its template under parent (kept at its template's place).
    static PassMenuCtrl* Create(platform::SceneObject* parent);

    void StartMenu(EndCallback callback);
    void Resume();
    void ResumeMenuSeq();
    void Setup();

    void SetCursor(int value) override;

    void ActiveButton(int i);
    void InactiveButton(int i);
    void SetEventTriggers() override;
    void Cancel() override;
    void GoGallery();
    void GoMusic();

    platform::WeakPtr<platform::Button> buttonGallery;
    platform::WeakPtr<platform::Button> buttonMusic;
    platform::WeakPtr<platform::Image> imageCursor;
    platform::WeakPtr<platform::Image> imageMusicLock;
    std::vector<platform::WeakPtr<platform::Button>> buttonList;
    bool isMusicLocked = true;

protected:
    void Awake() override;
    void Update() override;
    void DecideCursor() override;

private:
    void Decide();
    void StartMenuSeq();
    void SuspendMenuSeq(int v);
    void EndMenuSeq();
};
