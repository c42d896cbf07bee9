#pragma once
// What the two text log windows share: the line controls and name plates
// over a vertically scrolled contents area, the filling from the engine's
// text-log ring (newest line at the bottom, each page's speaker at its
// left), the pad's scrolling, the fades in and out, and closing by B.
// NewTextLogCtrl builds its window from a template, TextLogCtrl (the older
// full-screen window) entirely in code; each gives its own line layout.
#include "adv/stage/MsgCtrl.h"
#include "platform/scene/Component.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

#include <functional>
#include <memory>
#include <vector>

namespace platform {
class Sprite;
}

namespace Adv {

class AdvGame;

class TextLogBase : public platform::Component {
public:
    using Action = std::function<void()>;

    static constexpr float threshold = 0.1f;
    static constexpr float accel = 0.5f;
    static constexpr float speed = 15;
    // Ring shape of the engine's text log.
    static constexpr int PAGES = 64;
    static constexpr int PAGE_LINES = 14;

    void RemapReferences(const platform::CloneMap& map) override;

    void Exec();
    void Cancel();
    void ScrollContents(float dy);
    // Shows only the rows that lie wholly inside the view, wherever the
    // scrolling (pad, wheel or drag) left the contents: a row is never cut
    // by the view's edge.
    void LateUpdate() override;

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
    platform::WeakPtr<platform::RectTransform> contents;
    float minScrollValue = 0;
    float maxScrollValue = 0;
    bool isEnabled = false;
    Action endCallback;
    Action endStartCallback;
    float ay = 0;

protected:
    // Where a window puts its lines and plates.
    struct Layout {
        float startX;     // x of every line
        int lineHeight;   // distance between lines
        float viewHeight; // height of the visible area
        bool plateAlwaysFits; // name plates shrink every name, not only long ones
    };

    // Makes under view a "Contents" area of the view's size, scrolled
    // vertically (and clipped to the view when asked), and a "Scrollbar" 28
    // wide, 16 from the right edge, whose "Handle" (inset 20 at each end)
    // shows the given sprite, or plain white without one.
    void BuildScrollArea(platform::SceneObject* view, std::shared_ptr<platform::Sprite> handleSprite, bool clipped);
    // The line controls (as wide as the area, lineHeight tall, at startX)
    // and the name plates under the contents area.
    void MakeLines(const Layout& layout, float width, int fontSize, int plateFontSize, platform::Vec2 plateSize,
                   int plateMinFontSize);
    // Reads the ring into the lines and plates, sets the scroll bounds with
    // the newest line at the bottom, and starts the fade-in.
    void FillAndOpen(const Layout& layout, Action closedAction, Action closingAction);
    // Alpha 0, not blocking the pointer, no callbacks.
    void StartClosed();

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
    // Of the last filling: the view's height, the distance between lines,
    // and each name plate shown with the line it stands beside.
    float viewHeight_ = 0;
    float lineHeight_ = 0;
    struct PlateRow {
        int slot;
        int line;
    };
    std::vector<PlateRow> platesInUse;
    // Where the contents stood when the rows were last shown or hidden.
    float shownAtY_ = 0;
    bool rowsShown_ = false;
};

} // namespace Adv
