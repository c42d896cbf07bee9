/*
 * Turns keys and axes into one frame's button masks, then derives key repeat from them. Update
 * clears the masks, lets the key table and the axis lists OR their bits in, and only then runs
 * UpdateRepeat, which needs the finished held mask. The mask it saves as oldHold is what the next
 * frame's axis code compares with to find presses and releases.
 */
#include "common/input/Pad.h"

#include "platform/input/Input.h"
#include "platform/scene/SceneObject.h"

namespace Common {
namespace {

using platform::Input;
using platform::KeyCode;

platform::WeakPtr<Pad> g_instance;

// An axis counts as a direction strictly beyond these.
constexpr float DIRECTION_THRESHOLD = 0.3f;
constexpr float AXIS_BUTTON_THRESHOLD = 0.9f;

} // namespace

Pad* Pad::Instance() {
    if (Pad* p = g_instance.Get()) return p;
    platform::SceneObject* obj = platform::SceneObject::Create("Pad");
    Pad* pad = obj->AddComponent<Pad>();
    g_instance = pad;
    obj->DontDestroyOnLoad();
    return pad;
}

Pad::Pad() {
    // Several keys may share one bit: Space and Return both give BUTTON_A, and Update ORs them
    // together.
    maskList = {
        {KeyCode::Mouse1, BUTTON_B},      {KeyCode::Space, BUTTON_A},       {KeyCode::X, BUTTON_X},
        {KeyCode::Y, BUTTON_Y},           {KeyCode::L, BUTTON_L},           {KeyCode::R, BUTTON_R},
        {KeyCode::LeftArrow, BUTTON_LEFT}, {KeyCode::UpArrow, BUTTON_UP},   {KeyCode::RightArrow, BUTTON_RIGHT},
        {KeyCode::DownArrow, BUTTON_DOWN}, {KeyCode::Return, BUTTON_A},     {KeyCode::Backspace, BUTTON_B},
        {KeyCode::F1, BUTTON_START},      {KeyCode::F9, BUTTON_DEBUG},      {KeyCode::LeftControl, BUTTON_ZL},
        {KeyCode::RightControl, BUTTON_ZR}, {KeyCode::Escape, BUTTON_B},
    };
    keyAxisList = {{"Horizontal", "Vertical"}};
    yAxisList = {"Mouse ScrollWheel"};
}

// Axes send no down or up events, so both are found by comparing with the previous frame's held
// mask. When x swings from -0.5 to 0.5, oldHold still has the left bit: right is triggered and
// left is released in the same frame.
void Pad::AxisButtons(const std::vector<AxisPair>& pairs, uint32_t right, uint32_t left, uint32_t up, uint32_t down,
                      uint32_t oldHold, PadStatus& st) {
    const uint32_t group = right | left | up | down;
    for (const AxisPair& p : pairs) {
        float x = Input::GetAxis(p.first);
        float y = Input::GetAxis(p.second);
        uint32_t bits = 0;
        if (x > DIRECTION_THRESHOLD) bits |= right;
        if (x < -DIRECTION_THRESHOLD) bits |= left;
        if (y > DIRECTION_THRESHOLD) bits |= up;
        if (y < -DIRECTION_THRESHOLD) bits |= down;
        st.hold |= bits;
        st.release |= oldHold & (group & ~bits);
        st.trigger |= bits & ~oldHold;
    }
}

// The last name in the list wins; an empty list leaves the field as it was.
void Pad::ReadAxes(const std::vector<std::string>& names, float& into) {
    for (const std::string& n : names) into = Input::GetAxis(n);
}

void Pad::Update() {
    PadStatus& st = padStatus;
    const uint32_t old = padRepeat.oldHold;
    st.hold = st.release = st.trigger = 0;

    for (const auto& [key, mask] : maskList) {
        // A key that went down this frame counts as held even when it came
        // up again in the same frame: a short tap then still reaches the
        // repeat mask, which moves the cursors.
        if (Input::GetKey(key) || Input::GetKeyDown(key)) st.hold |= mask;
        if (Input::GetKeyUp(key)) st.release |= mask;
        if (Input::GetKeyDown(key)) st.trigger |= mask;
    }

    AxisButtons(keyAxisList, BUTTON_RIGHT, BUTTON_LEFT, BUTTON_UP, BUTTON_DOWN, old, st);
    AxisButtons(emuAxisList, BUTTON_EMULATION_RIGHT, BUTTON_EMULATION_LEFT, BUTTON_EMULATION_UP, BUTTON_EMULATION_DOWN,
                old, st);
    AxisButtons(emuAxisList2, BUTTON_EMULATION2_RIGHT, BUTTON_EMULATION2_LEFT, BUTTON_EMULATION2_UP,
                BUTTON_EMULATION2_DOWN, old, st);

    for (const auto& [axis, mask] : axis2MaskList) {
        if (Input::GetAxis(axis) >= AXIS_BUTTON_THRESHOLD) {
            st.hold |= mask;
            st.trigger |= mask & ~old;
        } else {
            st.release |= mask & old;
        }
    }

    ReadAxes(xAxisList, st.x);
    ReadAxes(yAxisList, st.y);
    ReadAxes(x2AxisList, st.x2);
    ReadAxes(y2AxisList, st.y2);

    UpdateRepeat();
    UpdatePanel();
}

// With the defaults of 20 and 5, a steady mask repeats on its first frame, at count 0, and then at
// counts 20, 25, 30. A change to another nonzero mask restarts the count and sends out the whole
// new mask at once.
void Pad::UpdateRepeat() {
    PadRepeat& r = padRepeat;
    const uint32_t h = padStatus.hold;
    r.repeat = 0;
    if (h != 0) {
        if (h == r.oldHold) {
            ++r.count;
            if (r.count >= r.repeatStartFrame && r.repeatFrame > 0 && (r.count - r.repeatStartFrame) % r.repeatFrame == 0)
                r.repeat = h;
        } else {
            r.count = 0;
            r.repeat = h;
        }
    }
    // Stored even when nothing is held, so that pressing the same button again after a gap counts
    // as a new mask.
    r.oldHold = h;
}

// Here count is already 1 on the first touched frame, so the defaults repeat at counts 1, 20, 25.
// A count left above 0 without a touch marks the frame of letting go; clearing it keeps release to
// that one frame.
void Pad::UpdatePanel() {
    PanelStatus& p = panelStatus;
    p.trigger = p.release = p.repeat = false;
    if (p.touch == 1) {
        ++p.count;
        if (p.count == 1) p.trigger = p.repeat = true;
        if (p.count >= p.repeatStartFrame && p.repeatFrame > 0 && (p.count - p.repeatStartFrame) % p.repeatFrame == 0)
            p.repeat = true;
    } else {
        if (p.count > 0) p.release = true;
        p.count = 0;
    }
}

} // namespace Common
