/*
 * Turns the argument list into CommandLineOptions in one pass from left to right, stopping at the
 * first error. Each option's own value is checked as it is read; rules between options wait until
 * the loop is over. Paths and scene names come back as typed, since the caller checks that they
 * exist. Numeric values share one strict integer reader, so they all refuse signs, spaces and
 * trailing text.
 */
#include "platform/app/CommandLine.h"

#include <cerrno>
#include <cstdlib>
#include <sstream>

namespace platform {
namespace {

// A whole decimal integer in [lo, hi], nothing else.
bool ParseInt(const std::string& s, long long lo, long long hi, long long& out) {
    // Eighteen digits always fit a long long, so the conversion below cannot overflow. Leading
    // zeros count towards the length: "007" reads as 7, but nineteen zeros are refused.
    if (s.empty() || s.size() > 18) return false;
    // strtoll alone would accept "+5", " 5" and the front of "5x"; this loop refuses all three.
    for (char c : s)
        if (c < '0' || c > '9') return false;
    errno = 0;
    long long v = std::strtoll(s.c_str(), nullptr, 10);
    if (errno != 0 || v < lo || v > hi) return false;
    // Written only on success, so after a failure the caller's variable keeps its old value.
    out = v;
    return true;
}

constexpr long long MAX_FRAMES = 1000000000LL;

} // namespace

CommandLine::Result CommandLine::Parse(const std::vector<std::string>& args) {
    Result r;
    CommandLineOptions& o = r.options;
    bool titleGiven = false, chapterGiven = false;
    // Returns a copy of the result so far. Options read before the error are still in it, so ok
    // has to be looked at first.
    auto fail = [&](std::string msg) {
        r.ok = false;
        r.error = std::move(msg);
        return r;
    };

    for (size_t i = 0; i < args.size(); ++i) {
        std::string arg = args[i];
        std::string value;
        bool hasInlineValue = false;
        if (arg.rfind("--", 0) == 0) {
            // Splits at the first '=', so "--input=a=b" gives the value "a=b". "--log=" counts as
            // an inline value that is empty and does not reach for the next argument.
            size_t eq = arg.find('=');
            if (eq != std::string::npos) {
                value = arg.substr(eq + 1);
                arg = arg.substr(0, eq);
                hasInlineValue = true;
            }
        } else {
            return fail("unexpected argument \"" + arg + "\"");
        }
        // The next argument is taken as it stands, even if it begins with "--". Advancing i here
        // keeps the outer loop from reading the value as an option.
        auto takeValue = [&](std::string& into) -> bool {
            if (hasInlineValue) {
                into = value;
            } else {
                if (i + 1 >= args.size()) return false;
                into = args[++i];
            }
            return true;
        };
        auto noValue = [&]() { return !hasInlineValue; };

        if (arg == "--help") {
            if (!noValue()) return fail("--help takes no value");
            // Parsing goes on, so a bad option after --help still makes the whole command line
            // fail.
            o.help = true;
        } else if (arg == "--headless") {
            if (!noValue()) return fail("--headless takes no value");
            o.headless = true;
        } else if (arg == "--frames") {
            std::string v;
            // 0 is refused because in the options it stands for no limit.
            if (!takeValue(v) || !ParseInt(v, 1, MAX_FRAMES, o.frames))
                return fail("--frames needs a number of frames from 1 to " + std::to_string(MAX_FRAMES));
        } else if (arg == "--assets" || arg == "--user-dir" || arg == "--scene" || arg == "--input" ||
                   arg == "--log") {
            std::string v;
            if (!takeValue(v) || v.empty()) return fail(arg + " needs a value");
            // Exactly one of these five tests matches. When an option is repeated, the last value
            // wins.
            if (arg == "--assets") o.assetsDir = v;
            if (arg == "--user-dir") o.userDir = v;
            if (arg == "--scene") o.scene = v;
            if (arg == "--input") o.inputFile = v;
            if (arg == "--log") o.logFile = v;
        } else if (arg == "--title" || arg == "--chapter") {
            std::string v;
            long long n = 0;
            long long hi = arg == "--title" ? MAX_TITLE : MAX_CHAPTER;
            if (!takeValue(v) || !ParseInt(v, 1, hi, n))
                return fail(arg + " needs a number from 1 to " + std::to_string(hi));
            if (arg == "--title") {
                o.title = static_cast<int>(n);
                titleGiven = true;
            } else {
                o.chapter = static_cast<int>(n);
                chapterGiven = true;
            }
        } else if (arg == "--screenshot") {
            std::string v;
            if (!takeValue(v)) return fail("--screenshot needs FRAME:FILE.png");
            // The first colon ends the frame number, so the path may hold more of them:
            // "5:a:b.png" is frame 5 and file "a:b.png". "5:" is refused for its empty path.
            size_t colon = v.find(':');
            ScreenshotRequest s;
            if (colon == std::string::npos || !ParseInt(v.substr(0, colon), 1, MAX_FRAMES, s.frame) ||
                colon + 1 >= v.size())
                return fail("--screenshot needs FRAME:FILE.png with a frame from 1, got \"" + v + "\"");
            s.path = v.substr(colon + 1);
            o.screenshots.push_back(std::move(s));
        } else {
            return fail("unknown option \"" + arg + "\"");
        }
    }
    // Checked after the loop so that the two may come in either order.
    if (titleGiven != chapterGiven) return fail("--title and --chapter go together");
    // Both flags are equal by now, so testing the title covers the chapter too.
    if (titleGiven && !o.scene.empty()) return fail("--scene and --title/--chapter exclude each other");
    r.ok = true;
    return r;
}

// The tail of 10 frames and the exit codes are typed out here, so a change to SCRIPT_TAIL_FRAMES
// or to main's codes must be repeated in this text.
std::string CommandLine::Help(const std::string& programName) {
    std::ostringstream h;
    h << "Usage: " << programName << " [options]\n"
      << "\n"
      << "Without options the game opens a window on its start-up scene with the built-in content.\n"
      << "\n"
      << "Options:\n"
      << "  --help                    show this text and exit\n"
      << "  --headless                no window and no audio device; every frame is exactly 1/60 s,\n"
      << "                            drawn into an off-screen 1920x1080 picture (only the first\n"
      << "                            frame and the --screenshot frames are drawn)\n"
      << "  --frames N                stop after N frames\n"
      << "  --assets DIR              the streaming-assets folder (default: assets/StreamingAssets\n"
      << "                            beside the program)\n"
      << "  --user-dir DIR            the persistent data folder: preferences, downloads, user\n"
      << "                            config.json (default: the per-user preference folder)\n"
      << "  --scene NAME              start in the named scene\n"
      << "  --title T --chapter C     start in title T, chapter C\n"
      << "  --input FILE              scripted input, frame by frame (see docs/input-script.md);\n"
      << "                            headless without --frames, the run ends 10 frames after its\n"
      << "                            last step\n"
      << "  --screenshot FRAME:FILE   write frame FRAME (1 is the first) to FILE as PNG; repeatable\n"
      << "  --log FILE                write the debug log to FILE instead of standard error\n"
      << "\n"
      << "Keys of the window: F11 or Alt+Enter toggles fullscreen.\n"
      << "Exit codes: 0 done, 1 start-up failed, 2 bad options.\n";
    return h.str();
}

} // namespace platform
