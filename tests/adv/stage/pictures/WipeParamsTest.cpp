// The wipe parameters every transition type writes into a picture's
// material, at chosen points of its progress.
#include <gtest/gtest.h>

#include "adv/stage/effects/StageWipe.h"
#include "platform/render/Material.h"
#include "platform/render/WipeGeometry.h"
#include "platform/scene/SceneManager.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

using Adv::StageWipe;
using platform::Image;
using platform::Material;

namespace {

// Checks the numbers that StageWipe writes into a picture's material and, through WipeGeometry,
// the alpha they produce. Each case sets the start state with an init call and then asks for one
// point of progress directly, so no frames are run. Two tests go through the linear types for
// drawing and erasing; the third covers the circular wipe, types without a table entry, and
// pictures that lack parameters or a material.
class WipeParamsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Clears the scene left by the test before, as there is no TearDown. The picture pointer
        // is therefore set anew each time.
        platform::SceneManager::Instance().Reset();
        auto* o = platform::SceneObject::Create("Picture");
        // The size matters to the circular wipe, whose expected ratio is 1080 / 1920.
        o->AddComponent<platform::RectTransform>()->SetSizeDelta({1920, 1080});
        picture = o->AddComponent<Image>();
        picture->SetMaterial(Material::Wipe());
    }
    float F(const char* n) const { return picture->material()->GetFloat(n); }
    // The alpha the material gives at a point of the picture.
    float AlphaAt(float u, float v) const {
        // Reads the material again on each call, so the result reflects the latest write. Both
        // coordinates run from 0 to 1 across the picture.
        return platform::WipeGeometry::Alpha(platform::WipeGeometry::From(*picture->material()), u, v);
    }
    Image* picture = nullptr;
};

// Types 2 and 3 work in x, 4 and 5 in y, and 6 to 9 combine one of each: 6 has the x values of 3
// and the y values of 4. Erasing uses the opposite sign of the multiple.
struct Row {
    int type;
    float ox, mx, oy, my; // expected at t = 0.25, m = 1 (NAN: left as initialised)
};

TEST_F(WipeParamsTest, DrawTableAtAQuarter) {
    // B = 2t = 0.5, C = B - 1 = -0.5.
    const Row rows[] = {{2, 0.5f, -1, 0, 0},     {3, -0.5f, 1, 0, 0},     {4, 0, 0, -0.5f, 1},
                        {5, 0, 0, 0.5f, -1},     {6, -0.5f, 1, -0.5f, 1}, {7, -0.5f, 1, 0.5f, -1},
                        {8, 0.5f, -1, 0.5f, -1}, {9, 0.5f, -1, -0.5f, 1}};
    for (const Row& r : rows) {
        SCOPED_TRACE(r.type);
        // Starts each row from its own initial state, so no value of the previous type can carry
        // over.
        StageWipe::DrawInit(picture, r.type);
        EXPECT_FLOAT_EQ(AlphaAt(0.5f, 0.5f), 0) << "a draw wipe starts hidden";
        StageWipe::Draw(picture, r.type, 0.25f, 1);
        EXPECT_FLOAT_EQ(F("_OffsetX"), r.ox);
        EXPECT_FLOAT_EQ(F("_MultipleX"), r.mx);
        EXPECT_FLOAT_EQ(F("_OffsetY"), r.oy);
        EXPECT_FLOAT_EQ(F("_MultipleY"), r.my);
        // The circular part stays at 1 for the linear types, so it hides nothing.
        EXPECT_FLOAT_EQ(F("_OffsetR"), 1);
        StageWipe::Draw(picture, r.type, 1, 1);
        for (float u : {0.0f, 0.5f, 1.0f})
            for (float v : {0.0f, 0.5f, 1.0f}) EXPECT_FLOAT_EQ(AlphaAt(u, v), 1) << "fully shown at t = 1";
    }
}

TEST_F(WipeParamsTest, EraseTableAtAQuarter) {
    // E = 1 - 2t = 0.5, A = (1 - t) 2 = 1.5.
    const Row rows[] = {{2, 0.5f, 1, 0, 0},      {3, 1.5f, -1, 0, 0},     {4, 0, 0, 1.5f, -1},
                        {5, 0, 0, 0.5f, 1},      {6, 1.5f, -1, 1.5f, -1}, {7, 1.5f, -1, 0.5f, 1},
                        {8, 0.5f, 1, 0.5f, 1},   {9, 0.5f, 1, 1.5f, -1}};
    for (const Row& r : rows) {
        SCOPED_TRACE(r.type);
        StageWipe::EraseInit(picture, r.type);
        EXPECT_FLOAT_EQ(AlphaAt(0.5f, 0.5f), 1) << "an erase wipe starts fully shown";
        // At t = 0.25 a multiple of 1 goes with E = 0.5 and a multiple of -1 with A = 1.5. At t =
        // 1 they are -1 and 0, which hides the picture.
        StageWipe::Erase(picture, r.type, 0.25f, 1);
        EXPECT_FLOAT_EQ(F("_OffsetX"), r.ox);
        EXPECT_FLOAT_EQ(F("_MultipleX"), r.mx);
        EXPECT_FLOAT_EQ(F("_OffsetY"), r.oy);
        EXPECT_FLOAT_EQ(F("_MultipleY"), r.my);
        StageWipe::Erase(picture, r.type, 1, 1);
        for (float u : {0.0f, 0.5f, 1.0f}) EXPECT_FLOAT_EQ(AlphaAt(u, 0.5f), 0) << "hidden at t = 1";
    }
}

TEST_F(WipeParamsTest, CircularWipeAndInitialStates) {
    // The linear offset starts at 1 and hides nothing; the circular offset of 0 is what keeps the
    // picture hidden.
    StageWipe::DrawInit(picture, 20);
    EXPECT_FLOAT_EQ(F("_OffsetX"), 1);
    EXPECT_FLOAT_EQ(F("_OffsetR"), 0);
    EXPECT_FLOAT_EQ(F("_MultipleR2"), 1);
    EXPECT_FLOAT_EQ(AlphaAt(0.5f, 0.5f), 0);
    StageWipe::Draw(picture, 20, 0.5f, 10);
    // Half of the progress with m = 10 gives 0.5 * (10 + 1) = 5.5.
    EXPECT_FLOAT_EQ(F("_OffsetR"), 5.5f);
    EXPECT_FLOAT_EQ(F("_MultipleR"), 10);
    // The squared ratio of height to width, 0.5625 * 0.5625 or about 0.316, makes up for the
    // picture not being square.
    EXPECT_FLOAT_EQ(F("_MultipleR2"), (1080.0f / 1920) * (1080.0f / 1920));
    EXPECT_FLOAT_EQ(AlphaAt(0.5f, 0.5f), 1) << "the centre is revealed first";
    EXPECT_FLOAT_EQ(AlphaAt(0, 0), 0) << "the corners last";

    // Erase init by type, and a type outside the tables leaves everything.
    StageWipe::EraseInit(picture, 4);
    EXPECT_FLOAT_EQ(F("_OffsetX"), 0);
    EXPECT_FLOAT_EQ(F("_OffsetY"), 1);
    // Back from 5.5 to 1, so nothing of the earlier circular wipe remains.
    EXPECT_FLOAT_EQ(F("_OffsetR"), 1);
    StageWipe::Erase(picture, 20, 0.5f, 10);
    StageWipe::Draw(picture, 15, 0.5f, 1);
    // Both values are still those of EraseInit. Had one of the two calls written the circular
    // offset as Draw does for type 20, it would read 5.5 here.
    EXPECT_FLOAT_EQ(F("_OffsetY"), 1);
    EXPECT_FLOAT_EQ(F("_OffsetR"), 1);

    // Without the circular parameters only the linear ones are set; without
    // a material nothing happens.
    picture->SetMaterial(Material::LinearWipe());
    StageWipe::DrawInit(picture, 20);
    EXPECT_FALSE(picture->material()->HasProperty("_OffsetR"));
    EXPECT_FLOAT_EQ(F("_OffsetX"), 1);
    // There is nothing to compare from here on: the test passes if the calls return.
    picture->SetMaterial(nullptr);
    StageWipe::Draw(picture, 2, 0.5f, 1);
    StageWipe::Reset(picture, true, true);
    StageWipe::Reset(nullptr, true, true);
}

} // namespace
