/*
 * Keeps the preferences in a map guarded by one mutex, and ties together the cipher, the codec and
 * the file. Operations on values take the lock and then call EnsureOpen, which on first use
 * fetches the secrets, builds the cipher and loads the map. After that, reads and writes touch
 * only memory. Save runs the chain outwards, encoding, sealing and replacing the file, while
 * TryLoad runs it inwards, reading, opening and decoding.
 */
#include "platform/prefs/PrefsStore.h"

#include "platform/core/Log.h"
#include "platform/core/Paths.h"
#include "platform/core/Settings.h"

#include <openssl/crypto.h>

namespace platform {

PrefsStore& PrefsStore::Instance() {
    static PrefsStore store;
    return store;
}

void PrefsStore::Init(std::string password, std::string salt) {
    std::lock_guard lock(mutex_);
    // haveSecrets_ is also set when EnsureOpen falls back to the settings, so whichever source
    // comes first wins.
    if (haveSecrets_ || opened_) return;
    password_ = std::move(password);
    salt_ = std::move(salt);
    haveSecrets_ = true;
}

// The caller must already hold mutex_, which is not recursive; the same goes for Load and TryLoad.
void PrefsStore::EnsureOpen() {
    if (opened_) return;
    if (!haveSecrets_) {
        password_ = Settings::Instance().GetString("prefsPassword");
        salt_ = Settings::Instance().GetString("prefsSalt");
        haveSecrets_ = true;
    }
    cipher_ = PrefsCipher::FromPassword(password_, salt_);
    if (!cipher_) {
        ADV_LOG(Error) << "prefs: no usable password and salt (settings prefsPassword, prefsSalt); "
                          "preferences are kept for this run only";
    }
    file_ = std::make_unique<PrefsFile>(Paths::UserDir() + "/" + FILE_NAME);
    // Set even when there is no cipher, so a failed derivation is not retried by later operations.
    opened_ = true;
    Load();
}

void PrefsStore::Load() {
    entries_.clear();
    currentFileGood_ = false;
    // Without a cipher the disk is left alone altogether: a stale temporary file stays, and no
    // file is set aside merely because it cannot be decrypted.
    if (!cipher_) return;
    file_->RemoveStaleTemp();
    if (TryLoad(file_->Path())) {
        currentFileGood_ = true;
        return;
    }
    // currentFileGood_ stays false here, so the next Save leaves the backup alone. If prefs.dat
    // was damaged and the backup loaded, the first save writes a new prefs.dat beside that backup,
    // and only the second save replaces the backup.
    if (TryLoad(file_->BackupPath())) {
        ADV_LOG(Info) << "prefs: using the backup " << file_->BackupPath();
        return;
    }
    ADV_LOG(Debug) << "prefs: starting with no stored preferences";
}

// Cases that break out of the switch reach SetAside below; those that return leave the path as it
// is.
bool PrefsStore::TryLoad(const std::string& path) {
    std::vector<std::uint8_t> bytes;
    std::string why;
    switch (PrefsFile::Read(path, bytes, why)) {
    case PrefsFile::ReadResult::Missing:
        return false;
    // A read error says nothing about the contents, so the file is not renamed.
    case PrefsFile::ReadResult::Error:
        ADV_LOG(Warn) << "prefs: cannot read " << path << ": " << why;
        return false;
    case PrefsFile::ReadResult::TooLarge:
        why = "larger than " + std::to_string(PrefsFile::MAX_FILE_SIZE) + " bytes";
        break;
    case PrefsFile::ReadResult::NotAFile:
        // Set aside like a damaged file, so that it cannot block the saves.
        break;
    case PrefsFile::ReadResult::Ok:
        if (auto plain = cipher_->Open(bytes, why)) {
            // Decoding into a local map means entries_ changes only once the whole file has been
            // accepted.
            PrefsEntries entries;
            bool ok = PrefsCodec::Decode(*plain, entries, why);
            // Wiped before ok is looked at, so the decrypted bytes are cleared on both outcomes.
            OPENSSL_cleanse(plain->data(), plain->size());
            if (ok) {
                entries_ = std::move(entries);
                return true;
            }
        }
        break;
    }
    std::string aside = PrefsFile::SetAside(path);
    ADV_LOG(Warn) << "prefs: " << path << " cannot be used (" << why << ")"
                  << (aside.empty() ? std::string() : "; set aside as " + aside);
    return false;
}

std::int32_t PrefsStore::GetInt(std::string_view key, std::int32_t defaultValue) {
    std::lock_guard lock(mutex_);
    EnsureOpen();
    auto it = entries_.find(key);
    if (it == entries_.end()) return defaultValue;
    // get_if gives null for another type and nothing is converted: after SetFloat("x", 2.0f),
    // GetInt("x", 7) returns 7.
    const auto* v = std::get_if<std::int32_t>(&it->second);
    return v ? *v : defaultValue;
}

float PrefsStore::GetFloat(std::string_view key, float defaultValue) {
    std::lock_guard lock(mutex_);
    EnsureOpen();
    auto it = entries_.find(key);
    if (it == entries_.end()) return defaultValue;
    const auto* v = std::get_if<float>(&it->second);
    return v ? *v : defaultValue;
}

// Returns a copy, which stays valid once the lock is released and the entry is changed or deleted.
std::string PrefsStore::GetString(std::string_view key, std::string_view defaultValue) {
    std::lock_guard lock(mutex_);
    EnsureOpen();
    auto it = entries_.find(key);
    if (it == entries_.end()) return std::string(defaultValue);
    const auto* v = std::get_if<std::string>(&it->second);
    return v ? *v : std::string(defaultValue);
}

// Takes the lock itself, so the typed setters must not hold it when they call this.
void PrefsStore::Set(std::string_view key, PrefsValue value) {
    std::lock_guard lock(mutex_);
    EnsureOpen();
    // The map's transparent comparison allows a lookup by string_view; a key string is built only
    // for a new entry.
    auto it = entries_.find(key);
    if (it == entries_.end()) entries_.emplace(std::string(key), std::move(value));
    else it->second = std::move(value);
}

void PrefsStore::SetInt(std::string_view key, std::int32_t value) { Set(key, value); }
void PrefsStore::SetFloat(std::string_view key, float value) { Set(key, value); }
void PrefsStore::SetString(std::string_view key, std::string_view value) { Set(key, std::string(value)); }

bool PrefsStore::HasKey(std::string_view key) {
    std::lock_guard lock(mutex_);
    EnsureOpen();
    return entries_.find(key) != entries_.end();
}

void PrefsStore::DeleteKey(std::string_view key) {
    std::lock_guard lock(mutex_);
    EnsureOpen();
    auto it = entries_.find(key);
    if (it != entries_.end()) entries_.erase(it);
}

// Clears memory only. The file keeps its old values until Save, which then writes an empty list, 4
// bytes of plaintext sealed into 40, rather than deleting the file.
void PrefsStore::DeleteAll() {
    std::lock_guard lock(mutex_);
    EnsureOpen();
    entries_.clear();
}

bool PrefsStore::Save() {
    std::lock_guard lock(mutex_);
    EnsureOpen();
    if (!cipher_) {
        // Every save of the run fails alike; the cause was logged on opening.
        if (!reportedNoSecrets_) ADV_LOG(Error) << "prefs: not saved: no usable password and salt";
        reportedNoSecrets_ = true;
        return false;
    }
    std::vector<std::uint8_t> plain = PrefsCodec::Encode(entries_);
    std::vector<std::uint8_t> sealed;
    bool ok = cipher_->Seal(plain, sealed);
    // The encoded copy is wiped whether or not sealing worked; entries_ itself stays readable in
    // memory.
    OPENSSL_cleanse(plain.data(), plain.size());
    if (!ok) {
        ADV_LOG(Error) << "prefs: not saved: encryption failed";
        return false;
    }
    if (!file_->Replace(sealed, currentFileGood_)) return false;
    // From here on the file in place is this process's own, so the next save may turn it into the
    // backup.
    currentFileGood_ = true;
    return true;
}

void PrefsStore::ResetForTests() {
    std::lock_guard lock(mutex_);
    haveSecrets_ = false;
    opened_ = false;
    // Wiped before clear, which resets the length but need not erase the characters in the buffer.
    OPENSSL_cleanse(password_.data(), password_.size());
    OPENSSL_cleanse(salt_.data(), salt_.size());
    password_.clear();
    salt_.clear();
    cipher_.reset();
    file_.reset();
    entries_.clear();
    currentFileGood_ = false;
    reportedNoSecrets_ = false;
}

} // namespace platform
