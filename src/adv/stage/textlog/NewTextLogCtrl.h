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
#include "adv/stage/MsgCtrl.h"
#include "platform/scene/Component.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

#include <functional>
#include <vector>

namespace Adv {

class AdvGame;

class NewTextLogCtrl : public platform::Cloneable<NewTextLogCtrl> {
public:
    using Action = std::function<void()>;

    static constexpr const char* PATH = "Prefabs/Adv/NewTextLog";
    static constexpr float startX = 290;
    static constexpr int fontSize = 36;
    static constexpr int lineHeight = 36;
    static constexpr float windowWidth = 1536;
    static constexpr float windowHeight = 968;
    static constexpr int npFontSize = 36;
    static constexpr int npMinFontSize = 10;
    static constexpr float npWidth = 260;
    static constexpr float threshold = 0.1f;
    static constexpr float accel = 0.5f;
    static constexpr float speed = 15;
    // Ring shape of the engine's text log.
    static constexpr int PAGES = 64;
    static constexpr int PAGE_LINES = 14;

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
    void Exec();
    void Cancel();
    // For the close button.
    void OnClickBack();
    void ScrollContents(float dy);

    bool IsEnabled() const { return isEnabled; }
    void SetIsEnabled(bool on);

    int NumLines() const { return numLines; }
    float ContentsY() const;
    float Alpha() const;
    platform::RectTransform* Contents() const { return contents.Get(); }
    platform::SceneObject* ScrollbarHandle() const { return handle.Get(); }

    std::vector<platform::WeakPtr<MsgCtrl>> msgLines;
    std::vector<platform::WeakPtr<platform::Text>> namePlates;
    int numLines = 0;
    platform::WeakPtr<AdvGame> engine;
    platform::WeakPtr<platform::Image> bg;
    platform::WeakPtr<platform::SceneObject> mainObject;
    platform::WeakPtr<platform::Image> handleImage;
    platform::WeakPtr<platform::SceneObject> buttonClose;
    platform::WeakPtr<platform::RectTransform> contents;
    float minScrollValue = 0;
    float maxScrollValue = 0;
    bool isEnabled = false;
    Action endCallback;
    Action endStartCallback;
    float ay = 0;

private:
    platform::Routine StartTextLogSeq();
    platform::Routine EndTextLogSeq();
    void BlocksRaycasts(bool on);
    platform::CanvasGroup* Group() const;
    void SetAlpha(float a);
    void ClearLines();

    platform::WeakPtr<platform::SceneObject> scrollbar;
    platform::WeakPtr<platform::SceneObject> handle;
    platform::RoutineId fade = 0;
    int linesInUse = 0;
};

} // namespace Adv
