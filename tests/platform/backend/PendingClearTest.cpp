// A clear written only as drawing reaches it must leave the very pixels a
// clear written at once leaves, whatever lands where and in what order.
#include "platform/backend/PendingClear.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <vector>

namespace {

using platform::PendingClear;

constexpr int W = 40, H = 12, PITCH = 48;
constexpr uint32_t CLEAR = 0xFF102030u;

// One drawing onto row y, pixels x0 .. x1 - 1: covering ones write over
// what is there, others read it (a blend).
struct Draw {
    int y, x0, x1;
    bool covers;
    uint32_t value;
};

void Apply(std::vector<uint32_t>& px, const Draw& d) {
    for (int x = std::max(d.x0, 0); x < std::min(d.x1, PITCH); ++x) {
        uint32_t& p = px[static_cast<size_t>(d.y) * PITCH + x];
        p = d.covers ? d.value : p * 31 + d.value;
    }
}

// The same drawings after a clear written at once, and reaching a pending
// one; the clear covers part of the rows only, and what lies outside it
// (and the pitch's spare pixels) must stay as it was.
void ExpectSame(const std::vector<Draw>& draws, int rx, int ry, int rw, int rh) {
    std::vector<uint32_t> want(static_cast<size_t>(PITCH) * H), got;
    for (size_t i = 0; i < want.size(); ++i) want[i] = static_cast<uint32_t>(i * 2654435761u);
    got = want;
    for (int y = ry; y < ry + rh; ++y) std::fill_n(want.begin() + y * PITCH + rx, rw, CLEAR);
    for (const Draw& d : draws) Apply(want, d);

    PendingClear owed;
    owed.Begin(got.data(), PITCH, rx, ry, rw, rh, CLEAR);
    for (const Draw& d : draws) {
        owed.Reach(d.y, d.x0, d.x1, d.covers);
        Apply(got, d);
    }
    owed.Settle();
    EXPECT_FALSE(owed.pending());
    for (size_t i = 0; i < want.size(); ++i)
        ASSERT_EQ(got[i], want[i]) << "row " << i / PITCH << " pixel " << i % PITCH;
}

TEST(PendingClear, DrawingInAnyOrderLeavesWhatAClearWrittenFirstLeaves) {
    struct Case {
        const char* what;
        std::vector<Draw> draws;
    } cases[] = {
        {"nothing drawn", {}},
        {"a blend, then a copy over part of it",
         {{2, 5, 20, false, 7}, {2, 10, 15, true, 9}}},
        {"copies apart on one row, the gap between them cleared",
         {{3, 2, 6, true, 1}, {3, 30, 36, true, 2}, {3, 12, 14, false, 3}}},
        {"a copy to the left of what the row had, then one to the right",
         {{4, 20, 25, true, 1}, {4, 3, 8, true, 2}, {4, 33, 39, false, 3}}},
        {"drawing past the clear's edges", {{5, -4, 60, false, 4}, {6, 0, 48, true, 5}}},
        {"rows outside the clear", {{0, 0, 40, false, 6}, {11, 0, 40, true, 7}}},
        {"nothing wide", {{7, 9, 9, true, 1}, {7, 12, 10, false, 2}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ExpectSame(c.draws, 1, 1, 38, 10);
    }
}

TEST(PendingClear, RandomDrawingLeavesWhatAClearWrittenFirstLeaves) {
    std::mt19937 random(5);
    for (int round = 0; round < 300; ++round) {
        std::vector<Draw> draws(random() % 12);
        for (Draw& d : draws) {
            d.y = static_cast<int>(random() % H);
            d.x0 = static_cast<int>(random() % (PITCH + 8)) - 4;
            d.x1 = d.x0 + static_cast<int>(random() % 30);
            d.covers = random() % 2 != 0;
            d.value = static_cast<uint32_t>(random());
        }
        const int rx = static_cast<int>(random() % 8), ry = static_cast<int>(random() % 4);
        ExpectSame(draws, rx, ry, W - rx, H - ry - static_cast<int>(random() % 3));
        if (HasFatalFailure()) return;
    }
}

TEST(PendingClear, ANewClearFirstWritesWhatTheLastOneOwed) {
    std::vector<uint32_t> px(static_cast<size_t>(PITCH) * H, 5);
    PendingClear owed;
    owed.Begin(px.data(), PITCH, 0, 0, W, H, 1);
    owed.Reach(0, 0, 10, true);
    owed.Begin(px.data(), PITCH, 0, 6, W, 6, 2);
    EXPECT_EQ(px[0], 5u) << "covered by drawing";
    EXPECT_EQ(px[10], 1u);
    EXPECT_EQ(px[static_cast<size_t>(7) * PITCH], 1u) << "the second clear is owed yet";
    owed.Settle();
    EXPECT_EQ(px[static_cast<size_t>(7) * PITCH], 2u);
    // Forgotten, nothing more is written.
    owed.Begin(px.data(), PITCH, 0, 0, W, H, 3);
    owed.Drop();
    owed.Settle();
    EXPECT_EQ(px[10], 1u);
}

} // namespace
