// Writes the opening movie "Movies/demo01": a pocket watch face whose hand
// sweeps and stops, fading in from black and out again, in greys.
//
//   build/tools/demo_movie assets/Resources/Movies/demo01.avi
#include "support/MediaFixtures.h"

#include <cmath>
#include <cstdio>

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: demo_movie OUT.avi\n");
        return 2;
    }
    testsupport::MovieParams p;
    p.width = 480;
    p.height = 270;
    p.fps = 30;
    p.frames = 105;
    p.withAudio = false;
    const double cx = p.width / 2.0, cy = p.height / 2.0, radius = 96;
    p.luma = [&](int frame, int x, int y) {
        const double fadeIn = std::min(1.0, frame / 20.0);
        const double fadeOut = std::min(1.0, (p.frames - 1 - frame) / 20.0);
        const double light = std::max(0.0, std::min(fadeIn, fadeOut));
        const double dx = x + 0.5 - cx, dy = y + 0.5 - cy;
        const double r = std::hypot(dx, dy);
        double v = 18 + 22 * std::exp(-r * r / (2 * 140.0 * 140.0));
        // The case and the twelve marks.
        if (std::fabs(r - radius) < 5) v = 200;
        const double a = std::atan2(dy, dx);
        const double step = 2 * M_PI / 12;
        const double nearest = std::round(a / step) * step;
        if (r > radius - 20 && r < radius - 8 && std::fabs(a - nearest) * r < 2.5) v = 170;
        // The hand sweeps three quarters round and stops at ten past.
        const double t = std::min(1.0, frame / 70.0);
        const double eased = 1 - (1 - t) * (1 - t) * (1 - t);
        const double hand = -M_PI / 2 + eased * 1.6 * M_PI;
        const double along = dx * std::cos(hand) + dy * std::sin(hand);
        const double across = -dx * std::sin(hand) + dy * std::cos(hand);
        if (along > -6 && along < radius - 24 && std::fabs(across) < 3) v = 235;
        if (r < 7) v = 235;
        return static_cast<int>(v * light);
    };
    if (!testsupport::WriteMovie(argv[1], p)) {
        std::fprintf(stderr, "demo_movie: could not write %s\n", argv[1]);
        return 1;
    }
    return 0;
}
