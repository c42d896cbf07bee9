// The software device blends pictures onto the window itself, many pixels
// at a time; what it gives must be what SDL's own blitter gives, pixel for
// pixel, or the picture would change with the path a call takes.
#include "platform/backend/PixelBlend.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <random>
#include <utility>
#include <vector>

namespace {

using platform::BlendFadedRow;
using platform::BlendFadedRowOver;
using platform::BlendRow;
using platform::BlendRowOver;
using platform::FadeRow;
using platform::RampRow;

// Every source value over every destination value at every alpha, in each
// colour channel, onto the two surface formats a window or the headless
// device draws into.
TEST(PixelBlend, RowsGiveSdlsBlendForEveryValue) {
    constexpr int W = 4096, H = 4096;
    std::mt19937 random(3);
    std::vector<uint32_t> over(static_cast<size_t>(W) * H), under(over.size());
    for (uint32_t i = 0; i < over.size(); ++i) {
        const uint32_t s = i & 255, d = i >> 8 & 255, a = i >> 16;
        over[i] = a << 24 | s << 16 | (s ^ 0x5A) << 8 | (255 - s);
        under[i] = (static_cast<uint32_t>(random()) & 0xFF000000u) | d << 16 | (255 - d) << 8 | (d ^ 0xA5);
    }
    for (const uint32_t format : {SDL_PIXELFORMAT_ARGB8888, SDL_PIXELFORMAT_RGB888}) {
        SCOPED_TRACE(SDL_GetPixelFormatName(format));
        SDL_Surface* from = SDL_CreateRGBSurfaceWithFormatFrom(over.data(), W, H, 32, W * 4, SDL_PIXELFORMAT_ARGB8888);
        SDL_Surface* to = SDL_CreateRGBSurfaceWithFormat(0, W, H, 32, format);
        ASSERT_TRUE(from && to);
        ASSERT_EQ(to->pitch, W * 4);
        std::memcpy(to->pixels, under.data(), under.size() * 4);
        SDL_SetSurfaceBlendMode(from, SDL_BLENDMODE_BLEND);
        ASSERT_EQ(SDL_BlitSurface(from, nullptr, to, nullptr), 0);
        // Rows of every length from 1 up, at every alignment: the wide
        // blending and the pixels left over both take part. Blended over
        // pixels held apart, the row is written whatever it held.
        std::vector<uint32_t> ours = under, apart(under.size(), 0xDEADBEEFu);
        for (int y = 0; y < H; ++y) {
            const int x = y % 9, n = W - x - (y % 13);
            const size_t at = static_cast<size_t>(y) * W;
            for (const auto& [from, count] : {std::pair<size_t, int>{at, x}, {at + x, n}, {at + x + n, W - x - n}}) {
                BlendRow(ours.data() + from, over.data() + from, count);
                BlendRowOver(apart.data() + from, over.data() + from, under.data() + from, count);
            }
        }
        // A surface without alpha keeps what it likes in the alpha byte.
        const uint32_t mask = to->format->Amask ? 0xFFFFFFFFu : 0x00FFFFFFu;
        const uint32_t* sdl = static_cast<const uint32_t*>(to->pixels);
        size_t wrong = 0, first = 0;
        for (size_t i = 0; i < ours.size(); ++i)
            if (((sdl[i] ^ ours[i]) & mask) != 0 && wrong++ == 0) first = i;
        EXPECT_EQ(wrong, 0u) << "first at " << first << ": " << std::hex << over[first] << " over " << under[first]
                             << " gives " << ours[first] << ", SDL " << sdl[first];
        EXPECT_TRUE(apart == ours) << "blended over pixels held apart";
        SDL_FreeSurface(from);
        SDL_FreeSurface(to);
    }
}

// Faded pixels are made four or eight at a time with the same steps as one
// at a time, and blending them as they are made gives what making them
// first gives.
TEST(PixelBlend, FadedPixelsAreTheSameHoweverTheyAreMade) {
    std::mt19937 random(5);
    std::uniform_real_distribution<float> spread(-0.25f, 1.25f);
    constexpr int N = 1000;
    std::vector<uint32_t> src(N), dst(N);
    std::vector<float> alpha(N);
    for (int i = 0; i < N; ++i) {
        src[i] = static_cast<uint32_t>(random());
        dst[i] = static_cast<uint32_t>(random());
        alpha[i] = spread(random);
    }
    // Values outside 0..1, and one that is not a number, which counts as 0.
    alpha[3] = std::numeric_limits<float>::quiet_NaN();
    alpha[4] = -std::numeric_limits<float>::infinity();
    alpha[5] = std::numeric_limits<float>::infinity();
    alpha[6] = 1;
    alpha[7] = 0;
    struct Tint {
        uint8_t r, g, b;
    };
    for (const float scale : {1.0f, 0.5f, 0.0f, 200 / 255.0f})
        for (const Tint tint : {Tint{255, 255, 255}, Tint{255, 128, 0}, Tint{0, 0, 0}}) {
            SCOPED_TRACE(testing::Message() << "scale " << scale << ", tint " << int(tint.r) << " " << int(tint.g)
                                            << " " << int(tint.b));
            std::vector<uint32_t> wide(N), single(N);
            FadeRow(src.data(), alpha.data(), scale, tint.r, tint.g, tint.b, wide.data(), N);
            for (int i = 0; i < N; ++i)
                FadeRow(src.data() + i, alpha.data() + i, scale, tint.r, tint.g, tint.b, single.data() + i, 1);
            ASSERT_EQ(wide, single);
            EXPECT_EQ(wide[3] >> 24, 0u) << "not a number";
            EXPECT_EQ(wide[4] >> 24, 0u);
            EXPECT_EQ(wide[5] >> 24, static_cast<uint32_t>(std::lround((src[5] >> 24) * scale)));
            if (tint.r != 255 || tint.g != 255 || tint.b != 255) continue;
            for (const int n : {0, 1, 7, 8, 9, 31, N}) {
                std::vector<uint32_t> made = dst, atOnce = dst, apart(N, 0xDEADBEEFu);
                BlendRow(made.data(), wide.data(), n);
                BlendFadedRow(atOnce.data(), src.data(), alpha.data(), scale, n);
                ASSERT_EQ(made, atOnce) << n << " pixels";
                BlendFadedRowOver(apart.data(), src.data(), alpha.data(), scale, dst.data(), n);
                ASSERT_TRUE(std::equal(apart.begin(), apart.begin() + n, made.begin())) << n << " pixels held apart";
            }
        }
}

// A ramp's alpha depends on the texel alone: worked out several at a time
// or one at a time, for a whole row or any span of it, it is the same.
TEST(PixelBlend, RampAlphaIsEachTexelsOwnWhateverTheSpan) {
    struct Case {
        const char* what;
        float from, step, level, slope, k;
    } cases[] = {
        {"rising across", 0.5f, 1 / 1920.0f, -0.3f, 1.7f, 1},
        {"falling, halved", -3.25f, 1 / 600.0f, 1.2f, -1, 0.5f},
        {"hard edge", 0.5f, 1 / 64.0f, -40, 90, 1},
        {"not a number", 0.5f, 1 / 64.0f, std::numeric_limits<float>::quiet_NaN(), 1, 1},
    };
    constexpr int X0 = -5, N = 1000;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<float> whole(N), single(N), part(N);
        RampRow(whole.data(), X0, N, c.from, c.step, c.level, c.slope, c.k);
        for (int i = 0; i < N; ++i) RampRow(single.data() + i, X0 + i, 1, c.from, c.step, c.level, c.slope, c.k);
        RampRow(part.data() + 13, X0 + 13, N - 20, c.from, c.step, c.level, c.slope, c.k);
        for (int i = 0; i < N; ++i) {
            ASSERT_EQ(whole[i], single[i]) << "texel " << i;
            if (i >= 13 && i < N - 7) {
                ASSERT_EQ(whole[i], part[i]) << "texel " << i;
            }
            ASSERT_GE(whole[i], 0.0f);
            ASSERT_LE(whole[i], c.k);
        }
    }
}

} // namespace
