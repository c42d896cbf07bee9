#pragma once
// The typewriter text control. Script text lines go in as raw bytes; their
// markup becomes a grid of up to 16 lines of 50 characters, each with a
// colour, a wait and a size; Exec reveals one step per frame, the newest
// character fading in, and writes the result as rich text into the main
// label. A second label, the sub-label, shows plain strings.
//
//   MsgCtrl* m = MsgCtrl::Create(window, 280, -25, 44, engine);
//   m->Regist(line);            // queue a line
//   m->Exec();                  // once per frame
//   if (!m->IsBusy()) ...       // the page is typed out
//
// Text beyond the grid is dropped: a 17th line between two Clears, a 51st
// character of a line, a code whose operand is cut off by the end of the
// line, a flag number outside the user flags and a character code outside
// the character table are each logged once and leave the grid unchanged.
#include "platform/core/Math.h"
#include "platform/scene/Component.h"
#include "platform/ui/PointerHandlers.h"
#include "platform/ui/Text.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Adv {

class AdvGame;

class MsgCtrl : public platform::Component, public platform::IPointerClickHandler {
public:
    static constexpr int MAX_LINES = 16;
    static constexpr int MAX_COLUMNS = 50;
    static constexpr int COLOR_COUNT = 10;
    static constexpr platform::TextAnchor alignment = platform::TextAnchor::UpperLeft;
    static constexpr bool supportRichText = true;
    static constexpr float lineSpacing = 0.8f;

    enum Mode : int {
        MODE_IDLE = 0,
        MODE_DISP = 1,
    };

    static const char* const FontName;
    static const std::array<platform::Color, COLOR_COUNT> ColorTable;

    const char* TypeName() const override { return "MsgCtrl"; }

    // Builders. The control gets its own object "MsgCtrl" under parent
    // (local position zero, unit scale) with the sub-label on a child
    // "SubLabel"; the parent owns both. Create sizes the labels to the
    // parent, Create2 to width x height.
    static MsgCtrl* Create(platform::SceneObject* parent, float x, float y, int size, AdvGame* engine);
    static MsgCtrl* Create2(platform::SceneObject* parent, float width, float height, float x, float y, int size,
                            AdvGame* engine);
    static MsgCtrl* CreateI(platform::SceneObject* parent, float x, float y, int size, AdvGame* engine);

    // Typing.
    void Regist(const std::vector<uint8_t>& bytes);
    // Skips the rebuild while idle and already drawn, so a control at rest
    // costs nearly nothing per frame.
    void Exec();
    void Clear();
    void Cancel();
    bool IsBusy() const { return mode != MODE_IDLE; }
    int GetLines() const { return line; }
    void Reset();
    bool IsEmpty() const { return line == 0; }
    // Nothing to bring up to date: the labels are redrawn by Exec.
    void Refresh() {}

    // Label settings shared by every text of the message font: font,
    // upper-left alignment, rich text, size, line spacing 0.8, the colour of
    // table entry col (0..9; others leave it), text free to run past the
    // bottom. The stage uses it for the speaker name and credit lines.
    static void SetTextProperty(platform::Text* label, int size, int col);
    // An outline of distance (2, -2) in black at 0.9, scaled by the label's
    // own alpha; off disables one that is there and adds none.
    static void SetTextOutline(platform::Text* label, bool on);

    // Labels.
    void SetMessageDirect(const std::string& text);
    void SetDefaultColor(float r, float g, float b, float a);
    void SetOutline(bool on);
    void SetPosition(float x, float y);
    void SetSizePosition(float width, float height, float x, float y);

    // Page-forward input: the decide button this frame or a click on the
    // text (the one-frame latch). Marks the latch as polled.
    bool IsMessageForward();
    // A pointer click on the main label.
    void OnClick();
    void OnPointerClick(platform::PointerEventData&) override { OnClick(); }

    // Markup.
    static std::string OpenColorTag(int k);
    static std::string OpenColorTag2(int k, int alpha);
    static std::string CloseColorTag() { return "</color>"; }
    std::string OpenSizeTag() const;
    static std::string CloseSizeTag() { return "</size>"; }
    int ParseString(int row, const std::vector<uint8_t>& bytes);
    std::string DrawText(int row, int n) const;
    std::string DrawText2(int row, int n) const;

    // What the labels show (rich text).
    const std::string& MainText() const;
    const std::string& SubText() const;
    platform::Text* MainLabel() const { return mainLabel.Get(); }
    platform::Text* SubLabel() const { return subLabel.Get(); }

    // State, named as the rest of the stage reads it.
    int mode = MODE_IDLE;
    int line = 0;
    int timer = 0;
    int dispLines = 0;
    int dispChars = 0;
    float offsetX = 0;
    float offsetY = 0;
    // Each parsed character's code, colour, wait and size; a cell counts
    // only below its line's numChars.
    struct Grid {
        std::array<std::array<char16_t, MAX_COLUMNS>, MAX_LINES> charData{};
        std::array<std::array<int32_t, MAX_COLUMNS>, MAX_LINES> colorData{};
        std::array<std::array<int32_t, MAX_COLUMNS>, MAX_LINES> waitData{};
        std::array<std::array<int32_t, MAX_COLUMNS>, MAX_LINES> sizeData{};
    };
    // All zero until the first character is parsed.
    const Grid& grid() const;
    std::array<int32_t, MAX_LINES> numChars{};
    // The engine whose text speed, character table and user flags the
    // parser reads. Without one (or once it is gone) lines type at speed
    // setting 5 with no table characters and flags reading 0.
    platform::WeakPtr<AdvGame> engine;
    platform::WeakPtr<platform::Text> mainLabel;
    platform::WeakPtr<platform::Text> subLabel;
    bool clicked = false;
    bool clickChecked = false; // polled in the frame it was clicked
    long long clickFrame = 0;

private:
    int LineWait() const;
    // The next character with a wait from column `from` of line dispLines
    // on, moving to later lines; sets timer and dispChars, or goes idle.
    void SeekWaitedChar(int from);
    void AppendChar(int row, int& n, char16_t c, int color, int wait, int size, bool& clipped);
    static void AppendUnit(std::string& out, char16_t c);
    static void SetLabelText(platform::Text* label, std::string text);

    // Made with the first character: the text log holds hundreds of
    // controls, most of which never get a line.
    std::unique_ptr<Grid> grid_;

    // Whether the label shows every registered line as the grid holds
    // them, at that font size; Regist, Clear, Cancel and Reset undo it.
    bool idleDrawn = false;
    int drawnSize = -1;
};

} // namespace Adv
