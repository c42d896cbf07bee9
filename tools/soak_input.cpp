// Writes a long input script of random play for a soak run of the game:
//   soak_input SEED FRAMES > soak.txt
//   adv --headless --frames FRAMES --input soak.txt
// Keys, controller buttons, taps, drags, wheel turns and window events at
// random frames, the same script for the same seed on every machine (its own
// generator, no library randomness). Format: docs/input-script.md.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

// splitmix64: small, and the same everywhere.
class Random {
public:
    explicit Random(std::uint64_t seed) : state_(seed) {}
    std::uint64_t Next() {
        std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ULL);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
        return z ^ (z >> 31);
    }
    // 0 .. n-1
    int Below(int n) { return static_cast<int>(Next() % static_cast<std::uint64_t>(n)); }
    int Between(int lo, int hi) { return lo + Below(hi - lo + 1); }

private:
    std::uint64_t state_;
};

// The keys the game reads, the mouse buttons and the controller's buttons;
// the first ones, which move through menus and the story, come up more often.
const char* const kKeys[] = {
    "Return", "Return", "Space", "Escape", "UpArrow", "DownArrow", "LeftArrow", "RightArrow",
    "Return", "Space", "Backspace", "Tab", "F1", "x", "y", "l", "r", "LeftControl", "RightControl",
    "PageUp", "PageDown", "Home", "End", "Delete", "Insert", "KeypadEnter", "LeftShift", "LeftAlt",
    "Comma", "Period", "Minus", "Slash", "Pause", "a", "z", "1", "0", "F2", "F12", "Mouse1", "Mouse2",
    "PadA", "PadB", "PadX", "PadY", "PadStart", "PadBack", "PadLeftShoulder", "PadRightShoulder",
    "PadUp", "PadDown", "PadLeft", "PadRight",
};
const char* const kWindowEvents[] = {"exposed", "resized", "focuslost", "focusgained",
                                     "minimized", "restored", "background"};

template <class T, int N>
constexpr int Count(T (&)[N]) {
    return N;
}

// A layout position, now and then a little off the picture (on a bar).
int Coordinate(Random& r, int size) { return r.Below(10) == 0 ? r.Between(-40, size + 40) : r.Below(size); }

} // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: soak_input SEED FRAMES\n");
        return 2;
    }
    const std::uint64_t seed = std::strtoull(argv[1], nullptr, 10);
    const long frames = std::strtol(argv[2], nullptr, 10);
    if (frames < 1) {
        std::fprintf(stderr, "soak_input: FRAMES must be at least 1\n");
        return 2;
    }
    Random r(seed);
    std::printf("# random play: seed %llu, %ld frames (tools/soak_input.cpp)\n",
                static_cast<unsigned long long>(seed), frames);
    for (long f = 1; f <= frames; ++f) {
        // About one step every eight frames: fast enough to wander through
        // every screen, slow enough for fades and typing to finish now and then.
        if (r.Below(8) != 0) continue;
        const int kind = r.Below(100);
        if (kind < 55) {
            const char* key = kKeys[r.Below(Count(kKeys))];
            std::printf("%ld press %s\n%ld release %s\n", f, key, f + r.Between(1, 12), key);
        } else if (kind < 78) {
            std::printf("%ld tap %d %d\n", f, Coordinate(r, 1920), Coordinate(r, 1080));
        } else if (kind < 88) {
            std::printf("%ld drag %d %d %d %d %d\n", f, Coordinate(r, 1920), Coordinate(r, 1080),
                        Coordinate(r, 1920), Coordinate(r, 1080), r.Between(1, 40));
        } else if (kind < 98) {
            std::printf("%ld scroll %s%d.%d\n", f, r.Below(2) ? "-" : "", r.Below(4), r.Below(10));
        } else {
            std::printf("%ld window %s\n", f, kWindowEvents[r.Below(Count(kWindowEvents))]);
        }
    }
    return 0;
}
