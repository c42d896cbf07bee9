#pragma once
// The encrypting key-value preference store: int, float and string values by
// key, kept in memory and written to one encrypted, authenticated file in the
// persistent data folder (Paths::UserDir()/prefs.dat) by Save.
//
// Nothing happens until the first operation: that one derives the key from
// the password and salt (given to Init, or else the settings "prefsPassword"
// and "prefsSalt") and reads the file. A file that fails to decrypt or parse
// is set aside as *.bad.N with a warning in the debug log, and the previous
// good file (prefs.dat.bak) or, failing that, an empty store is used; the
// store is always exactly one file's contents, never a mix.
//
// Without a password or salt the store still works for the run but writes
// nothing, so a misconfigured build cannot overwrite good data with a file
// the right configuration cannot read.
//
// Writes are visible to reads at once; only Save puts them on the device.
// Calls are serialised, so the app may Save from an event-watch callback.
#include "platform/prefs/PrefsCipher.h"
#include "platform/prefs/PrefsCodec.h"
#include "platform/prefs/PrefsFile.h"

#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

class PrefsStore {
public:
    static constexpr const char* FILE_NAME = "prefs.dat";

    static PrefsStore& Instance();

    // Sets the password and salt the store opens with. Only the first call
    // before the store opens counts; later ones are ignored.
    void Init(std::string password, std::string salt);

    // The stored value, or defaultValue when the key is absent or holds
    // another type.
    std::int32_t GetInt(std::string_view key, std::int32_t defaultValue);
    float GetFloat(std::string_view key, float defaultValue);
    std::string GetString(std::string_view key, std::string_view defaultValue);

    // Stores the value, replacing whatever the key held (of any type).
    void SetInt(std::string_view key, std::int32_t value);
    void SetFloat(std::string_view key, float value);
    void SetString(std::string_view key, std::string_view value);

    bool HasKey(std::string_view key);
    void DeleteKey(std::string_view key);
    void DeleteAll();

    // Writes everything to the device now. False (and logged) when it could
    // not; the values stay in memory and the previous file stays in place.
    bool Save();

    // Forgets the password, the values and the open file, so the next
    // operation opens again (with the current settings and UserDir). For
    // tests; the derived key stays cached.
    void ResetForTests();

private:
    PrefsStore() = default;
    void EnsureOpen();
    void Load();
    // Reads one candidate; true when it opened. A damaged file is set aside.
    bool TryLoad(const std::string& path);
    void Set(std::string_view key, PrefsValue value);

    std::mutex mutex_;
    bool haveSecrets_ = false;
    bool opened_ = false;
    std::string password_, salt_;
    std::optional<PrefsCipher> cipher_;
    std::unique_ptr<PrefsFile> file_;
    PrefsEntries entries_;
    // The current file on disk is one this process read or wrote; only such a
    // file may become the backup.
    bool currentFileGood_ = false;
    bool reportedNoSecrets_ = false;
};

} // namespace platform
