/*
 * Turns a text script into a list of timed input steps and replays them frame by frame. Parse
 * reads one line at a time, appends one or more steps for it and at the end sorts them all by
 * frame; Load does the same for a file and puts its path before the error. Apply finds the steps
 * of a frame by binary search, so it relies on that sort, and hands them to Input or Events.
 * Positions stay in layout units until then and are converted with the drawable size of that
 * moment.
 */
#include "platform/app/InputScript.h"

#include "platform/app/Screen.h"
#include "platform/core/Log.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cmath>
#include <fstream>
#include <sstream>

namespace platform {
namespace {

// With both limits the latest frame a step can have is 1000000000 + 100000, so the sums frame + 1
// and frame + i in Parse cannot overflow.
constexpr long long MAX_FRAME = 1000000000LL;
// Each frame of a drag is a step of its own, so this also bounds what one line can add: 100000
// moves plus the first move, the press and the release.
constexpr long long MAX_DRAG_FRAMES = 100000;
// Began and Ended must carry the same id to belong to one finger. Touches that overlap in time
// share it too.
constexpr long long SCRIPT_FINGER = 1;

bool EqualNoCase(const std::string& a, const std::string& b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               // std::tolower is undefined for negative values, which a plain char can hold, hence
               // the casts.
               return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
           });
}

// Count stands for "no such button"; Parse tests for it.
ControllerButton ButtonFromName(const std::string& name) {
    static const std::pair<const char*, ControllerButton> names[] = {
        {"PadA", ControllerButton::A},
        {"PadB", ControllerButton::B},
        {"PadX", ControllerButton::X},
        {"PadY", ControllerButton::Y},
        {"PadBack", ControllerButton::Back},
        {"PadStart", ControllerButton::Start},
        {"PadLeftShoulder", ControllerButton::LeftShoulder},
        {"PadRightShoulder", ControllerButton::RightShoulder},
        {"PadUp", ControllerButton::DpadUp},
        {"PadDown", ControllerButton::DpadDown},
        {"PadLeft", ControllerButton::DpadLeft},
        {"PadRight", ControllerButton::DpadRight},
    };
    for (auto& [n, b] : names)
        if (EqualNoCase(name, n)) return b;
    return ControllerButton::Count;
}

// On an unknown name out keeps its old value and the result is false.
bool WindowEventFromName(const std::string& name, WindowEvent& out) {
    static const std::pair<const char*, WindowEvent> names[] = {
        {"exposed", WindowEvent::Exposed},       {"resized", WindowEvent::Resized},
        {"focuslost", WindowEvent::FocusLost},   {"focusgained", WindowEvent::FocusGained},
        {"minimized", WindowEvent::Minimized},   {"restored", WindowEvent::Restored},
        {"background", WindowEvent::Background},
    };
    for (auto& [n, e] : names)
        if (EqualNoCase(name, n)) {
            out = e;
            return true;
        }
    return false;
}

// Takes the next word and accepts it only if the whole of it is a number: "12px" fails instead of
// reading as 12. On failure out is unchanged.
bool ReadNumber(std::istringstream& in, float& out) {
    std::string word;
    if (!(in >> word)) return false;
    char* end = nullptr;
    errno = 0;
    float v = std::strtof(word.c_str(), &end);
    // errno catches values out of float's range, the end pointer catches trailing characters, and
    // isfinite refuses "inf" and "nan", which strtof itself accepts.
    if (errno != 0 || end != word.c_str() + word.size() || !std::isfinite(v)) return false;
    out = v;
    return true;
}

// Reads a word of plain digits within lo..hi, both included; a sign, a point or a space inside it
// fails. Leading zeros are allowed, so "007" is 7.
bool ReadCount(std::istringstream& in, long long lo, long long hi, long long& out) {
    std::string word;
    // Eighteen digits always fit a long long, so std::stoll below cannot throw.
    if (!(in >> word) || word.empty() || word.size() > 18) return false;
    for (char c : word)
        if (c < '0' || c > '9') return false;
    long long v = std::stoll(word);
    if (v < lo || v > hi) return false;
    out = v;
    return true;
}

} // namespace

// A line is split into frame, verb and arguments; each verb's branch takes its own words and
// pushes steps, and what is left over is checked once after the branches.
InputScript::Result InputScript::Parse(const std::string& text) {
    Result r;
    std::vector<Step>& steps = r.script.steps_;
    std::istringstream lines(text);
    std::string line;
    int lineNo = 0;
    // Clears the steps already gathered, so a failed result carries an empty script and not the
    // part before the bad line.
    auto fail = [&](const std::string& why) {
        r.ok = false;
        r.error = "line " + std::to_string(lineNo) + ": " + why;
        r.script.steps_.clear();
        return r;
    };
    while (std::getline(lines, line)) {
        // Counted before blank lines are skipped, so that the number in an error matches the text.
        ++lineNo;
        // The rest of a line after # is dropped, also behind an action.
        if (size_t hash = line.find('#'); hash != std::string::npos) line.erase(hash);
        std::istringstream in(line);
        std::string first;
        if (!(in >> first)) continue; // blank or comment
        // ReadCount reads from a stream, and the word has already been taken from the line to
        // detect a blank one, so it gets a stream of its own.
        std::istringstream frameIn(first);
        long long frame = 0;
        if (!ReadCount(frameIn, 1, MAX_FRAME, frame)) return fail("a line starts with a frame number from 1");
        std::string verb;
        if (!(in >> verb)) return fail("a frame number needs an action");

        if (verb == "press" || verb == "release") {
            std::string name;
            if (!(in >> name)) return fail(verb + " needs a key or button");
            bool down = verb == "press";
            // Keys are looked up first: a name that both tables knew would be the key.
            if (KeyCode k = KeyCodeFromName(name); k != KeyCode::None) {
                steps.push_back({frame, Kind::Key, down, k, ControllerButton::Count, {}});
            } else if (ControllerButton b = ButtonFromName(name); b != ControllerButton::Count) {
                steps.push_back({frame, Kind::Button, down, KeyCode::None, b, {}});
            } else {
                return fail("unknown key or button \"" + name + "\"");
            }
        } else if (verb == "tap") {
            Vec2 p;
            if (!ReadNumber(in, p.x) || !ReadNumber(in, p.y)) return fail("tap needs x y");
            // The move comes before the press so that the pointer is in place when the button goes
            // down. The release waits for the next frame, so a tap at frame 10 is down in 10 and
            // up in 11.
            steps.push_back({frame, Kind::PointerMove, false, KeyCode::None, ControllerButton::Count, p});
            steps.push_back({frame, Kind::PointerButton, true, KeyCode::None, ControllerButton::Count, p});
            steps.push_back({frame + 1, Kind::PointerButton, false, KeyCode::None, ControllerButton::Count, p});
        } else if (verb == "touch") {
            // A finger, which arrives as its own pointer (it does not hover,
            // and it is not the mouse button).
            Vec2 p;
            if (!ReadNumber(in, p.x) || !ReadNumber(in, p.y)) return fail("touch needs x y");
            steps.push_back({frame, Kind::Touch, true, KeyCode::None, ControllerButton::Count, p});
            // Like a tap, the finger stays down for one frame step; there is no move before it.
            steps.push_back({frame + 1, Kind::Touch, false, KeyCode::None, ControllerButton::Count, p});
        } else if (verb == "drag") {
            Vec2 a, b;
            long long frames = DEFAULT_DRAG_FRAMES;
            if (!ReadNumber(in, a.x) || !ReadNumber(in, a.y) || !ReadNumber(in, b.x) || !ReadNumber(in, b.y))
                return fail("drag needs x1 y1 x2 y2 [frames]");
            std::string rest;
            // The count is optional, but a word in its place that is no valid count fails the
            // line.
            if (in >> rest) {
                std::istringstream countIn(rest);
                if (!ReadCount(countIn, 1, MAX_DRAG_FRAMES, frames))
                    return fail("the frames of a drag go from 1 to " + std::to_string(MAX_DRAG_FRAMES));
            }
            steps.push_back({frame, Kind::PointerMove, false, KeyCode::None, ControllerButton::Count, a});
            steps.push_back({frame, Kind::PointerButton, true, KeyCode::None, ControllerButton::Count, a});
            // The press is at the starting frame and the moves follow it. A drag at frame 5 from x
            // 0 to x 100 in 4 frames moves to 25, 50, 75 and 100 in frames 6 to 9, and the release
            // is in frame 9 too, after the last move.
            for (long long i = 1; i <= frames; ++i) {
                float t = static_cast<float>(i) / static_cast<float>(frames);
                Vec2 p{a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t};
                steps.push_back({frame + i, Kind::PointerMove, false, KeyCode::None, ControllerButton::Count, p});
            }
            steps.push_back({frame + frames, Kind::PointerButton, false, KeyCode::None, ControllerButton::Count, b});
        } else if (verb == "scroll") {
            float notches = 0;
            if (!ReadNumber(in, notches)) return fail("scroll needs a number of notches");
            steps.push_back({frame, Kind::Scroll, false, KeyCode::None, ControllerButton::Count, {0, notches}});
        } else if (verb == "window") {
            std::string name;
            Step step{frame, Kind::Window, false, KeyCode::None, ControllerButton::Count, {}};
            if (!(in >> name) || !WindowEventFromName(name, step.window))
                return fail("window needs an event (exposed, resized, focuslost, focusgained, minimized, restored, "
                            "background)");
            steps.push_back(step);
        } else {
            return fail("unknown action \"" + verb + "\" (press, release, tap, touch, drag, scroll, window)");
        }
        std::string extra;
        // Reached by every verb that parsed well, so surplus arguments fail the line whatever its
        // action.
        if (in >> extra) return fail("unexpected \"" + extra + "\" at the end");
    }
    // Script lines may come in any frame order, and a tap or drag adds steps beyond its own frame,
    // so the list is not sorted yet. The sort must be stable: within a frame a move has to stay
    // before its press, and the last move of a drag before its release.
    std::stable_sort(steps.begin(), steps.end(), [](const Step& x, const Step& y) { return x.frame < y.frame; });
    r.ok = true;
    return r;
}

InputScript::Result InputScript::Load(const std::string& path) {
    // Binary mode leaves carriage returns in the text; the word reads in Parse skip them as white
    // space.
    std::ifstream f(path, std::ios::binary);
    if (!f) {
        Result r;
        r.error = "cannot read " + path;
        return r;
    }
    std::ostringstream text;
    text << f.rdbuf();
    Result r = Parse(text.str());
    if (!r.ok) r.error = path + ", " + r.error;
    return r;
}

// Keeps no position between calls, so frames can be asked for in any order, but steps of a frame
// that is never asked for are not made up later.
void InputScript::Apply(long long frame) const {
    auto it = std::lower_bound(steps_.begin(), steps_.end(), frame,
                               [](const Step& s, long long f) { return s.frame < f; });
    // A line per frame that has steps, so a run's log can be read against
    // the script.
    if (it != steps_.end() && it->frame == frame) ADV_LOG(Debug) << "input: frame " << frame;
    for (; it != steps_.end() && it->frame == frame; ++it) {
        switch (it->kind) {
        case Kind::Key: Input::InjectKey(it->key, it->down); break;
        case Kind::Button: Input::InjectControllerButton(it->button, it->down); break;
        case Kind::PointerMove: Input::InjectMousePosition(Screen::LayoutToScreen(it->layout)); break;
        case Kind::PointerButton:
            // The position is sent again with the button, so that press and release happen at the
            // step's own place even if the pointer has moved since.
            Input::InjectMousePosition(Screen::LayoutToScreen(it->layout));
            Input::InjectMouseButton(0, it->down);
            break;
        // Not converted to screen pixels: for a scroll this field holds notches.
        case Kind::Scroll: Input::InjectScroll(it->layout); break;
        case Kind::Window: Events::Push(it->window); break;
        case Kind::Touch:
            Input::InjectTouch(SCRIPT_FINGER, it->down ? TouchPhase::Began : TouchPhase::Ended,
                               Screen::LayoutToScreen(it->layout));
            break;
        }
    }
}

} // namespace platform
