#pragma once
// The text log window: the last pages of the chapter's text, read from the
// engine's text-log ring, newest line at the bottom and each page's speaker
// at its left, scrolled by the pad's up and down or the wheel until B or the
// close button closes it. Every log line is a typewriter control shown
// complete at once, so colours and sizes stay as they were typed.
//
//   NewTextLogCtrl* log = NewTextLogCtrl::Create(uiCanvas, engine); // once, at stage start
//   log->StartTextLog(closed, closing);                             // each opening
//   log->Exec();                                                    // every frame while open
//
// All 896 line controls (64 pages of 14 lines) and 64 name plates are made
// at creation; an opening only places, registers and draws the lines in
// use. The window comes from the screen template "Prefabs/Adv/NewTextLog".
#include "adv/stage/textlog/TextLogBase.h"
#include "platform/ui/Image.h"

namespace Adv {

class NewTextLogCtrl : public platform::Cloneable<NewTextLogCtrl, TextLogBase> {
public:
    static constexpr const char* PATH = "Prefabs/Adv/NewTextLog";
    static constexpr float startX = 290;
    static constexpr int fontSize = 36;
    static constexpr int lineHeight = 36;
    static constexpr float windowWidth = 1536;
    static constexpr float windowHeight = 968;
    static constexpr int npFontSize = 36;
    static constexpr int npMinFontSize = 10;
    static constexpr float npWidth = 260;

    const char* TypeName() const override { return "NewTextLogCtrl"; }
    // Makes the type known to screen templates (references bg, mainObject,
    // handleImage, buttonClose).
    static void RegisterTemplateType();
    void RemapReferences(const platform::CloneMap& map) override;

    // Builds the window under parent from its template; null when the
    // template cannot be loaded.
    static NewTextLogCtrl* Create(platform::SceneObject* parent, AdvGame* engine);
    void SetupContents();

    void StartTextLog(Action closedAction, Action closingAction);
    // For the close button.
    void OnClickBack();

    platform::WeakPtr<platform::Image> bg;
    platform::WeakPtr<platform::SceneObject> mainObject;
    platform::WeakPtr<platform::Image> handleImage;
    platform::WeakPtr<platform::SceneObject> buttonClose;

private:
    static constexpr Layout kLayout{startX, lineHeight, windowHeight, false};
};

} // namespace Adv
