#pragma once
// The older text log window: full screen, built entirely in code (a black
// backdrop at half strength with the scrolled lines on the window itself),
// with the same reading of the log, input, scrolling and fades as the
// current window. Nothing in the game opens it.
//
//   TextLogCtrl* log = TextLogCtrl::Create(uiCanvas, engine);
//   log->StartTextLog(closed, closing);
//   log->Exec(); // every frame while open
#include "adv/stage/textlog/TextLogBase.h"

namespace Adv {

class TextLogCtrl : public platform::Cloneable<TextLogCtrl, TextLogBase> {
public:
    static constexpr float startX = 272;
    static constexpr int fontSize = 42;
    static constexpr int lineHeight = 42;
    static constexpr float windowWidth = 1920;
    static constexpr float windowHeight = 1080;
    // With the control-hint bar shown the window leaves its strip free.
    static constexpr float guideWindowY = 28;
    static constexpr float guideWindowHeight = 1024;
    static constexpr int npFontSize = 25;
    static constexpr int npMinFontSize = 10;
    static constexpr float npWidth = 256;

    const char* TypeName() const override { return "TextLogCtrl"; }

    static TextLogCtrl* Create(platform::SceneObject* parent, AdvGame* engine);
    void StartTextLog(Action closedAction, Action closingAction);
};

} // namespace Adv
