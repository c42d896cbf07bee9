/*
 * Lets the picture parts run without the full stage. TestHost answers their questions about
 * pictures, speeds and slots from public fields, which a test may change or read directly.
 * PicturesFixture creates the scene in SetUp and enters each image in the host's maps; Step then
 * advances that scene. A derived fixture that overrides SetUp has to call this one first, because
 * the parts it builds rely on the filled host. A test that needs tables writes them first and
 * calls LoadTables afterwards.
 */
#pragma once
// A stage made by hand for the picture parts: a canvas with the background
// pairs (layers 0, 3, 4) and the character slots (layers 1 to 3), each picture
// with its own wipe material; a camera root; tables written to a temporary
// streaming-assets folder; the built resources for pictures.
#include <gtest/gtest.h>

#include "adv/engine/tables/InfoList.h"
#include "adv/stage/effects/PictureHost.h"
#include "platform/core/Paths.h"
#include "platform/render/Material.h"
#include "platform/render/Sprite.h"
#include "platform/render/Texture.h"
#include "platform/resources/Resources.h"
#include "platform/scene/Component.h"
#include "platform/scene/SceneManager.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "support/HeadlessGraphics.h"

#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

namespace picturetest {

// Has no behaviour of its own. It gives the parts a component on a scene object to use as owner of
// their routines.
class RoutineHost : public platform::Component {
public:
    const char* TypeName() const override { return "RoutineHost"; }
};

// Four bytes per pixel in the order red, green, blue, alpha: 16 x 16 makes 1024 bytes, filled four
// at a time. Alpha 0 gives the blank pictures.
inline std::shared_ptr<platform::Sprite> Solid(int w, int h, uint8_t r, uint8_t g, uint8_t b, uint8_t a) {
    std::vector<uint8_t> px(static_cast<size_t>(w * h * 4));
    for (size_t i = 0; i < px.size(); i += 4) px[i] = r, px[i + 1] = g, px[i + 2] = b, px[i + 3] = a;
    return platform::Sprite::Whole(platform::Texture::FromPixels(w, h, std::move(px)));
}

class TestHost : public Adv::PictureHost {
public:
    // The key is layer and place in the pair: 0 for the new picture, 1 for the old one.
    std::map<std::pair<int, int>, platform::Image*> bg, ch;
    platform::SceneObject* cameraRoot = nullptr;
    RoutineHost* owner = nullptr;
    platform::Image* item = nullptr;
    // The blank background and the blank character have equal pixels but are separate objects, so
    // a test can tell by pointer which one was set.
    std::shared_ptr<platform::Sprite> blankBG = Solid(16, 16, 0, 0, 0, 0), black = Solid(16, 16, 0, 0, 0, 255),
                                      white = Solid(16, 16, 255, 255, 255, 255), blankCH = Solid(16, 16, 0, 0, 0, 0),
                                      blankSub = Solid(8, 8, 0, 0, 0, 0);
    int transitionSpeed = 40, scrollSpeed = 40;
    bool skip = false;
    // Guide and music calls are noted as text in the order they come, for example PlayBGM(3), so a
    // test can compare the whole sequence.
    std::vector<std::string> calls;
    std::array<platform::Vec2, 3> slots{platform::Vec2{-500, -40}, platform::Vec2{0, -40}, platform::Vec2{500, -40}};

    // Uses find and not the index operator, which would add a null entry for an unknown key. An
    // unknown layer or place gives null.
    platform::Image* Picture(Layer layer, int no, int which) override {
        auto& m = layer == Layer::BG ? bg : ch;
        auto it = m.find({no, which});
        return it == m.end() ? nullptr : it->second;
    }
    std::shared_ptr<platform::Sprite> FixedSprite(Fixed w) override {
        switch (w) {
        case Fixed::BlankBG: return blankBG;
        case Fixed::BlackBG: return black;
        case Fixed::WhiteBG: return white;
        default: return blankCH;
        }
    }
    platform::Component* RoutineOwner() override { return owner; }
    platform::SceneObject* CameraRoot() override { return cameraRoot; }
    // Skipping overrides the field: with skip on the answer is 3, whatever transitionSpeed holds.
    int TransitionSpeed() override { return skip ? 3 : transitionSpeed; }
    int ScrollSpeed() override { return skip ? 3 : scrollSpeed; }
    // The skipping value is 40 / 3, the ratio of the default speed to the speed while skipping.
    float TimeScale() override { return skip ? 13.333333f : 1.0f; }
    bool SkipPlay() override { return skip; }
    void HideGuide() override { calls.push_back("HideGuide"); }
    void SetupGuide() override { calls.push_back("SetupGuide"); }
    void PlayBGM(int n) override { calls.push_back("PlayBGM(" + std::to_string(n) + ")"); }
    // Requires pos from 0 to 2, since the array is indexed without a check.
    platform::Vec2 SlotPosition(int pos) override { return slots[static_cast<size_t>(pos)]; }
    platform::Image* CurItem() override { return item; }
    float CurItemPosY() override { return 100; }
    std::shared_ptr<platform::Sprite> BlankCHSubSprite() override { return blankSub; }
};

class PicturesFixture : public ::testing::Test {
protected:
    void SetUp() override {
        testsupport::HeadlessGraphics::Setup();
        platform::Resources::ClearCache();
        // Process id and test name together keep both parallel processes and the tests of one run
        // in folders of their own.
        tmp = std::filesystem::temp_directory_path() / ("pictures_" + std::to_string(::getpid()) + "_" +
                                                          ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(tmp / "Adv/Tbl");
        oldStreaming = platform::Paths::StreamingAssetsDir();
        platform::Paths::SetStreamingAssetsDir(tmp.string());

        root = platform::SceneObject::Create("Stage");
        host.owner = root->AddComponent<RoutineHost>();
        auto* canvas = root->AddComponent<platform::Canvas>();
        (void)canvas;
        root->AddComponent<platform::RectTransform>()->SetSizeDelta({1920, 1080});
        // Created without a parent, so shifting or zooming it leaves the positions of the pictures
        // under root unchanged.
        host.cameraRoot = platform::SceneObject::Create("CameraRoot");
        // Layers in drawing order: fade over characters over backgrounds.
        for (int layer : {3, 4}) AddPair(host.bg, layer, {1920, 1080});
        for (int layer : {1, 2, 3}) AddPair(host.ch, layer, {600, 900});
        // Layer 0 is the fade and is created last, because later siblings are drawn on top. Moving
        // this line up would put the fade under the characters.
        AddPair(host.bg, 0, {1920, 1080});
    }
    void TearDown() override {
        platform::Paths::SetStreamingAssetsDir(oldStreaming);
        testsupport::HeadlessGraphics::Teardown();
        platform::Resources::ClearCache();
        std::error_code ec;
        // With an error code the call reports a failed removal there and does not throw, so
        // leftover files cannot fail a test.
        std::filesystem::remove_all(tmp, ec);
        // Runs after the folder was restored, so the lists do not keep a test's tables.
        Adv::BgInfoList::SetTitle(1);
        Adv::ChInfoList::SetTitle(1);
        Adv::AnimInfoList::SetTitle(1);
    }

    // The old picture (which 1) is drawn first, so the new one covers it.
    void AddPair(std::map<std::pair<int, int>, platform::Image*>& m, int layer, platform::Vec2 size) {
        for (int which : {1, 0}) {
            auto* o = platform::SceneObject::Create("L" + std::to_string(layer) + "_" + std::to_string(which), root);
            auto* rt = o->AddComponent<platform::RectTransform>();
            rt->SetSizeDelta(size);
            auto* img = o->AddComponent<platform::Image>();
            img->SetMaterial(platform::Material::Wipe());
            m[{layer, which}] = img;
        }
    }

    void WriteTable(const std::string& name, const std::string& json) {
        // The stream is a temporary and closes at the end of the statement, so the file is
        // complete when LoadTables follows. An existing table of that name is replaced.
        std::ofstream(tmp / "Adv/Tbl" / name) << json;
    }
    void LoadTables() {
        Adv::BgInfoList::SetTitle(1);
        Adv::ChInfoList::SetTitle(1);
        Adv::AnimInfoList::SetTitle(1);
    }

    static void Step(int frames = 1) {
        // Each frame lasts a fixed 1 / 60 second, which makes results independent of the machine's
        // speed.
        for (int i = 0; i < frames; ++i) platform::SceneManager::Instance().Frame(1.0f / 60);
    }
    static float F(platform::Image* p, const char* name) { return p->material()->GetFloat(name); }
    static platform::Vec2 Pos(platform::Image* p) { return p->rectTransform()->anchoredPosition(); }

    // As a member of the base class it is destroyed after the members of a derived fixture, so
    // parts built on it never outlive it.
    TestHost host;
    platform::SceneObject* root = nullptr;
    std::filesystem::path tmp;
    std::string oldStreaming;
};

} // namespace picturetest
