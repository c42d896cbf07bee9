// libFuzzer target: random bytes as the preference file (and its backup)
// on the device, opened by the store, which must then save and open again
// with what it saved. The first byte chooses: bit 0 seals the rest with the
// store's key first (so the decoder behind the authentication sees random
// entries too), bit 1 puts the same bytes in the backup, bit 2 leaves the
// current file out.
#include "fuzz/FuzzSupport.h"
#include "platform/core/Paths.h"
#include "platform/prefs/PrefsCipher.h"
#include "platform/prefs/PrefsCodec.h"
#include "platform/prefs/PrefsFile.h"
#include "platform/prefs/PrefsStore.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

struct Folder {
    Folder() : dir(fuzz::ScratchDir("prefs")) { platform::Paths::SetUserDir(dir); }
    ~Folder() {
        std::error_code ec;
        fs::remove_all(dir, ec);
    }
    std::string dir;
};

const platform::PrefsCipher& Cipher() {
    static const auto cipher = platform::PrefsCipher::FromPassword(fuzz::kPrefsPassword, fuzz::kPrefsSalt);
    if (!cipher) std::abort();
    return *cipher;
}

void Open(platform::PrefsStore& store) {
    store.ResetForTests();
    store.Init(fuzz::kPrefsPassword, fuzz::kPrefsSalt);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::QuietLog();
    static Folder folder;
    if (size == 0) return 0;
    const uint8_t mode = data[0];
    std::vector<uint8_t> body(data + 1, data + size);

    // The plaintext decoder on its own: what it takes must encode back to
    // entries that decode the same. They are compared by their encoding, not
    // as values: a float entry may hold a NaN, which equals nothing, itself
    // included.
    platform::PrefsEntries entries;
    std::string why;
    if (platform::PrefsCodec::Decode(body, entries, why)) {
        const std::vector<uint8_t> encoded = platform::PrefsCodec::Encode(entries);
        platform::PrefsEntries again;
        if (!platform::PrefsCodec::Decode(encoded, again, why) || platform::PrefsCodec::Encode(again) != encoded)
            __builtin_trap();
    }

    std::vector<uint8_t> file;
    if (mode & 1) {
        if (!Cipher().Seal(body, file)) std::abort();
    } else {
        file = body;
    }
    std::error_code ec;
    for (const auto& e : fs::directory_iterator(folder.dir, ec)) fs::remove_all(e.path(), ec);
    const std::string path = folder.dir + "/" + platform::PrefsStore::FILE_NAME;
    fs::create_directories(fs::path(path).parent_path(), ec);
    const platform::PrefsFile layout(path);
    if (!(mode & 4)) fuzz::WriteFile(path, file.data(), file.size());
    if (mode & 2) fuzz::WriteFile(layout.BackupPath(), file.data(), file.size());

    platform::PrefsStore& store = platform::PrefsStore::Instance();
    Open(store);
    (void)store.GetInt("fuzz.int", 0);
    (void)store.GetFloat("fuzz.float", 0);
    (void)store.GetString("fuzz.string", "");
    const int32_t mark = static_cast<int32_t>(size);
    store.SetInt("fuzz.mark", mark);
    if (!store.Save()) __builtin_trap();
    // Whatever the device held, what was saved is what opens next.
    Open(store);
    if (store.GetInt("fuzz.mark", -1) != mark) __builtin_trap();
    store.ResetForTests();
    return 0;
}
