// The software device draws tinted and half-transparent pictures through
// copies it makes itself; what lands on the target must be the straight-
// alpha blend a GPU would give, also after the tint changes.
#include "support/HeadlessGraphics.h"

#include "platform/backend/PixelBlend.h"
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

// A picture whose rows start or end clear (a figure) is blended only where
// its rows are not; the pixels must be those of blending every texel, clear
// ones included, over what a clear and an opaque picture left, at the
// output's edges as well.
TEST_F(SoftwareBlendTest, PicturesWithClearEdgesGiveWhatBlendingEveryTexelGives) {
    SdlGraphics* g = SdlGraphics::Instance();
    constexpr int W = 40, H = 30;
    std::vector<uint8_t> figure(static_cast<size_t>(W) * H * 4), under(64 * 64 * 4);
    unsigned s = 3;
    auto next = [&s] { return s = s * 1103515245u + 12345u, static_cast<uint8_t>(s >> 16); };
    for (uint8_t& v : figure) v = next();
    for (size_t i = 0; i < under.size(); ++i) under[i] = i % 4 == 3 ? 255 : next();
    for (int y = 0; y < H; ++y)
        for (int x = 0; x < W; ++x) {
            // Clear rows, clear ends of uneven length, a clear gap inside.
            const bool clear = y % 7 == 0 || x < y % 9 || x >= W - (y * 5) % 11 || (y % 4 == 1 && x > 15 && x < 25);
            if (clear) figure[(static_cast<size_t>(y) * W + x) * 4 + 3] = 0;
        }
    auto background = g->CreateTexture(64, 32, under.data());
    auto picture = g->CreateTexture(W, H, figure.data());
    ASSERT_TRUE(background && picture);
    auto argb = [](const uint8_t* p) {
        return static_cast<uint32_t>(p[3]) << 24 | static_cast<uint32_t>(p[0]) << 16 |
               static_cast<uint32_t>(p[1]) << 8 | p[2];
    };
    const SdlGraphics::RowAlpha ramp = [](int y, int x0, int n, float* out) {
        for (int i = 0; i < n; ++i) out[i] = static_cast<float>((x0 + i + y) % 17) / 16.0f;
    };
    struct Case {
        const char* what;
        int x, y;
        bool throughRamp;
    } cases[] = {
        {"inside", 10, 3, false},
        {"over the left and bottom edges", -9, 45, false},
        {"over the right edge, onto the clear part", 40, 20, false},
        {"through a ramp", 12, 18, true},
        {"through a ramp, over the top edge", 30, -11, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        g->Clear({0, 0, 0, 1});
        g->DrawRect(background.get(), {0, 0, 64, 32}, {0, 0, 64, 32}, 0, {1, 1, 1, 1});
        int w = 0, h = 0;
        std::vector<uint8_t> before = HeadlessGraphics::ReadOutput(w, h);
        const platform::Rect dst{static_cast<float>(c.x), static_cast<float>(c.y), W, H};
        if (c.throughRamp) ASSERT_TRUE(g->DrawRectAlpha(picture.get(), {0, 0, W, H}, dst, {1, 1, 1, 1}, ramp, 1));
        else g->DrawRect(picture.get(), {0, 0, W, H}, dst, 0, {1, 1, 1, 1});
        std::vector<uint8_t> after = HeadlessGraphics::ReadOutput(w, h);
        ASSERT_EQ(w, 64);
        for (int y = 0; y < 64; ++y) {
            std::vector<uint32_t> want(64), src(64, 0);
            std::vector<float> alpha(64, 0);
            for (int x = 0; x < 64; ++x) want[x] = argb(&before[(static_cast<size_t>(y) * 64 + x) * 4]);
            const int ty = y - c.y;
            if (ty >= 0 && ty < H) {
                std::vector<float> rowAlpha(W);
                ramp(ty, 0, W, rowAlpha.data());
                for (int x = std::max(c.x, 0); x < std::min(c.x + W, 64); ++x) {
                    src[x] = argb(&figure[(static_cast<size_t>(ty) * W + (x - c.x)) * 4]);
                    alpha[x] = rowAlpha[x - c.x];
                }
                if (c.throughRamp) platform::BlendFadedRow(want.data(), src.data(), alpha.data(), 1, 64);
                else platform::BlendRow(want.data(), src.data(), 64);
            }
            for (int x = 0; x < 64; ++x)
                ASSERT_EQ(argb(&after[(static_cast<size_t>(y) * 64 + x) * 4]), want[x]) << "pixel " << x << ", " << y;
        }
    }
}

} // namespace

// An opaque picture copied onto the output is written only once something
// must see it. Whatever happens to the picture meanwhile (new pixels, gone,
// its scaled copy made again), the output shows it as it was when drawn,
// and what is blended over it blends over that.
TEST(SoftwareOwedCopy, ThePictureAsItWasWhenDrawnIsWhatTheOutputShows) {
    enum class Then { NewPixels, Gone, ScaledAgain };
    struct Case {
        const char* what;
        Then then;
    } cases[] = {
        {"its pixels replaced", Then::NewPixels},
        {"the picture let go", Then::Gone},
        {"its scaled copy made again from new pixels", Then::ScaledAgain},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        HeadlessGraphics::Setup(64, 64);
        SdlGraphics* g = SdlGraphics::Instance();
        // Red on the left half, green on the right, over all the output:
        // as it is, or scaled up from half the size.
        const bool scaled = c.then == Then::ScaledAgain;
        const int size = scaled ? 32 : 64;
        std::vector<uint8_t> halves = Solid(size, size, 255, 0, 0, 255);
        for (size_t i = 0; i < halves.size(); i += 4) {
            if (static_cast<int>(i / 4) % size < size / 2) continue;
            halves[i] = 0;
            halves[i + 1] = 255;
        }
        auto picture = g->CreateTexture(size, size, halves.data());
        auto halfGrey = g->CreateTexture(8, 8, Solid(8, 8, 200, 200, 200, 128).data());
        ASSERT_TRUE(picture && halfGrey);
        g->Clear({0, 0, 0, 1});
        const platform::Rect whole{0, 0, static_cast<float>(size), static_cast<float>(size)};
        g->DrawRect(picture.get(), whole, {0, 0, 64, 64}, 0, {1, 1, 1, 1});
        const std::vector<uint8_t> blue = Solid(size, size, 0, 0, 255, 255);
        const platform::PixelRect quarter{0, 0, 32, 32};
        switch (c.then) {
        case Then::NewPixels: picture->Update(blue.data()); break;
        case Then::Gone: picture.reset(); break;
        case Then::ScaledAgain:
            picture->Update(blue.data());
            // The same size again, over the top left quarter only.
            g->SetClip(&quarter);
            g->DrawRect(picture.get(), whole, {0, 0, 64, 64}, 0, {1, 1, 1, 1});
            g->SetClip(nullptr);
            break;
        }
        g->DrawRect(halfGrey.get(), {0, 0, 8, 8}, {36, 36, 8, 8}, 0, {1, 1, 1, 1});
        HeadlessGraphics::Snapshot();
        uint8_t px[4];
        struct Want {
            int x, y;
            uint8_t rgb[3];
        };
        const Want red{20, 50, {255, 0, 0}}, green{40, 20, {0, 255, 0}}, greyOverGreen{40, 40, {100, 227, 100}};
        for (const Want& w : {red, green, greyOverGreen}) {
            HeadlessGraphics::PixelBytes(w.x, w.y, px);
            for (int i = 0; i < 3; ++i)
                EXPECT_NEAR(px[i], w.rgb[i], 2) << "pixel " << w.x << ", " << w.y << " channel " << i;
        }
        if (scaled) {
            HeadlessGraphics::PixelBytes(10, 10, px);
            EXPECT_EQ(px[2], 255) << "drawn again where the clip let it";
        }
        halfGrey.reset();
        picture.reset();
        HeadlessGraphics::Teardown();
    }
}
