// The software device draws tinted and half-transparent pictures through
// copies it makes itself; what lands on the target must be the straight-
// alpha blend a GPU would give, also after the tint changes.
#include "support/HeadlessGraphics.h"

#include "platform/backend/SdlGraphics.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <vector>

namespace {

using platform::Color;
using platform::SdlGraphics;
using testsupport::HeadlessGraphics;

std::vector<uint8_t> Solid(int w, int h, uint8_t r, uint8_t g, uint8_t b, uint8_t a) {
    std::vector<uint8_t> px(static_cast<size_t>(w) * h * 4);
    for (size_t i = 0; i < px.size(); i += 4) {
        px[i] = r;
        px[i + 1] = g;
        px[i + 2] = b;
        px[i + 3] = a;
    }
    return px;
}

class SoftwareBlendTest : public ::testing::Test {
protected:
    void SetUp() override { HeadlessGraphics::Setup(64, 64); }
    void TearDown() override { HeadlessGraphics::Teardown(); }
};

TEST_F(SoftwareBlendTest, TintsAndFadesBlendAsStraightAlpha) {
    SdlGraphics* g = SdlGraphics::Instance();
    ASSERT_TRUE(g && g->software());
    // The pictures below go through the device's own blending.
    EXPECT_TRUE(g->blendsOutput());
    auto red = g->CreateTexture(64, 64, Solid(64, 64, 255, 0, 0, 255).data());
    auto white = g->CreateTexture(32, 32, Solid(32, 32, 255, 255, 255, 255).data());
    auto halfGrey = g->CreateTexture(32, 32, Solid(32, 32, 200, 200, 200, 128).data());
    ASSERT_TRUE(red && white && halfGrey);

    struct Case {
        const char* what;
        platform::GpuTexture* top;
        Color color;
        uint8_t want[3];
    } cases[] = {
        {"opaque white over red", white.get(), {1, 1, 1, 1}, {255, 255, 255}},
        {"blue tint at half alpha", white.get(), {0, 0, 1, 0.5f}, {128, 0, 128}},
        {"the tint changed on the same picture", white.get(), {0, 1, 0, 0.25f}, {191, 64, 0}},
        {"a half-transparent picture at half alpha", halfGrey.get(), {1, 1, 1, 0.5f}, {241, 50, 50}},
        {"tinted and faded out", white.get(), {0, 0, 0, 0}, {255, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        g->Clear({0, 0, 0, 1});
        g->DrawRect(red.get(), {0, 0, 64, 64}, {0, 0, 64, 64}, 0, {1, 1, 1, 1});
        g->DrawRect(c.top, {0, 0, 32, 32}, {16, 16, 32, 32}, 0, c.color);
        HeadlessGraphics::Snapshot();
        uint8_t px[4];
        HeadlessGraphics::PixelBytes(32, 32, px);
        for (int i = 0; i < 3; ++i) EXPECT_NEAR(px[i], c.want[i], 3) << "channel " << i;
        HeadlessGraphics::PixelBytes(4, 4, px);
        EXPECT_EQ(px[0], 255) << "outside the picture";
        EXPECT_EQ(px[1], 0);
    }
}

TEST_F(SoftwareBlendTest, AlphaByRowMultipliesEachTexel) {
    SdlGraphics* g = SdlGraphics::Instance();
    auto white = g->CreateTexture(64, 64, Solid(64, 64, 255, 255, 255, 255).data());
    g->Clear({0, 0, 0, 1});
    // Alpha rising across the picture, a texel at a time.
    const SdlGraphics::RowAlpha ramp = [](int, int x0, int n, float* out) {
        for (int i = 0; i < n; ++i) out[i] = (x0 + i) / 63.0f;
    };
    ASSERT_TRUE(g->DrawRectAlpha(white.get(), {0, 0, 64, 64}, {0, 0, 64, 64}, {1, 1, 1, 1}, ramp, 1));
    HeadlessGraphics::Snapshot();
    for (int x : {0, 21, 42, 63}) {
        uint8_t px[4];
        HeadlessGraphics::PixelBytes(x, 10, px);
        EXPECT_NEAR(px[0], x * 255 / 63, 2) << "x " << x;
    }
    // A source outside the texture draws nothing and says so.
    EXPECT_FALSE(g->DrawRectAlpha(white.get(), {32, 32, 64, 64}, {0, 0, 64, 64}, {1, 1, 1, 1}, ramp, 1));
    // Render targets keep no pixels on the device: the caller draws another way.
    auto target = g->CreateTarget(16, 16);
    EXPECT_FALSE(g->DrawRectAlpha(target.get(), {0, 0, 16, 16}, {0, 0, 16, 16}, {1, 1, 1, 1}, ramp, 1));
}

// Destinations off the output, half on it, of no size, too large or not
// numbers at all draw what lies on the output and nothing else, blended or
// copied, plain or through a ramp.
TEST_F(SoftwareBlendTest, DestinationsOffTheOutputOrNotNumbersDrawOnlyWhatIsOnIt) {
    SdlGraphics* g = SdlGraphics::Instance();
    auto opaque = g->CreateTexture(32, 32, Solid(32, 32, 255, 255, 255, 255).data());
    auto half = g->CreateTexture(32, 32, Solid(32, 32, 255, 255, 255, 128).data());
    const float nan = std::numeric_limits<float>::quiet_NaN(), inf = std::numeric_limits<float>::infinity();
    const SdlGraphics::RowAlpha ramp = [](int, int, int n, float* out) { std::fill_n(out, n, 1.0f); };
    struct Case {
        const char* what;
        platform::Rect dst;
        int lit; // white pixels drawn into the 64 x 64 output
    } cases[] = {
        {"left and above", {-16, -16, 32, 32}, 16 * 16},
        {"right and below", {48, 48, 32, 32}, 16 * 16},
        {"wholly off", {64, 0, 32, 32}, 0},
        {"far off", {-1e9f, 1e9f, 32, 32}, 0},
        {"corner not a number", {nan, 0, 32, 32}, 0},
        {"size not a number", {0, 0, nan, nan}, 0},
        {"endless", {0, 0, inf, inf}, 0},
        {"no size", {10, 10, 0, 0}, 0},
        {"negative size", {10, 10, -32, -32}, 0},
    };
    for (platform::GpuTexture* t : {opaque.get(), half.get()})
        for (const bool throughRamp : {false, true})
            for (const Case& c : cases) {
                SCOPED_TRACE(testing::Message() << c.what << (t == half.get() ? ", half alpha" : ", opaque")
                                                << (throughRamp ? ", through a ramp" : ""));
                g->Clear({0, 0, 0, 1});
                if (throughRamp) g->DrawRectAlpha(t, {0, 0, 32, 32}, c.dst, {1, 1, 1, 1}, ramp, 1);
                else g->DrawRect(t, {0, 0, 32, 32}, c.dst, 0, {1, 1, 1, 1});
                HeadlessGraphics::Snapshot();
                EXPECT_EQ(HeadlessGraphics::CountBright(0, 0, 64, 64, 100), c.lit);
            }
}

} // namespace
