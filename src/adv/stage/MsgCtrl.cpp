/*
 * Types a message onto a text label character by character, from bytes that mix text with %
 * control codes. Regist parses a line into a grid row of characters, colours, waits and sizes, and
 * starts the timer if nothing is typing. Each Exec call counts the timer down, moves on to the
 * next character with a wait and rebuilds the main label's rich text. line counts the parsed
 * lines, dispLines those shown whole, and dispChars the characters shown of the line being typed;
 * at rest dispLines equals line. A second label on top takes text set directly.
 */
#include "adv/stage/MsgCtrl.h"

#include "adv/engine/AdvGame.h"
#include "common/input/Pad.h"
#include "platform/core/Log.h"
#include "platform/render/Font.h"
#include "platform/resources/Resources.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/Time.h"
#include "platform/ui/Outline.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <utility>

namespace Adv {
namespace {

// Speed setting 5, what a control without an engine types at.
constexpr int kDefaultTextSpeed = 127;
// Digit runs longer than this stop growing: a wait or flag number that
// large is nonsense either way, and the sum must not overflow.
constexpr int kDigitCap = 100000000;

// The masks hold each component to two hex digits, so the tag is 17 characters long and fits the
// buffer for any input.
std::string HexTag(int r, int g, int b, int a) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "<color=#%02X%02X%02X%02X>", r & 0xFF, g & 0xFF, b & 0xFF, a & 0xFF);
    return buf;
}

// Truncates instead of rounding: 0.5 gives 127 and 0.7f gives 178.
int Component255(float c) { return static_cast<int>(static_cast<double>(c) * 255.0); }

// An index outside the table falls back to entry 0, so a bad colour number still gives a
// well-formed tag.
const platform::Color& TableEntry(int k) { return MsgCtrl::ColorTable[(k >= 0 && k < MsgCtrl::COLOR_COUNT) ? k : 0]; }

} // namespace

const char* const MsgCtrl::FontName = "Fonts/FOT-RodinPro-DB_0";

// The digit of a %C code is the index: %C1 selects red and %C6 amber. DrawText writes no tag for
// index 0, which leaves those characters in the label's own colour.
const std::array<platform::Color, MsgCtrl::COLOR_COUNT> MsgCtrl::ColorTable = {{
    {1, 1, 1, 1},        // white
    {1, 0, 0, 1},        // red
    {1, 1, 0, 1},        // yellow
    {0, 1, 1, 1},        // cyan
    {0, 1, 0, 1},        // green
    {1, 0, 1, 1},        // magenta
    {1, 0.5f, 0, 1},     // amber
    {0.6f, 0.6f, 0.6f, 1}, // grey
    {0.7f, 0.5f, 1, 1},  // lavender
    {1, 0.6f, 0.8f, 1},  // pink
}};

// --- Building ---

namespace {

// Labels hang from the left edge and the vertical middle of their parent,
// so x counts from the parent's left and y from its middle.
platform::RectTransform* PlaceLabel(platform::SceneObject* obj) {
    auto* rt = obj->GetOrAddComponent<platform::RectTransform>();
    // Both anchors are the same point, so the size delta is the label's real size and does not
    // stretch with the parent.
    rt->SetAnchors({0, 0.5f}, {0, 0.5f});
    rt->SetPivot({0, 0.5f});
    return rt;
}

} // namespace

// Builds the control with its main label and a child sub-label, and leaves the size to Create and
// Create2.
MsgCtrl* MsgCtrl::CreateI(platform::SceneObject* parent, float x, float y, int size, AdvGame* engine) {
    platform::SceneObject* obj = platform::SceneObject::Create("MsgCtrl", parent);
    obj->SetLocalPosition({0, 0, 0});
    obj->SetLocalRotation(0);
    obj->SetLocalScale({1, 1, 1});
    obj->SetLayer(parent ? parent->layer() : 0);
    // Adds the rect transform that SetPosition and the callers look up later.
    PlaceLabel(obj);
    MsgCtrl* ctrl = obj->AddComponent<MsgCtrl>();
    ctrl->engine = engine;

    auto* main = obj->AddComponent<platform::Text>();
    SetTextProperty(main, size, 0);
    ctrl->mainLabel = main;

    platform::SceneObject* subObj = platform::SceneObject::Create("SubLabel", obj);
    subObj->SetLocalPosition({0, 0, 0});
    subObj->SetLayer(obj->layer());
    PlaceLabel(subObj);
    auto* sub = subObj->AddComponent<platform::Text>();
    SetTextProperty(sub, size, 0);
    // The sub-label shows captions; clicks belong to the main label.
    sub->SetRaycastTarget(false);
    ctrl->subLabel = sub;

    ctrl->SetPosition(x, y);
    // A zero offset lays the sub-label over the main one; as a child it follows when SetPosition
    // moves the control.
    platform::RectTransform::Of(subObj)->SetAnchoredPosition({0, 0});
    return ctrl;
}

// Copies the parent's size once, at creation. A later resize of the parent does not carry over;
// SetSizePosition has to be called for that.
MsgCtrl* MsgCtrl::Create(platform::SceneObject* parent, float x, float y, int size, AdvGame* engine) {
    MsgCtrl* ctrl = CreateI(parent, x, y, size, engine);
    if (platform::RectTransform* prt = parent ? platform::RectTransform::Of(parent) : nullptr) {
        const platform::Vec2 sz = prt->size();
        platform::RectTransform::Of(ctrl->gameObject())->SetSizeDelta(sz);
        if (auto* sub = ctrl->SubLabel()) platform::RectTransform::Of(sub->gameObject())->SetSizeDelta(sz);
    }
    return ctrl;
}

MsgCtrl* MsgCtrl::Create2(platform::SceneObject* parent, float width, float height, float x, float y, int size,
                          AdvGame* engine) {
    MsgCtrl* ctrl = CreateI(parent, x, y, size, engine);
    platform::RectTransform::Of(ctrl->gameObject())->SetSizeDelta({width, height});
    if (auto* sub = ctrl->SubLabel()) platform::RectTransform::Of(sub->gameObject())->SetSizeDelta({width, height});
    return ctrl;
}

// --- Labels ---

void MsgCtrl::SetTextProperty(platform::Text* label, int size, int col) {
    if (!label) return;
    if (auto font = platform::Resources::Load<platform::Font>(FontName)) label->SetFont(font);
    label->SetAlignment(alignment);
    label->SetSupportRichText(supportRichText);
    label->SetFontSize(size);
    label->SetLineSpacing(lineSpacing);
    // A colour index outside the table leaves the label's colour as it was.
    if (col >= 0 && col < COLOR_COUNT) label->SetColor(ColorTable[static_cast<size_t>(col)]);
    label->SetVerticalOverflow(platform::VerticalWrapMode::Overflow);
}

void MsgCtrl::SetTextOutline(platform::Text* label, bool on) {
    if (!label || !label->gameObject()) return;
    auto* outline = label->gameObject()->GetComponent<platform::Outline>();
    if (!on) {
        // Switching off keeps the component for the next switch-on, and adds none to a label that
        // has no outline.
        if (outline) outline->SetEnabled(false);
        return;
    }
    if (!outline) outline = label->gameObject()->AddComponent<platform::Outline>();
    outline->SetEnabled(true);
    outline->SetEffectDistance({2, -2});
    outline->SetEffectColor({0, 0, 0, 0.9f});
    outline->SetUseGraphicAlpha(true);
}

const std::string& MsgCtrl::MainText() const {
    // The result is a reference, so when the label is gone it needs a string that outlives the
    // call.
    static const std::string none;
    const platform::Text* t = mainLabel.Get();
    return t ? t->text() : none;
}

const std::string& MsgCtrl::SubText() const {
    static const std::string none;
    const platform::Text* t = subLabel.Get();
    return t ? t->text() : none;
}

void MsgCtrl::SetLabelText(platform::Text* label, std::string text) {
    // Equal text is not set again, so Exec can hand over a rebuilt string on each call and touch
    // the label only on a change.
    if (label && label->text() != text) label->SetText(std::move(text));
}

// The text is not parsed, so control codes would show as written. Exec writes only the main label,
// so this text stays until Clear or the next call.
void MsgCtrl::SetMessageDirect(const std::string& text) { SetLabelText(SubLabel(), text); }

void MsgCtrl::SetDefaultColor(float r, float g, float b, float a) {
    for (platform::Text* t : {MainLabel(), SubLabel()})
        if (t) t->SetColor({r, g, b, a});
}

void MsgCtrl::SetOutline(bool on) {
    SetTextOutline(MainLabel(), on);
    SetTextOutline(SubLabel(), on);
}

void MsgCtrl::SetPosition(float x, float y) {
    offsetX = x;
    offsetY = y;
    if (auto* rt = platform::RectTransform::Of(gameObject())) rt->SetAnchoredPosition({x, y});
}

void MsgCtrl::SetSizePosition(float width, float height, float x, float y) {
    if (auto* rt = platform::RectTransform::Of(gameObject())) rt->SetSizeDelta({width, height});
    SetPosition(x, y);
    if (auto* sub = SubLabel())
        if (auto* rt = platform::RectTransform::Of(sub->gameObject())) rt->SetSizeDelta({width, height});
}

// --- Input ---

bool MsgCtrl::IsMessageForward() {
    const bool decide = (Common::Pad::Instance()->GetPadStatus().trigger & Common::Pad::BUTTON_A) != 0;
    const long long frame = platform::Time::frameCount();
    // A click holds to the end of its frame once it was polled in it, and
    // otherwise to the end of the next frame. It is let go here rather than
    // at each frame's end, so that the text log's hundreds of labels,
    // never clicked, cost the frame loop nothing.
    if (clicked && (frame > clickFrame + 1 || (frame > clickFrame && clickChecked))) clicked = false;
    // A click in frame 10 that is polled in frame 10 is gone in frame 11. One that comes after
    // that frame's poll is still seen in frame 11 and gone in frame 12.
    if (clicked && frame == clickFrame) clickChecked = true;
    return decide || clicked;
}

void MsgCtrl::OnClick() {
    clicked = true;
    // A new click gets its full term even if an earlier one was already polled.
    clickChecked = false;
    clickFrame = platform::Time::frameCount();
}

// --- Typing ---

const MsgCtrl::Grid& MsgCtrl::grid() const {
    // The grid is allocated when AppendChar stores the first character; until then readers share
    // this one and need no null check.
    static const Grid empty;
    return grid_ ? *grid_ : empty;
}

int MsgCtrl::LineWait() const {
    const AdvGame* game = engine.Get();
    const int s = std::clamp(game ? game->TextSpeed() : kDefaultTextSpeed, 0, 255);
    // Speed 255 gives 1, speed 0 gives 8 and the default 127 gives 4 (7 * 128 / 255 is 3, plus 1).
    // It is never below 1, so text without a %W code is typed out.
    return 7 * (255 - s) / 255 + 1;
}

// Adds a line to the page. While an earlier line is typing, the new one just waits in the grid for
// SeekWaitedChar to reach it; at rest, this method has to start the typing itself.
void MsgCtrl::Regist(const std::vector<uint8_t>& bytes) {
    if (line >= MAX_LINES) {
        ADV_LOG(Debug) << "MsgCtrl: line " << line + 1 << " of a page dropped (room for " << MAX_LINES << ")";
        return;
    }
    numChars[line] = ParseString(line, bytes);
    idleDrawn = false;
    if (mode == MODE_IDLE) {
        const auto& waitData = grid().waitData;
        int first = -1;
        for (int i = 0; i < numChars[line]; ++i)
            if (waitData[line][i] >= 1) {
                first = i;
                break;
            }
        // Characters ahead of the first waited one count as shown: with waits 0, 0, 4, dispChars
        // starts at 2 and the third character is due on the fourth Exec.
        if (first >= 0) {
            timer = waitData[line][first];
            dispChars = first;
            mode = MODE_DISP;
        } else {
            // An empty line or one without waits counts as whole at once, which keeps dispLines
            // equal to line at rest.
            ++dispLines;
            dispChars = 0;
        }
    }
    ++line;
}

// Moves on to the next character with a wait of 1 or more, through later lines if need be. With
// waits 4, 4, 0, 0, 5, the end of the second character calls it with 2; it stops at column 4, so
// dispChars jumps from 2 to 4 and the timer becomes 5. Lines it runs past count as whole, and when
// none is left the control is at rest.
void MsgCtrl::SeekWaitedChar(int from) {
    const auto& waitData = grid().waitData;
    int col = from;
    while (dispLines < line) {
        const int n = numChars[dispLines];
        for (; col < n; ++col)
            if (waitData[dispLines][col] >= 1) {
                timer = waitData[dispLines][col];
                dispChars = col;
                return;
            }
        ++dispLines;
        dispChars = 0;
        col = 0;
    }
    mode = MODE_IDLE;
}

void MsgCtrl::Exec() {
    // A control at rest has nothing new to draw until its lines change.
    const platform::Text* label = mainLabel.Get();
    const int size = label ? label->fontSize() : 0;
    // The font size is compared too, because OpenSizeTag writes a number derived from it into the
    // text.
    if (mode == MODE_IDLE && idleDrawn && drawnSize == size) return;
    if (mode == MODE_DISP) {
        --timer;
        if (timer <= 0) {
            timer = 0;
            // The character whose wait has run out now counts as shown, so the search starts just
            // after it.
            ++dispChars;
            SeekWaitedChar(dispChars);
        }
    }
    std::string text;
    for (int k = 0; k < dispLines && k < MAX_LINES; ++k) {
        text += DrawText(k, numChars[k]);
        text += '\n';
    }
    // The unfinished line follows the whole ones without a line break and with tags on each
    // character.
    if (mode == MODE_DISP) text += DrawText2(dispLines, dispChars);
    SetLabelText(MainLabel(), std::move(text));
    // Set after drawing, so the call that ends the typing still writes the finished page and only
    // later calls return early.
    idleDrawn = mode == MODE_IDLE;
    drawnSize = size;
}

// Empties both labels at once but keeps the grid for reuse; old cells are out of reach because
// numChars is 0. The timer can stay, since Regist sets it before typing starts.
void MsgCtrl::Clear() {
    idleDrawn = false;
    numChars.fill(0);
    line = 0;
    dispLines = 0;
    dispChars = 0;
    SetLabelText(MainLabel(), {});
    SetLabelText(SubLabel(), {});
    mode = MODE_IDLE;
}

// Ends the typing by counting every registered line as whole; the next Exec draws them. The lines
// stay, so a later Regist adds below them.
void MsgCtrl::Cancel() {
    idleDrawn = false;
    mode = MODE_IDLE;
    dispLines = line;
    dispChars = 0;
}

// Frees the grid and, unlike Clear, does not touch the labels: the next Exec empties the main one,
// and the sub-label keeps its text.
void MsgCtrl::Reset() {
    idleDrawn = false;
    mode = MODE_IDLE;
    line = 0;
    timer = 0;
    dispLines = 0;
    dispChars = 0;
    numChars.fill(0);
    grid_.reset();
}

// --- Parsing ---

void MsgCtrl::AppendChar(int row, int& n, char16_t c, int color, int wait, int size, bool& clipped) {
    // A character past the last column is dropped and only noted, so ParseString logs once per
    // line however many are lost.
    if (n >= MAX_COLUMNS) {
        clipped = true;
        return;
    }
    const auto col = static_cast<size_t>(n);
    const auto r = static_cast<size_t>(row);
    if (!grid_) grid_ = std::make_unique<Grid>();
    grid_->charData[r][col] = c;
    grid_->colorData[r][col] = color;
    grid_->waitData[r][col] = wait;
    grid_->sizeData[r][col] = size;
    ++n;
}

// Fills one grid row and returns the number of cells stored. Colour, size and wait start afresh on
// each call, so a code acts on the characters after it up to the end of its own line. A zero byte
// where a character or code would start ends the text.
int MsgCtrl::ParseString(int row, const std::vector<uint8_t>& bytes) {
    if (row < 0 || row >= MAX_LINES) return 0;
    const size_t size = bytes.size();
    // An operand byte that is missing, or is the end of the text, cuts the
    // code off: the code is dropped and the line ends there.
    auto operand = [&](size_t i, uint8_t& out) {
        if (i >= size || bytes[i] == 0) return false;
        out = bytes[i];
        return true;
    };
    // Without any digit the result is 0 and k does not move.
    auto digits = [&](size_t& k) {
        int v = 0;
        while (k < size && bytes[k] >= '0' && bytes[k] <= '9') {
            // The last step starts below the cap, so the result is at most 999999999; further
            // digits are read past and ignored.
            if (v < kDigitCap) v = v * 10 + (bytes[k] - '0');
            ++k;
        }
        return v;
    };

    const AdvGame* game = engine.Get();
    int n = 0;
    int color = 0;
    int large = 0;
    int wait = LineWait();
    bool clipped = false;
    size_t k = 0;
    while (k < size && bytes[k] != 0) {
        const uint8_t b = bytes[k];
        if (b >= 0xC0) {
            // Only a missing second byte cuts the code off. A zero one is valid here, which is why
            // operand is not used.
            if (k + 1 >= size) {
                ADV_LOG(Debug) << "MsgCtrl: character code cut off at the end of a line";
                break;
            }
            // The bytes C1 05 give 0xC105 - 0xC000, index 261 of the engine's table. Without an
            // engine the table size is 0 and the character is dropped.
            const size_t index = static_cast<size_t>((b << 8) | bytes[k + 1]) - 0xC000;
            const size_t tableSize = game ? game->MojiTable().size() : 0;
            if (index < tableSize)
                AppendChar(row, n, game->MojiTable()[index], color, wait, large, clipped);
            else
                ADV_LOG(Debug) << "MsgCtrl: character code " << index << " past the table of " << tableSize;
            k += 2;
        } else if (b == '\\') {
            uint8_t c = 0;
            if (!operand(k + 1, c)) {
                ADV_LOG(Debug) << "MsgCtrl: escape cut off at the end of a line";
                break;
            }
            // After a backslash, a byte other than these two is dropped together with it.
            if (c == '\\' || c == '"') AppendChar(row, n, c, color, wait, large, clipped);
            k += 2;
        } else if (b == '%') {
            uint8_t code = 0;
            if (!operand(k + 1, code)) {
                ADV_LOG(Debug) << "MsgCtrl: control code cut off at the end of a line";
                break;
            }
            k += 2;
            // A break inside the switch leaves only the switch, so this flag carries the cut-off
            // out to the loop.
            bool cut = false;
            switch (code) {
            case '%': AppendChar(row, n, u'%', color, wait, large, clipped); break;
            case '+': large = 1; break;
            case 'C':
            case 'c': {
                uint8_t d = 0;
                if (!operand(k, d)) {
                    cut = true;
                    break;
                }
                color = (d >= '0' && d <= '9') ? d - '0' : 0;
                ++k;
                break;
            }
            case 'D':
            // The number is read past so that it does not show as text; it changes nothing else.
            case 'd': digits(k); break;
            case 'F':
            case 'f':
            case 'N':
            case 'n': {
                const int flag = digits(k);
                if (flag >= AdvGame::UFLAG_SIZE) {
                    ADV_LOG(Debug) << "MsgCtrl: flag number " << flag << " outside the user flags";
                    break;
                }
                // The value is stored as digits at parse time, so a later change of the flag does
                // not alter this line. If flag 12 holds 305, %N12 stores three cells: 3, 0 and 5.
                const int value = game ? game->GetUFlag(flag) : 0;
                for (char ch : std::to_string(value))
                    AppendChar(row, n, static_cast<char16_t>(ch), color, wait, large, clipped);
                break;
            }
            case 'M':
            case 'm': {
                uint8_t x = 0;
                if (!operand(k, x)) {
                    cut = true;
                    break;
                }
                // Any other operand switches back to normal size, so %M1 ends what %+ began.
                large = (x == '2' || x == 'S' || x == 's') ? 1 : 0;
                ++k;
                break;
            }
            case 'W':
            // %W0, or %W without digits, gives the following characters no timer of their own.
            case 'w': wait = digits(k); break;
            default: break;
            }
            if (cut) {
                ADV_LOG(Debug) << "MsgCtrl: operand of %" << static_cast<char>(code) << " cut off at the end of a line";
                break;
            }
        } else if (b == '\t') {
            AppendChar(row, n, u' ', color, wait, large, clipped);
            ++k;
        } else {
            AppendChar(row, n, static_cast<char16_t>(b), color, wait, large, clipped);
            ++k;
        }
    }
    if (clipped) ADV_LOG(Debug) << "MsgCtrl: line longer than " << MAX_COLUMNS << " characters clipped";
    return n;
}

// --- Markup ---

std::string MsgCtrl::OpenColorTag(int k) {
    const platform::Color& c = TableEntry(k);
    return HexTag(Component255(c.r), Component255(c.g), Component255(c.b), Component255(c.a));
}

std::string MsgCtrl::OpenColorTag2(int k, int alpha) {
    const platform::Color& c = TableEntry(k);
    // HexTag keeps only the low byte, so without the clamp an alpha of 256 would turn into 0.
    return HexTag(Component255(c.r), Component255(c.g), Component255(c.b), std::clamp(alpha, 0, 255));
}

std::string MsgCtrl::OpenSizeTag() const {
    const platform::Text* t = mainLabel.Get();
    // Multiplying before dividing keeps the half: 24 gives 36 and 25 gives 37.
    return "<size=" + std::to_string((t ? t->fontSize() : 0) * 3 / 2) + ">";
}

void MsgCtrl::AppendUnit(std::string& out, char16_t c) {
    // Surrogate halves never pair across the grid's cells; a half alone
    // would be invalid UTF-8.
    const char32_t u = (c >= 0xD800 && c <= 0xDFFF) ? U'\uFFFD' : static_cast<char32_t>(c);
    if (u < 0x80) {
        out.push_back(static_cast<char>(u));
    } else if (u < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (u >> 6)));
        out.push_back(static_cast<char>(0x80 | (u & 0x3F)));
    } else {
        // A 16-bit unit needs at most three bytes: 0x3042 becomes E3 81 82.
        out.push_back(static_cast<char>(0xE0 | (u >> 12)));
        out.push_back(static_cast<char>(0x80 | ((u >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (u & 0x3F)));
    }
}

std::string MsgCtrl::DrawText(int row, int n) const {
    std::string out;
    if (row < 0 || row >= MAX_LINES) return out;
    const auto r = static_cast<size_t>(row);
    // Cells past numChars may hold an earlier page's text, so they must not be read.
    n = std::clamp(n, 0, static_cast<int>(numChars[r]));
    const Grid& g = grid();
    int curColor = 0;
    int curSize = 0;
    bool colorOpen = false;
    const std::string sizeTag = OpenSizeTag();
    for (int i = 0; i < n; ++i) {
        const auto c = static_cast<size_t>(i);
        const int color = g.colorData[r][c];
        const int size = g.sizeData[r][c];
        if (color != curColor) {
            // Tags have to nest with size inside colour, so a colour change closes an open size
            // first and opens it again inside the new colour.
            if (curSize) out += CloseSizeTag();
            if (colorOpen) out += CloseColorTag();
            colorOpen = color != 0;
            if (colorOpen) out += OpenColorTag(color);
            if (curSize) out += sizeTag;
            curColor = color;
        }
        if (size != curSize) {
            out += size ? sizeTag : CloseSizeTag();
            curSize = size;
        }
        AppendUnit(out, g.charData[r][c]);
    }
    if (curSize) out += CloseSizeTag();
    if (colorOpen) out += CloseColorTag();
    return out;
}

std::string MsgCtrl::DrawText2(int row, int n) const {
    std::string out;
    if (row < 0 || row >= MAX_LINES) return out;
    const auto r = static_cast<size_t>(row);
    const int count = numChars[r];
    n = std::clamp(n, 0, count);
    const Grid& g = grid();
    // The newest character fades in by its own wait while the timer counts
    // down the next one's. A next wait longer than its own would push the
    // alpha below 0 (a malformed tag), so it is held at 0 until the timer
    // comes within range.
    const int ownWait = n > 0 ? g.waitData[r][static_cast<size_t>(n - 1)] : 0;
    // Adding 1 keeps the divisor above 0. With both waits at 4 the timer runs 4, 3, 2, 1 and the
    // alpha 51, 102, 153, 204; then the next character is the newest and this one is drawn at 255.
    // The 64-bit type is needed because a large %W number times 255 would overflow an int.
    const int64_t denom = static_cast<int64_t>(std::max(ownWait, 0)) + 1;
    const int lastAlpha =
        static_cast<int>(std::clamp<int64_t>(255 - static_cast<int64_t>(std::max(timer, 0)) * 255 / denom, 0, 255));
    const std::string sizeTag = OpenSizeTag();
    for (int i = 0; i < n; ++i) {
        const auto c = static_cast<size_t>(i);
        const bool large = g.sizeData[r][c] != 0;
        // Colour 0 gets a tag here as well, because the tag carries the alpha.
        out += OpenColorTag2(g.colorData[r][c], i == n - 1 ? lastAlpha : 255);
        if (large) out += sizeTag;
        AppendUnit(out, g.charData[r][c]);
        if (large) out += CloseSizeTag();
        out += CloseColorTag();
    }
    return out;
}

} // namespace Adv
