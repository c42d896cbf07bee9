/*
 * Passes each preference call on to the store once the store has been initialised. The accessors
 * all run Init first, so callers need no set-up order and whichever call comes first does the
 * work. The two settings are read just that once, so changing them later has no effect until
 * ResetForTests.
 */
#include "common/prefs/PlayerPrefsWrapper.h"

#include "platform/core/Settings.h"
#include "platform/prefs/PrefsStore.h"

namespace Common {

using platform::PrefsStore;

void PlayerPrefsWrapper::Init() {
    // Held through the whole set-up, so a second thread arriving meanwhile waits and then finds
    // the store ready. The forwarded call itself runs after this lock is released.
    std::lock_guard lock(initMutex);
    if (initialized) return;
    pass = platform::Settings::Instance().GetString("prefsPassword");
    salt = platform::Settings::Instance().GetString("prefsSalt");
    PrefsStore::Instance().Init(pass, salt);
    // Set last, so that an exception on the way here leaves the next call to try again.
    initialized = true;
}

std::int32_t PlayerPrefsWrapper::GetInt(std::string_view key, std::int32_t defaultValue) {
    Init();
    return PrefsStore::Instance().GetInt(key, defaultValue);
}

float PlayerPrefsWrapper::GetFloat(std::string_view key, float defaultValue) {
    Init();
    return PrefsStore::Instance().GetFloat(key, defaultValue);
}

std::string PlayerPrefsWrapper::GetString(std::string_view key, std::string_view defaultValue) {
    Init();
    return PrefsStore::Instance().GetString(key, defaultValue);
}

void PlayerPrefsWrapper::SetInt(std::string_view key, std::int32_t value) {
    Init();
    PrefsStore::Instance().SetInt(key, value);
}

void PlayerPrefsWrapper::SetFloat(std::string_view key, float value) {
    Init();
    PrefsStore::Instance().SetFloat(key, value);
}

void PlayerPrefsWrapper::SetString(std::string_view key, std::string_view value) {
    Init();
    PrefsStore::Instance().SetString(key, value);
}

bool PlayerPrefsWrapper::HasKey(std::string_view key) {
    Init();
    return PrefsStore::Instance().HasKey(key);
}

void PlayerPrefsWrapper::DeleteKey(std::string_view key) {
    Init();
    PrefsStore::Instance().DeleteKey(key);
}

void PlayerPrefsWrapper::DeleteAll() {
    Init();
    PrefsStore::Instance().DeleteAll();
}

void PlayerPrefsWrapper::Save() {
    Init();
    PrefsStore::Instance().Save();
}

void PlayerPrefsWrapper::ResetForTests() {
    // Keeps Init from running halfway through the reset.
    std::lock_guard lock(initMutex);
    PrefsStore::Instance().ResetForTests();
    pass.clear();
    salt.clear();
    initialized = false;
}

} // namespace Common
