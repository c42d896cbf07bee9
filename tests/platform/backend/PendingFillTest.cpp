// A fill written only as drawing reaches it must leave the very pixels the
// fill written at once leaves, whatever lands where and in what order, and
// blends over owed pixels must blend over what they are owed.
#include "platform/backend/PendingFill.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <vector>

namespace {

using platform::PendingFill;

constexpr int W = 40, H = 12, PITCH = 48;
constexpr uint32_t CLEAR = 0xFF102030u;

// One drawing onto row y, pixels x0 .. x1 - 1: covering ones write over
// what is there, others read it (a blend).
struct Draw {
    int y, x0, x1;
    bool covers;
    uint32_t value;
};

uint32_t Blended(uint32_t under, uint32_t value) { return under * 31 + value; }

void Apply(std::vector<uint32_t>& px, const Draw& d) {
    for (int x = std::max(d.x0, 0); x < std::min(d.x1, PITCH); ++x) {
        uint32_t& p = px[static_cast<size_t>(d.y) * PITCH + x];
        p = d.covers ? d.value : Blended(p, d.value);
    }
}

// What the fill owes: a value, or the texels of a picture (its own pitch).
struct Fill {
    bool copy;
    std::vector<uint32_t> texels;
    static constexpr int TEXEL_PITCH = 45;
    uint32_t At(int x, int y) const { return copy ? texels[static_cast<size_t>(y) * TEXEL_PITCH + x] : CLEAR; }
};

Fill MakeFill(bool copy, uint32_t seed) {
    Fill f{copy, {}};
    if (copy) {
        f.texels.resize(static_cast<size_t>(Fill::TEXEL_PITCH) * H);
        for (size_t i = 0; i < f.texels.size(); ++i) f.texels[i] = static_cast<uint32_t>(i * 40503u + seed);
    }
    return f;
}

// The same drawings after the fill written at once, and reaching a
// pending one; the fill covers part of the rows only, and what lies outside
// it (and the pitch's spare pixels) must stay as it was.
void ExpectSame(const std::vector<Draw>& draws, const Fill& fill, int rx, int ry, int rw, int rh) {
    std::vector<uint32_t> want(static_cast<size_t>(PITCH) * H), got;
    for (size_t i = 0; i < want.size(); ++i) want[i] = static_cast<uint32_t>(i * 2654435761u);
    got = want;
    for (int y = ry; y < ry + rh; ++y)
        for (int x = rx; x < rx + rw; ++x) want[static_cast<size_t>(y) * PITCH + x] = fill.At(x - rx, y - ry);
    for (const Draw& d : draws) Apply(want, d);

    PendingFill owed;
    if (fill.copy) owed.BeginCopy(got.data(), PITCH, rx, ry, rw, rh, fill.texels.data(), Fill::TEXEL_PITCH);
    else owed.Begin(got.data(), PITCH, rx, ry, rw, rh, CLEAR);
    for (const Draw& d : draws) {
        const int x0 = std::max(d.x0, 0), x1 = std::min(d.x1, PITCH);
        if (d.covers) {
            owed.Reach(d.y, x0, x1);
            Apply(got, d);
            continue;
        }
        uint32_t* row = got.data() + static_cast<size_t>(d.y) * PITCH;
        owed.Over(d.y, x0, x1, [&](int i, int n, const uint32_t* under) {
            for (int k = 0; k < n; ++k) row[x0 + i + k] = Blended(under ? under[k] : row[x0 + i + k], d.value);
        });
    }
    owed.Settle();
    EXPECT_FALSE(owed.pending());
    for (size_t i = 0; i < want.size(); ++i)
        ASSERT_EQ(got[i], want[i]) << "row " << i / PITCH << " pixel " << i % PITCH;
}

TEST(PendingFill, DrawingInAnyOrderLeavesWhatTheFillWrittenFirstLeaves) {
    struct Case {
        const char* what;
        std::vector<Draw> draws;
    } cases[] = {
        {"nothing drawn", {}},
        {"a blend, then a copy over part of it", {{2, 5, 20, false, 7}, {2, 10, 15, true, 9}}},
        {"copies apart on one row, then a blend between them",
         {{3, 2, 6, true, 1}, {3, 30, 36, true, 2}, {3, 12, 14, false, 3}}},
        {"a copy to the left of what the row had, then a blend to the right",
         {{4, 20, 25, true, 1}, {4, 3, 8, true, 2}, {4, 33, 39, false, 3}}},
        {"a blend over written pixels and owed ones on both sides",
         {{8, 15, 20, true, 1}, {8, 10, 30, false, 2}, {8, 5, 35, false, 3}}},
        {"blends apart, then one across them", {{9, 30, 34, false, 1}, {9, 4, 8, false, 2}, {9, 0, 48, false, 3}}},
        {"drawing past the fill's edges", {{5, -4, 60, false, 4}, {6, 0, 48, true, 5}}},
        {"rows outside the fill", {{0, 0, 40, false, 6}, {11, 0, 40, true, 7}}},
        {"nothing wide", {{7, 9, 9, true, 1}, {7, 12, 10, false, 2}}},
    };
    for (bool copy : {false, true})
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.what) + (copy ? ", owed a copy" : ", owed a value"));
            ExpectSame(c.draws, MakeFill(copy, 3), 1, 1, 38, 10);
        }
}

TEST(PendingFill, RandomDrawingLeavesWhatTheFillWrittenFirstLeaves) {
    std::mt19937 random(5);
    for (int round = 0; round < 400; ++round) {
        std::vector<Draw> draws(random() % 14);
        for (Draw& d : draws) {
            d.y = static_cast<int>(random() % H);
            d.x0 = static_cast<int>(random() % (PITCH + 8)) - 4;
            d.x1 = d.x0 + static_cast<int>(random() % 30);
            d.covers = random() % 2 != 0;
            d.value = static_cast<uint32_t>(random());
        }
        const int rx = static_cast<int>(random() % 8), ry = static_cast<int>(random() % 4);
        ExpectSame(draws, MakeFill(round % 2 != 0, static_cast<uint32_t>(random())), rx, ry, W - rx,
                   H - ry - static_cast<int>(random() % 3));
        if (HasFatalFailure()) return;
    }
}

TEST(PendingFill, ANewFillFirstWritesWhatTheLastOneOwed) {
    std::vector<uint32_t> px(static_cast<size_t>(PITCH) * H, 5);
    std::vector<uint32_t> picture(static_cast<size_t>(W) * H, 4);
    PendingFill owed;
    owed.Begin(px.data(), PITCH, 0, 0, W, H, 1);
    owed.Reach(0, 0, 10);
    owed.Begin(px.data(), PITCH, 0, 6, W, 6, 2);
    EXPECT_EQ(px[0], 5u) << "covered by drawing";
    EXPECT_EQ(px[10], 1u);
    EXPECT_EQ(px[static_cast<size_t>(7) * PITCH], 1u) << "the second fill is owed yet";
    owed.BeginCopy(px.data(), PITCH, 0, 0, W, 3, picture.data(), W);
    EXPECT_EQ(px[static_cast<size_t>(7) * PITCH], 2u);
    EXPECT_TRUE(owed.ReadsFrom(picture.data(), W * H));
    EXPECT_FALSE(owed.ReadsFrom(px.data(), PITCH * H));
    owed.Settle();
    EXPECT_EQ(px[0], 4u);
    EXPECT_FALSE(owed.ReadsFrom(picture.data(), W * H)) << "nothing is owed";
    // Forgotten, nothing more is written.
    owed.Begin(px.data(), PITCH, 0, 0, W, H, 3);
    owed.Drop();
    owed.Settle();
    EXPECT_EQ(px[10], 4u);
}

} // namespace
