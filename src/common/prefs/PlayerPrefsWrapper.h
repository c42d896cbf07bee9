#pragma once
// The one way game code reaches the preference store. On first use it
// initialises the store with the password and salt of the settings
// ("prefsPassword", "prefsSalt"), then forwards every call unchanged.
//
// Values are readable at once after a Set; they reach the device only with
// Save. Writers that must survive a crash call Save right after their writes.
//
// App hook: the app loop calls Save when the program quits normally and when
// it is sent to the background (the backend's will-enter-background and quit
// events), so settings and progress written since the last Save are not lost.
#include <cstdint>
#include <mutex>
#include <string>
#include <string_view>

namespace Common {

class PlayerPrefsWrapper {
public:
    // The stored value, or defaultValue when the key is absent or holds
    // another type.
    static std::int32_t GetInt(std::string_view key, std::int32_t defaultValue);
    static float GetFloat(std::string_view key, float defaultValue);
    static std::string GetString(std::string_view key, std::string_view defaultValue);

    static void SetInt(std::string_view key, std::int32_t value);
    static void SetFloat(std::string_view key, float value);
    static void SetString(std::string_view key, std::string_view value);

    static bool HasKey(std::string_view key);
    static void DeleteKey(std::string_view key);
    static void DeleteAll();

    // Writes everything stored so far to the device now (failures go to the
    // debug log; the values stay in memory).
    static void Save();

    // Back to not initialised, with the store closed, so a test can point
    // Paths::SetUserDir elsewhere and start again.
    static void ResetForTests();

private:
    static void Init();

    static inline std::mutex initMutex;
    static inline std::string pass;
    static inline std::string salt;
    static inline bool initialized = false;
};

} // namespace Common
