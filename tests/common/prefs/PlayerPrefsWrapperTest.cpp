/*
 * Checks the values kept through PlayerPrefsWrapper, and the key names, defaults and maxima that
 * callers pass to it. The wrapper is used through static calls, so its state would run on from one
 * test to the next; a test that touches it builds a WrapperEnv first. A restart of the app is
 * played by Save followed by ResetForTests, after which reads have to come from what was saved.
 * The PrefKey tests need no such set-up, as they only compare names and numbers.
 */
#include "common/prefs/PlayerPrefsWrapper.h"
#include "common/prefs/PrefKey.h"
#include "common/prefs/PrefValueDefault.h"
#include "common/prefs/PrefValueMax.h"
#include "platform/core/Settings.h"
#include "platform/prefs/PrefsStore.h"
#include "support/PrefsTestEnv.h"

#include <gtest/gtest.h>

#include <climits>

using Common::PlayerPrefsWrapper;
using Common::PrefKey;
using Common::PrefValueDefault;
using Common::PrefValueMax;
using testsupport::PrefsTestEnv;

namespace {

// The wrapper's own state goes with the folder: each test starts uninitialised.
struct WrapperEnv {
    // files is a member, so it is built before this body runs and torn down after the destructor's
    // body: both resets happen while the test environment exists.
    WrapperEnv() { PlayerPrefsWrapper::ResetForTests(); }
    ~WrapperEnv() { PlayerPrefsWrapper::ResetForTests(); }
    PrefsTestEnv files;
};

} // namespace

TEST(PlayerPrefsWrapper, FirstReadOnAnEmptyDeviceGivesTheDefaultAndWritesAreReadableAtOnce) {
    WrapperEnv env;
    EXPECT_EQ(PlayerPrefsWrapper::GetInt(PrefKey::BGM, PrefValueDefault::BGM), 5);
    EXPECT_EQ(PlayerPrefsWrapper::GetInt(PrefKey::TitleKey(1), PrefValueDefault::TITLE), 0);
    EXPECT_EQ(PlayerPrefsWrapper::GetString(PrefKey::SaveDataKey(1), PrefValueDefault::SAVE_DATA), "");
    // The default that GetInt gave back above was not stored, so the key still does not exist.
    EXPECT_FALSE(PlayerPrefsWrapper::HasKey(PrefKey::BGM));

    PlayerPrefsWrapper::SetInt(PrefKey::BGM, 8);
    EXPECT_EQ(PlayerPrefsWrapper::GetInt(PrefKey::BGM, PrefValueDefault::BGM), 8);
    EXPECT_TRUE(env.files.Files().empty()) << "nothing reaches the device before Save";
}

// What the app's quit and background hook relies on: Save puts everything
// written so far on the device, under the settings' password.
TEST(PlayerPrefsWrapper, SaveKeepsSettingsAndProgressForTheNextRun) {
    WrapperEnv env;
    const std::string record(4096, 'A');
    PlayerPrefsWrapper::SetInt(PrefKey::TEXT_SPEED, 9);
    PlayerPrefsWrapper::SetInt(PrefKey::TitleKey(2), 3);
    PlayerPrefsWrapper::SetString(PrefKey::SaveDataKey(1), record);
    PlayerPrefsWrapper::SetFloat("volume_scale", 0.25f);
    PlayerPrefsWrapper::Save();

    // The settings change after the first use; the store keeps what it was
    // initialised with.
    platform::Settings::Instance().Set("prefsPassword", "changed-later");
    // Had this second Save picked up the changed password, the reads after the reset, made under
    // the reloaded settings, could not get the values back.
    PlayerPrefsWrapper::SetInt(PrefKey::GUIDE, 1);
    PlayerPrefsWrapper::Save();
    PrefsTestEnv::LoadSettings();

    PlayerPrefsWrapper::ResetForTests();
    EXPECT_EQ(PlayerPrefsWrapper::GetInt(PrefKey::TEXT_SPEED, PrefValueDefault::TEXT_SPEED), 9);
    // The names are spelled out here and below, so the test checks what TitleKey(2) and
    // SaveDataKey(1) really stored and not just that a helper finds its own key again.
    EXPECT_EQ(PlayerPrefsWrapper::GetInt("title002", 0), 3);
    EXPECT_EQ(PlayerPrefsWrapper::GetString("save01", ""), record);
    EXPECT_EQ(PlayerPrefsWrapper::GetFloat("volume_scale", 0), 0.25f);
    EXPECT_EQ(PlayerPrefsWrapper::GetInt(PrefKey::GUIDE, PrefValueDefault::GUIDE), 1);
    EXPECT_TRUE(env.files.Lines(platform::LogLevel::Warn).empty()) << env.files.AllLog();

    PlayerPrefsWrapper::DeleteKey(PrefKey::GUIDE);
    EXPECT_FALSE(PlayerPrefsWrapper::HasKey(PrefKey::GUIDE));
    PlayerPrefsWrapper::DeleteAll();
    // TEXT_SPEED is on the device from the earlier saves. Without this Save it would come back
    // after the reset.
    PlayerPrefsWrapper::Save();
    PlayerPrefsWrapper::ResetForTests();
    EXPECT_FALSE(PlayerPrefsWrapper::HasKey(PrefKey::TEXT_SPEED));
}

// Diagram and gallery keys join two numbers, the second padded to two digits: (3, 7) gives 3 and
// 07, so diagram307. A minus sign does not count towards the width, so -5 at width 3 becomes -005.
// INT_MIN is a case of its own because its positive counterpart does not fit in an int.
TEST(PrefKey, NumberedKeysArePaddedToTheirWidth) {
    struct Case {
        std::string key;
        const char* expected;
    } cases[] = {
        {PrefKey::SaveDataKey(1), "save01"},
        {PrefKey::SaveDataKey(5), "save05"},
        {PrefKey::SaveDataKey(30), "save30"},
        {PrefKey::PasswordKey(0), "password00"},
        {PrefKey::PasswordKey(15), "password15"},
        {PrefKey::TitleKey(2), "title002"},
        {PrefKey::TitleKey(31), "title031"},
        {PrefKey::SectionHistoryKey(0), "section_history000"},
        {PrefKey::SelectHistoryKey(999), "select_history999"},
        {PrefKey::DiagramKey(3, 7), "diagram307"},
        {PrefKey::DiagramKey(5, 31), "diagram531"},
        {PrefKey::GalleryKey(0, 12), "gallery012"},
        {PrefKey::GalleryKey(2, 0), "gallery200"},
        // Too large for the width: every digit is kept.
        {PrefKey::SaveDataKey(100), "save100"},
        {PrefKey::TitleKey(1234), "title1234"},
        {PrefKey::Numbered("n", -5, 3), "n-005"},
        {PrefKey::Numbered("n", INT_MIN, 2), "n-2147483648"},
    };
    // With a std::string on one side this compares the text, not two pointers.
    for (const auto& c : cases) EXPECT_EQ(c.key, c.expected);
}

// The stored names are the on-device format: a changed name loses the value.
TEST(PrefKey, SettingsKeysDefaultsAndMaxima) {
    struct Row {
        const char* key;
        const char* stored;
        int defaultValue;
        int maxValue;
    } rows[] = {
        {PrefKey::BGM, "bgm", PrefValueDefault::BGM, PrefValueMax::BGM},
        {PrefKey::SE, "se", PrefValueDefault::SE, PrefValueMax::SE},
        {PrefKey::TEXT_WINDOW, "text_window", PrefValueDefault::TEXT_WINDOW, PrefValueMax::TEXT_WINDOW},
        {PrefKey::TEXT_SPEED, "text_speed", PrefValueDefault::TEXT_SPEED, PrefValueMax::TEXT_SPEED},
        {PrefKey::AUTO_TEXT_SPEED, "auto_text_speed", PrefValueDefault::AUTO_TEXT_SPEED,
         PrefValueMax::AUTO_TEXT_SPEED},
        {PrefKey::SYSTEM_SE, "system_se", PrefValueDefault::SYSTEM_SE, PrefValueMax::SYSTEM_SE},
        {PrefKey::VOICE, "voice", PrefValueDefault::VOICE, PrefValueMax::VOICE},
        {PrefKey::SYSTEM_VOICE, "system_voice", PrefValueDefault::SYSTEM_VOICE, PrefValueMax::SYSTEM_VOICE},
    };
    for (const auto& r : rows) {
        EXPECT_STREQ(r.key, r.stored);
        // text_window starts at its maximum of 10, the other seven settings at 5. The std::string
        // is needed to compare the characters of r.stored and not its address.
        EXPECT_EQ(r.defaultValue, std::string(r.stored) == "text_window" ? 10 : 5) << r.stored;
        EXPECT_EQ(r.maxValue, 10) << r.stored;
    }
    EXPECT_STREQ(PrefKey::GUIDE, "guide");
    EXPECT_EQ(PrefValueDefault::GUIDE, 0);
    EXPECT_STREQ(PrefKey::TITLE_HISTORY, "title_history");
}
