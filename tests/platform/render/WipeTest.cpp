/*
 * Checks wipe transitions twice: as numbers computed from a material's floats, and as pixels drawn
 * through that material. The helpers first put a material into a start state and then set its
 * ramps for a given progress; the start state must come first, because a step writes only the
 * floats its type uses. The WipeAlpha tests sample the computed alpha at progress 0, 0.5 and 1.
 * The WipeRenderTest tests draw white pictures, so that the red byte read back can be compared
 * with alpha times 255, and also look for seams in a smaller window.
 */
#include "platform/render/Material.h"
#include "platform/render/SceneRenderer.h"
#include "platform/render/Texture.h"
#include "platform/render/WipeGeometry.h"
#include "platform/scene/SceneManager.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RawImage.h"
#include "platform/ui/RectTransform.h"
#include "support/HeadlessGraphics.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <iterator>
#include <vector>

using namespace platform;
using testsupport::HeadlessGraphics;

namespace {

// The stage's wipe operations, as the background transitions drive them.
void X(Material& m, float o, float k) {
    // Along u the ramp is o + k * u: an offset of 1 with a multiple of -1 gives 0.75 at u 0.25. A
    // multiple of 0 makes it the same everywhere.
    m.SetFloat("_OffsetX", o);
    m.SetFloat("_MultipleX", k);
}
void Y(Material& m, float o, float k) {
    m.SetFloat("_OffsetY", o);
    m.SetFloat("_MultipleY", k);
}

// Hides the whole picture. Types along the axes do it with both axes at 0 and the circular term
// held at 1; type 20 does it the other way round, with X at 1 and the circular term at 0, since
// its steps change only the circular floats.
void DrawInit(Material& m, int type) {
    X(m, type == 20 ? 1.0f : 0.0f, 0);
    Y(m, 0, 0);
    m.SetFloat("_OffsetR", type == 20 ? 0.0f : 1.0f);
    m.SetFloat("_MultipleR", 0);
    m.SetFloat("_MultipleR2", 1);
}

void DrawStep(Material& m, int type, float t, float k, float aspect2) {
    // Over t from 0 to 1, B runs from 0 to k + 1 and C from -k to 1. That is the travel needed for
    // a falling ramp B - k * u or a rising one C + k * u to be at most 0 everywhere at the start
    // and at least 1 everywhere at the end. With k 1 and t 0.5, B is 1 and C is 0.
    float B = (k + 1) * t, C = B - k;
    switch (type) {
    // A falling ramp is highest at u 0 and so reveals from there; the rising one of type 3 starts
    // from u 1. Types 4 and 5 do the same along v.
    case 2: X(m, B, -k); break;
    case 3: X(m, C, k); break;
    case 4: Y(m, C, k); break;
    case 5: Y(m, B, -k); break;
    // Types 6 to 9 set both axes, each pairing a rising or falling ramp per axis, so the reveal
    // starts in one corner: two rising ramps start at (1, 1).
    case 6: X(m, C, k), Y(m, C, k); break;
    case 7: X(m, C, k), Y(m, B, -k); break;
    case 8: X(m, B, -k), Y(m, B, -k); break;
    case 9: X(m, B, -k), Y(m, C, k); break;
    case 20:
        m.SetFloat("_OffsetR", B);
        m.SetFloat("_MultipleR", k);
        m.SetFloat("_MultipleR2", aspect2);
        break;
    }
}

// Shows the whole picture by holding one axis at 1. For types 4 and 5 that must be Y, as their
// steps write Y alone: an X left at 1 would keep the picture visible to the end.
void EraseInit(Material& m, int type) {
    bool vertical = type == 4 || type == 5;
    X(m, vertical ? 0.0f : 1.0f, 0);
    Y(m, vertical ? 1.0f : 0.0f, 0);
    m.SetFloat("_OffsetR", 1);
    m.SetFloat("_MultipleR", 0);
    m.SetFloat("_MultipleR2", 1);
}

void EraseStep(Material& m, int type, float t, float k) {
    // These are 1 - B and 1 - C of DrawStep, so on an axis each erase ramp is one minus the draw
    // ramp of the same type. E falls from 1 to -k and A from k + 1 to 0; with k 1 and t 0.5, E is
    // 0 and A is 1.
    float E = 1 - (k + 1) * t, A = (1 - t) * (k + 1);
    // A type without a case, such as 20, leaves the material as EraseInit set it.
    switch (type) {
    case 2: X(m, E, k); break;
    case 3: X(m, A, -k); break;
    case 4: Y(m, A, -k); break;
    case 5: Y(m, E, k); break;
    case 6: X(m, A, -k), Y(m, A, -k); break;
    case 7: X(m, A, -k), Y(m, E, k); break;
    case 8: X(m, E, k), Y(m, E, k); break;
    case 9: X(m, E, k), Y(m, A, -k); break;
    }
}

// The geometry is read from the material on every call, so floats set since the last call count at
// once.
float AlphaAt(const Material& m, float u, float v) { return WipeGeometry::Alpha(WipeGeometry::From(m), u, v); }

struct Extent {
    // Starts at the opposite ends, so the first sample between 0 and 1 sets both.
    float lo = 1, hi = 0;
};
Extent Scan(const Material& m) {
    Extent e;
    // Eleven steps each way take in the corners and edges, where a linear ramp is at its extremes,
    // and the centre, where type 20 starts.
    for (int j = 0; j <= 10; ++j)
        for (int i = 0; i <= 10; ++i) {
            float a = AlphaAt(m, i / 10.0f, j / 10.0f);
            e.lo = std::min(e.lo, a);
            e.hi = std::max(e.hi, a);
        }
    return e;
}

// Also used for edge midpoints and the centre. u grows to the right and v upwards.
struct Corner {
    float u, v;
};

TEST(WipeAlpha, EveryDrawRowHidesThenRevealsFromItsSide) {
    // Per type: the point revealed first and the one revealed last.
    struct Row {
        int type;
        Corner first, last;
    } rows[] = {{2, {0, 0.5f}, {1, 0.5f}}, {3, {1, 0.5f}, {0, 0.5f}}, {4, {0.5f, 1}, {0.5f, 0}},
                {5, {0.5f, 0}, {0.5f, 1}}, {6, {1, 1}, {0, 0}},       {7, {1, 0}, {0, 1}},
                {8, {0, 0}, {1, 1}},       {9, {0, 1}, {1, 0}},       {20, {0.5f, 0.5f}, {0, 0}}};
    for (const Row& r : rows) {
        SCOPED_TRACE(r.type);
        float k = r.type == 20 ? 10.0f : 1.0f;
        auto m = Material::Wipe();
        DrawInit(*m, r.type);
        EXPECT_FLOAT_EQ(Scan(*m).hi, 0.0f) << "the initial state hides the picture";
        DrawStep(*m, r.type, 0, k, 0.5625f);
        EXPECT_FLOAT_EQ(Scan(*m).hi, 0.0f) << "progress 0";
        DrawStep(*m, r.type, 0.5f, k, 0.5625f);
        // Traced for type 6: C is 0 and k is 1, so both axes give 1 at (1, 1) and 0 at (0, 0).
        EXPECT_FLOAT_EQ(AlphaAt(*m, r.first.u, r.first.v), 1.0f) << "progress 0.5, first side";
        EXPECT_FLOAT_EQ(AlphaAt(*m, r.last.u, r.last.v), 0.0f) << "progress 0.5, last side";
        DrawStep(*m, r.type, 1, k, 0.5625f);
        EXPECT_FLOAT_EQ(Scan(*m).lo, 1.0f) << "progress 1";
    }
    // The linear ramp is linear in between: type 2 at 0.5 is 1 - u.
    auto m = Material::LinearWipe();
    DrawInit(*m, 2);
    DrawStep(*m, 2, 0.5f, 1, 1);
    EXPECT_NEAR(AlphaAt(*m, 0.25f, 0.3f), 0.75f, 1e-6);
    // DrawInit has set this float on the linear material too, yet setting it does not add the
    // property.
    EXPECT_FALSE(m->HasProperty("_OffsetR"));
}

TEST(WipeAlpha, EveryEraseRowShowsThenRemovesFromItsSide) {
    struct Row {
        int type;
        Corner first, last; // removed first, removed last
    } rows[] = {{2, {0, 0.5f}, {1, 0.5f}}, {3, {1, 0.5f}, {0, 0.5f}}, {4, {0.5f, 1}, {0.5f, 0}},
                {5, {0.5f, 0}, {0.5f, 1}}, {6, {1, 1}, {0, 0}},       {7, {1, 0}, {0, 1}},
                {8, {0, 0}, {1, 1}},       {9, {0, 1}, {1, 0}}};
    // 0 and 20 have no erase step here, so only their start state is checked.
    for (int type : {0, 2, 4, 20}) {
        auto m = Material::Wipe();
        EraseInit(*m, type);
        EXPECT_FLOAT_EQ(Scan(*m).lo, 1.0f) << "erase init " << type << " shows the whole picture";
    }
    for (const Row& r : rows) {
        SCOPED_TRACE(r.type);
        auto m = Material::Wipe();
        EraseInit(*m, r.type);
        EraseStep(*m, r.type, 0, 1);
        EXPECT_FLOAT_EQ(Scan(*m).lo, 1.0f) << "progress 0";
        EraseStep(*m, r.type, 0.5f, 1);
        EXPECT_FLOAT_EQ(AlphaAt(*m, r.first.u, r.first.v), 0.0f) << "progress 0.5, first side";
        EXPECT_FLOAT_EQ(AlphaAt(*m, r.last.u, r.last.v), 1.0f) << "progress 0.5, last side";
        EraseStep(*m, r.type, 1, 1);
        EXPECT_FLOAT_EQ(Scan(*m).hi, 0.0f) << "progress 1";
    }
}

class WipeRenderTest : public ::testing::Test {
protected:
    void SetUp() override { HeadlessGraphics::Setup(); }
    void TearDown() override { HeadlessGraphics::Teardown(); }
    // A picture filling the screen, shown through m.
    static RawImage* WipedPicture(const std::shared_ptr<Material>& m) {
        SceneObject* canvas = SceneObject::Create("Canvas");
        canvas->AddComponent<Canvas>();
        SceneObject* pic = SceneObject::Create("Picture", canvas);
        auto* rt = pic->AddComponent<RectTransform>();
        // Anchors at opposite corners with no extra size make the picture follow its canvas.
        rt->SetAnchors({0, 0}, {1, 1});
        rt->SetSizeDelta({0, 0});
        auto* raw = pic->AddComponent<RawImage>();
        raw->SetMaterial(m);
        return raw;
    }
};

TEST_F(WipeRenderTest, TheGeometryDrawsTheRampItComputes) {
    auto m = Material::Wipe();
    RawImage* raw = WipedPicture(m);
    // Two pictures: a small one stretched (drawn as triangles) and a
    // full-size one (drawn in blocks, its ramp made texel by texel).
    auto small = Texture::FromPixels(4, 4, std::vector<uint8_t>(64, 255));
    auto full = Texture::FromPixels(1920, 1080, std::vector<uint8_t>(1920u * 1080u * 4u, 255));
    raw->SetTexture(small);
    // Run once, before the cases: after it they change only the texture and the material's floats,
    // and Render alone has to pick those up.
    SceneManager::Instance().Frame(1 / 60.0f);

    struct Case {
        int type;
        float t;
        float k;
        bool full;
    } cases[] = {{2, 0.5f, 1, false}, {6, 0.3f, 1, false}, {9, 0.7f, 1, false}, {20, 0.5f, 10, false},
                 {2, 0.3f, 1, true},  {5, 0.6f, 1, true},  {7, 0.4f, 2, true},  {20, 0.4f, 4, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        SCOPED_TRACE(c.full ? "full size" : "stretched");
        raw->SetTexture(c.full ? full : small);
        // All cases share one material, so this also clears what the last type left, such as the Y
        // ramp of type 9 before type 20.
        DrawInit(*m, c.type);
        DrawStep(*m, c.type, c.t, c.k, (1080.0f / 1920) * (1080.0f / 1920));
        SceneRenderer::Instance().Render();
        HeadlessGraphics::Snapshot();
        for (float u : {0.05f, 0.3f, 0.5f, 0.7f, 0.95f})
            for (float v : {0.1f, 0.5f, 0.9f}) {
                // Rows count downwards while v grows upwards: v 0.9 is row 108.
                int x = static_cast<int>(u * 1920), y = static_cast<int>((1 - v) * 1080);
                uint8_t px[4];
                HeadlessGraphics::PixelBytes(x, y, px);
                // Alpha is taken at the pixel's centre, half a pixel in from its corner, and with
                // v turned round again.
                float want = AlphaAt(*m, (x + 0.5f) / 1920, 1 - (y + 0.5f) / 1080) * 255;
                // Triangles sample the circular term on a grid: a looser bound.
                EXPECT_NEAR(px[0], want, c.type == 20 && !c.full ? 24 : 4) << "u " << u << " v " << v;
            }
    }
}

// In a window smaller than the layout the blocks are drawn scaled: shown
// whole or at one alpha throughout, the picture covers every pixel once,
// with no row or column between two blocks left undrawn or drawn twice.
TEST_F(WipeRenderTest, BlocksDrawnScaledMeetWithoutGapsOrOverlaps) {
    // Set up again over the fixture's default size. At two thirds of the layout, block edges need
    // not fall on whole pixels.
    HeadlessGraphics::Setup(1280, 720);
    auto m = Material::Wipe();
    WipedPicture(m)->SetTexture(Texture::FromPixels(1920, 1080, std::vector<uint8_t>(1920u * 1080u * 4u, 255)));
    for (const float level : {1.0f, 0.5f}) {
        SCOPED_TRACE(level == 1 ? "shown whole" : "at half alpha");
        // With all multiples at 0 the alpha is the same at every point, and the circular term at 1
        // lets it through unchanged.
        m->SetFloat("_OffsetX", level);
        m->SetFloat("_MultipleX", 0);
        m->SetFloat("_OffsetY", 0);
        m->SetFloat("_MultipleY", 0);
        m->SetFloat("_OffsetR", 1);
        m->SetFloat("_MultipleR", 0);
        SceneManager::Instance().Frame(1 / 60.0f);
        SceneRenderer::Instance().Render();
        HeadlessGraphics::Snapshot();
        // 128 at half alpha. The two levels catch different faults: a gap shows at both, but a
        // pixel drawn twice stays 255 when opaque and only at half alpha stands out, at about 191.
        const int want = static_cast<int>(std::lround(level * 255));
        int wrong = 0, firstY = -1;
        for (int y = 0; y < 720; ++y)
            for (int x = 0; x < 1280; ++x) {
                uint8_t px[4];
                HeadlessGraphics::PixelBytes(x, y, px);
                // The count goes up only for a pixel that is off by more than 3, and the first
                // such pixel records its row. One check after the loops then reports for all
                // 921600 pixels.
                if (std::abs(px[0] - want) > 3 && wrong++ == 0) firstY = y;
            }
        EXPECT_EQ(wrong, 0) << "first in row " << firstY;
    }
}

} // namespace
