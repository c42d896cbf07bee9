// The settings dialog from its real template: what it shows on opening,
// keys and pointer on the rows and scales, what is heard at once and what
// is kept when it closes.
#include "adv/screens/config/ConfigWindow.h"
#include "adv/screens/config/SampleMessageWindow.h"
#include "common/prefs/PlayerPrefsWrapper.h"
#include "common/sound/SoundSystemManager.h"
#include "platform/audio/AudioSource.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/Outline.h"
#include "platform/ui/Text.h"
#include "support/ScreenSoundTest.h"

#include <gtest/gtest.h>

using platform::KeyCode;
using Common::PlayerPrefsWrapper;

namespace {

// Indexed by setting number, in the same order as Value() and the defaults. The first six settings
// have a row and a scale; the last three have no row of their own.
constexpr const char* kKeys[] = {"text_speed", "auto_text_speed", "text_window", "bgm", "se",
                                 "system_se", "voice", "system_voice", "guide"};

// Show answers through two callbacks, one handing over the window and one reporting the close. The
// fixture stores both results, and the tests step frames until they arrive.
class ConfigWindowTest : public testsupport::ScreenSoundTest {
protected:
    // Opens the dialog and waits until it takes input.
    void Open() {
        ConfigWindow::Show([this](int v) { closed.push_back({v, frame}); },
                           [this](ConfigWindow* w) { window = w; });
        // The window arrives first and becomes active later, so the pointer has to be set before
        // the second wait can use it.
        ASSERT_TRUE(Until([this] { return window.Get() != nullptr; }, 10));
        ASSERT_TRUE(Until([this] { return window->IsActive(); }, 30));
        // Drops what was heard while opening, so a test's first TakeSounds returns just the sounds
        // of its own keys.
        TakeSounds();
    }
    // Lit marks of a setting's scale.
    int Lit(int setting) {
        // Marks count from 0, so value v lights v + 1 of them: 5 lights six and 10 lights eleven.
        int n = 0;
        for (auto& m : window->scaleLists[static_cast<size_t>(setting)])
            if (m && m->color().a > 0.5f) ++n;
        return n;
    }
    // The layout position of mark m of row r (y down from the top).
    static std::pair<float, float> Mark(int row, int m) { return {980.0f + 56 * m, 390.0f + 88 * row}; }
    void Close() {
        // Settings are stored on closing, so a test that reads them back has to wait for the
        // report.
        Key(KeyCode::Escape);
        ASSERT_TRUE(Until([this] { return !closed.empty(); }, 30));
    }

    // Weak, because the dialog destroys itself after closing; the pointer then reads as null
    // instead of dangling.
    platform::WeakPtr<ConfigWindow> window;
    struct Closed {
        int v, frame;
    };
    std::vector<Closed> closed;
};

TEST_F(ConfigWindowTest, AnEmptyStoreShowsTheDefaultsAndClosingKeepsAllNine) {
    // Open() isn't used here because it returns only once the dialog is active, too late to press
    // keys during the fade.
    ConfigWindow::Show([this](int v) { closed.push_back({v, frame}); }, [this](ConfigWindow* w) { window = w; });
    ASSERT_TRUE(Until([this] { return window.Get() != nullptr; }, 10));
    // Keys do nothing while it fades in.
    Key(KeyCode::Escape);
    // Had this key counted, the text speed below would be 6 instead of 5.
    Key(KeyCode::RightArrow);
    EXPECT_FALSE(window->IsActive());
    ASSERT_TRUE(Until([this] { return window->IsActive(); }, 30));
    EXPECT_EQ(window->Value(ConfigWindow::TEXT_SPEED), 5);
    // One more than each default: 5 lights six marks, and the window opacity of 10 lights all
    // eleven.
    const int lit[] = {6, 6, 11, 6, 6, 6};
    for (int s = 0; s < 6; ++s) EXPECT_EQ(Lit(s), lit[s]) << s;
    EXPECT_EQ(window->Cursor(), 0);
    EXPECT_TRUE(window->guideBarDefault->activeSelf());
    EXPECT_FALSE(window->guideBar->activeSelf());
    Shot("config_window");

    TakeSounds();
    Key(KeyCode::Escape);
    EXPECT_EQ(TakeSounds(), std::vector<int>{1});
    EXPECT_TRUE(closed.empty()) << "reports only once faded out";
    ASSERT_TRUE(Until([this] { return !closed.empty(); }, 30));
    EXPECT_EQ(closed[0].v, 0);
    // The window is expected to be gone one frame after the report.
    Frame();
    EXPECT_FALSE(window.Get());
    // In the order of kKeys.
    const int defaults[] = {5, 5, 10, 5, 5, 5, 5, 5, 0};
    // Stored for good: the store is read back from its file.
    PlayerPrefsWrapper::ResetForTests();
    for (int i = 0; i < 9; ++i) {
        EXPECT_TRUE(PlayerPrefsWrapper::HasKey(kKeys[i])) << kKeys[i];
        // The fallback of -1 is no valid setting, so a missing key can't pass for the stored 0 of
        // the guide.
        EXPECT_EQ(PlayerPrefsWrapper::GetInt(kKeys[i], -1), defaults[i]) << kKeys[i];
    }
}

// At the maximum the value stays put but the row still gives its feedback: sound 3 on the text
// rows, nothing for music, and each effect row its own sample.
TEST_F(ConfigWindowTest, RightAtTheTopOfEachRowStaysAndSoundsAsTheRowDoes) {
    struct Case {
        int row;
        std::vector<int> heard;
    } cases[] = {{0, {3}}, {1, {3}}, {2, {3}}, {3, {}}, {4, {10}}, {5, {9}}};
    // Starting at 10 puts each row at its top and keeps the effect volumes up, so the samples can
    // be heard.
    for (int i = 0; i < 9; ++i) PlayerPrefsWrapper::SetInt(kKeys[i], 10);
    Open();
    for (const Case& c : cases) {
        while (window->Cursor() != c.row) Key(KeyCode::DownArrow);
        // Discards the cursor sounds made on the way to the row.
        TakeSounds();
        Key(KeyCode::RightArrow);
        EXPECT_EQ(window->Value(c.row), 10) << c.row;
        EXPECT_EQ(TakeSounds(), c.heard) << c.row;
        EXPECT_EQ(Lit(c.row), 11);
    }
    // The cursor is still on row 5 after the loop, so this lowers the system effect volume from 10
    // to 9.
    Key(KeyCode::LeftArrow);
    EXPECT_EQ(window->Value(5), 9);
    EXPECT_FLOAT_EQ(Common::SoundSystemManager::instance().VolumeSystemSE(), 9);
}

TEST_F(ConfigWindowTest, VolumesChangeAtOnceAndAZeroEffectVolumeSilencesBothSamples) {
    Open();
    Key(KeyCode::DownArrow);
    Key(KeyCode::DownArrow);
    Key(KeyCode::DownArrow);
    ASSERT_EQ(window->Cursor(), ConfigWindow::BGM);
    Key(KeyCode::LeftArrow);
    EXPECT_FLOAT_EQ(Common::SoundSystemManager::instance().VolumeBGM(), 4);
    // The source takes a tenth of the setting: 4 becomes 0.4.
    EXPECT_NEAR(bgm->volume(), 0.4f, 1e-5);
    Key(KeyCode::DownArrow);
    // Five steps from the default of 5 reach 0.
    for (int i = 0; i < 5; ++i) Key(KeyCode::LeftArrow);
    EXPECT_EQ(window->Value(ConfigWindow::SE), 0);
    EXPECT_EQ(Lit(ConfigWindow::SE), 1) << "value 0 lights mark 0 alone";
    TakeSounds();
    Key(KeyCode::LeftArrow);
    Key(KeyCode::DownArrow);
    // Empties the log after the move to the system effect row, so the check below covers the next
    // key alone.
    TakeSounds();
    Key(KeyCode::RightArrow);
    EXPECT_EQ(window->Value(ConfigWindow::SYSTEM_SE), 6);
    // Both samples sound on the game effect channel at the effect volume.
    EXPECT_EQ(TakeSounds(), std::vector<int>{}) << "silent at effect volume 0";
}

TEST_F(ConfigWindowTest, CursorWrapsOverTheSevenRowsAndADefaultsWithoutClosing) {
    // Values away from their defaults make the reset visible. Voice and guide have no row, yet
    // have to be reset too.
    PlayerPrefsWrapper::SetInt("bgm", 2);
    PlayerPrefsWrapper::SetInt("voice", 9);
    PlayerPrefsWrapper::SetInt("guide", 1);
    Open();
    // Up from row 0 wraps to the default row, the last of the seven.
    Key(KeyCode::UpArrow);
    EXPECT_EQ(window->Cursor(), ConfigWindow::ROW_DEFAULT);
    EXPECT_EQ(TakeSounds(), std::vector<int>{3});
    Key(KeyCode::DownArrow);
    EXPECT_EQ(window->Cursor(), 0);
    Key(KeyCode::UpArrow);
    TakeSounds();
    Key(KeyCode::Return);
    EXPECT_EQ(TakeSounds(), std::vector<int>{1});
    EXPECT_TRUE(window->IsActive());
    EXPECT_EQ(window->Value(ConfigWindow::BGM), 5);
    EXPECT_EQ(window->Value(ConfigWindow::VOICE), 5);
    EXPECT_EQ(window->Value(ConfigWindow::GUIDE), 0);
    // The live volume follows the reset at once, while the store still holds the old values until
    // Close().
    EXPECT_FLOAT_EQ(Common::SoundSystemManager::instance().VolumeVoice(), 5);
    // Nothing is stored before the dialog closes.
    EXPECT_EQ(PlayerPrefsWrapper::GetInt("bgm", -1), 2);
    Close();
    EXPECT_EQ(PlayerPrefsWrapper::GetInt("bgm", -1), 5);
    EXPECT_EQ(PlayerPrefsWrapper::GetInt("voice", -1), 5);
    EXPECT_EQ(PlayerPrefsWrapper::GetInt("guide", -1), 0);
}

TEST_F(ConfigWindowTest, YJumpsToDefaultAndResets) {
    PlayerPrefsWrapper::SetInt("text_speed", 1);
    Open();
    Key(KeyCode::Y);
    EXPECT_EQ(window->Cursor(), ConfigWindow::ROW_DEFAULT);
    // First the cursor's move, then the reset; no separate A is needed.
    EXPECT_EQ(TakeSounds(), (std::vector<int>{3, 1}));
    EXPECT_EQ(window->Value(ConfigWindow::TEXT_SPEED), 5);
}

TEST_F(ConfigWindowTest, ThePointerSetsAValueMarkByMark) {
    PlayerPrefsWrapper::SetInt("text_speed", 7);
    Open();
    // On the text-speed row at 7, entering mark 7 changes nothing and is silent.
    auto [x7, y7] = Mark(0, 7);
    MouseTo(x7, y7);
    EXPECT_EQ(window->Value(ConfigWindow::TEXT_SPEED), 7);
    EXPECT_EQ(TakeSounds(), std::vector<int>{});
    // Mark 3 of row 0 lies at x = 980 + 56 * 3 = 1148, y = 390.
    auto [x3, y3] = Mark(0, 3);
    MouseTo(x3, y3);
    EXPECT_EQ(window->Value(ConfigWindow::TEXT_SPEED), 3);
    EXPECT_EQ(Lit(ConfigWindow::TEXT_SPEED), 4);
    EXPECT_EQ(TakeSounds(), std::vector<int>{3});
    // A mark of the music row moves the cursor there first, then sets the
    // volume silently.
    auto [xm, ym] = Mark(3, 7);
    MouseTo(xm, ym);
    EXPECT_EQ(window->Cursor(), ConfigWindow::BGM);
    EXPECT_EQ(window->Value(ConfigWindow::BGM), 7);
    EXPECT_FLOAT_EQ(Common::SoundSystemManager::instance().VolumeBGM(), 7);
    EXPECT_EQ(TakeSounds(), std::vector<int>{3});
}

TEST_F(ConfigWindowTest, TheSampleFollowsOpacityAndSpeed) {
    // Opacity 3 is the lowest without an outline, so a single step to 2 crosses the limit.
    PlayerPrefsWrapper::SetInt("text_window", 3);
    PlayerPrefsWrapper::SetInt("text_speed", 0);
    Open();
    SampleMessageWindow* sample = window->sampleMessageWindow.Get();
    ASSERT_TRUE(sample);
    auto* outline = sample->mainLabel->gameObject()->GetComponent<platform::Outline>();
    ASSERT_TRUE(outline);
    EXPECT_FALSE(outline->enabled());
    EXPECT_NEAR(sample->window->color().a, 0.3f, 1e-5);
    // Two rows down is the window opacity; left then takes it from 3 to 2, an alpha of 0.2.
    Key(KeyCode::DownArrow);
    Key(KeyCode::DownArrow);
    Key(KeyCode::LeftArrow);
    EXPECT_TRUE(outline->enabled()) << "opacity 2 outlines the text";
    EXPECT_NEAR(sample->window->color().a, 0.2f, 1e-5);

    // Speed 0: one more character every 8 frames.
    Key(KeyCode::UpArrow);
    Key(KeyCode::UpArrow);
    ASSERT_EQ(window->Cursor(), 0);
    // Set right before the loop, so that frame 1 is the first one counted at this speed.
    sample->SetTextSpeed(0);
    std::vector<int> shownAt;
    // Forty frames hold five waits of 8.
    for (int f = 1; f <= 40; ++f) {
        const int before = sample->dispChars;
        Frame();
        if (sample->dispChars != before) shownAt.push_back(f);
    }
    EXPECT_EQ(shownAt, (std::vector<int>{8, 16, 24, 32, 40}));
    // The newest character fades in: it is not fully opaque yet.
    EXPECT_NE(sample->mainLabel->text().find("<color=#FFFFFF"), std::string::npos);

    sample->SetTextSpeed(10);
    Frame();
    EXPECT_EQ(sample->dispChars, sample->numChars);
    // Long enough to show that the finished text neither restarts nor shrinks.
    Frames(100);
    EXPECT_EQ(sample->dispChars, sample->numChars) << "speed 10 shows it all and keeps it";
    EXPECT_EQ(sample->numChars, 11);
}

// Speeds 9 and 10 both wait one frame, so the wait alone doesn't explain why speed 10 shows the
// whole sample at once in the dialog test.
TEST(SampleMessageWindowWait, FramesPerCharacterBySpeed) {
    const int expected[] = {8, 7, 6, 5, 5, 4, 3, 3, 2, 1, 1};
    for (int s = 0; s <= 10; ++s) EXPECT_EQ(SampleMessageWindow::WaitFrames(s), expected[s]) << s;
}

TEST_F(ConfigWindowTest, AMissingTemplateStillReportsTheClose) {
    bool loaded = false;
    // A non-null marker that is never dereferenced; it proves that the callback really delivered
    // null.
    ConfigWindow* got = reinterpret_cast<ConfigWindow*>(1);
    ConfigWindow::Create2("Prefabs/Test/NoSuchWindow", [this](int v) { closed.push_back({v, frame}); },
                          [&](ConfigWindow* w) {
                              loaded = true;
                              got = w;
                          });
    ASSERT_TRUE(Until([&] { return loaded; }, 10));
    EXPECT_EQ(got, nullptr);
    // The close is reported once, with the same 0 as an ordinary close, so a caller waiting for it
    // isn't left hanging when no window could be made.
    ASSERT_EQ(closed.size(), 1u);
    EXPECT_EQ(closed[0].v, 0);
    EXPECT_TRUE(Logged("could not be built"));
}

} // namespace
