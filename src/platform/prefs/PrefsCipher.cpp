/*
 * Turns a password and salt into a key, then seals byte vectors into self-describing blobs and
 * opens them again. FromPassword copies the key out of a mutex-guarded cache shared by the whole
 * process, so Seal and Open work on the object's own copy and take no lock. Both follow one
 * OpenSSL sequence: choose the algorithm, set the nonce length, give key and nonce, feed the
 * header as associated data, then the body. They differ at the tag, which Seal fetches after
 * finalising and Open must supply before it.
 */
#include "platform/prefs/PrefsCipher.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/rand.h>

#include <climits>
#include <cstring>
#include <memory>
#include <mutex>

namespace platform {
namespace {

constexpr std::uint8_t MAGIC[4] = {'A', 'P', 'R', 'F'};

// Lets the early returns in Seal and Open release the OpenSSL context without an explicit free.
struct CtxDeleter {
    void operator()(EVP_CIPHER_CTX* ctx) const { EVP_CIPHER_CTX_free(ctx); }
};
using CtxPtr = std::unique_ptr<EVP_CIPHER_CTX, CtxDeleter>;

// One derived key per process for the pair last asked for; tests that switch
// passwords pay the derivation again, the game never does.
struct KeyCache {
    std::mutex mutex;
    bool valid = false;
    std::string password, salt;
    std::array<std::uint8_t, PrefsCipher::KEY_SIZE> key{};
};

KeyCache& Cache() {
    static KeyCache cache;
    return cache;
}

} // namespace

// A copied cipher carries its own key bytes, so each object wipes its own. OPENSSL_cleanse is used
// because a plain memset on a dying object may be optimised away.
PrefsCipher::~PrefsCipher() { OPENSSL_cleanse(key_.data(), key_.size()); }

std::optional<PrefsCipher> PrefsCipher::FromPassword(std::string_view password, std::string_view salt) {
    if (password.empty() || salt.empty()) return std::nullopt;
    KeyCache& cache = Cache();
    // Held through the derivation, so a second thread asking for the same pair waits and then
    // finds the key ready.
    std::lock_guard lock(cache.mutex);
    if (!cache.valid || cache.password != password || cache.salt != salt) {
        // The derivation writes straight into cache.key. If it failed with valid still set, the
        // old password and salt would go on matching a key that may have been overwritten.
        cache.valid = false;
        if (PKCS5_PBKDF2_HMAC(password.data(), static_cast<int>(password.size()),
                              reinterpret_cast<const unsigned char*>(salt.data()),
                              static_cast<int>(salt.size()), PBKDF2_ITERATIONS, EVP_sha256(),
                              static_cast<int>(cache.key.size()), cache.key.data()) != 1) {
            return std::nullopt;
        }
        cache.password.assign(password);
        cache.salt.assign(salt);
        cache.valid = true;
    }
    PrefsCipher cipher;
    // Copied while the lock is still held, since another caller with a different pair could
    // replace the cached key.
    cipher.key_ = cache.key;
    return cipher;
}

bool PrefsCipher::Seal(const std::vector<std::uint8_t>& plain, std::vector<std::uint8_t>& out) const {
    // OpenSSL takes lengths as int, so a larger size would not survive the casts below.
    if (plain.size() > static_cast<std::size_t>(INT_MAX)) return false;
    // Marks where the appended blob begins, so that fail can cut out back to what the caller
    // passed in. For 100 plaintext bytes the vector grows by 20 + 100 + 16 = 136, with the tag at
    // offset 120 of the blob.
    const std::size_t start = out.size();
    out.resize(start + HEADER_SIZE + plain.size() + TAG_SIZE);
    std::uint8_t* header = out.data() + start;
    std::memcpy(header, MAGIC, 4);
    header[4] = FORMAT_VERSION;
    header[5] = CIPHER_AES_256_GCM;
    header[6] = KDF_PBKDF2_SHA256;
    header[7] = 0;
    std::uint8_t* nonce = header + 8;
    std::uint8_t* body = header + HEADER_SIZE;
    std::uint8_t* tag = body + plain.size();
    auto fail = [&] {
        out.resize(start);
        return false;
    };
    // GCM breaks down if a nonce repeats under one key, so a failed random source ends the seal.
    // The nonce must be in place before the header is fed in as associated data.
    if (RAND_bytes(nonce, static_cast<int>(NONCE_SIZE)) != 1) return fail();

    CtxPtr ctx(EVP_CIPHER_CTX_new());
    int len = 0;
    // Key and nonce come in a second init call because the nonce length has to be set first. The
    // null output pointer in the last call marks the header as data to authenticate, not encrypt.
    if (!ctx || EVP_EncryptInit_ex(ctx.get(), EVP_aes_256_gcm(), nullptr, nullptr, nullptr) != 1 ||
        EVP_CIPHER_CTX_ctrl(ctx.get(), EVP_CTRL_GCM_SET_IVLEN, static_cast<int>(NONCE_SIZE), nullptr) != 1 ||
        EVP_EncryptInit_ex(ctx.get(), nullptr, nullptr, key_.data(), nonce) != 1 ||
        EVP_EncryptUpdate(ctx.get(), nullptr, &len, header, static_cast<int>(HEADER_SIZE)) != 1) {
        return fail();
    }
    if (!plain.empty() &&
        EVP_EncryptUpdate(ctx.get(), body, &len, plain.data(), static_cast<int>(plain.size())) != 1) {
        return fail();
    }
    // GCM adds no padding, so the final call writes no further bytes; it completes the tag, which
    // can be fetched only afterwards.
    if (EVP_EncryptFinal_ex(ctx.get(), body + plain.size(), &len) != 1 ||
        EVP_CIPHER_CTX_ctrl(ctx.get(), EVP_CTRL_GCM_GET_TAG, static_cast<int>(TAG_SIZE), tag) != 1) {
        return fail();
    }
    return true;
}

std::optional<std::vector<std::uint8_t>> PrefsCipher::Open(const std::vector<std::uint8_t>& sealed,
                                                           std::string& why) const {
    if (sealed.size() > static_cast<std::size_t>(INT_MAX)) {
        why = "too large";
        return std::nullopt;
    }
    // An empty plaintext seals to 36 bytes, the least that can be valid. This check also keeps the
    // bodySize subtraction below from wrapping around.
    if (sealed.size() < HEADER_SIZE + TAG_SIZE) {
        why = "too short (" + std::to_string(sealed.size()) + " bytes)";
        return std::nullopt;
    }
    const std::uint8_t* header = sealed.data();
    if (std::memcmp(header, MAGIC, 4) != 0) {
        why = "not a preference file";
        return std::nullopt;
    }
    if (header[4] != FORMAT_VERSION || header[5] != CIPHER_AES_256_GCM || header[6] != KDF_PBKDF2_SHA256 ||
        header[7] != 0) {
        why = "unknown format version " + std::to_string(header[4]);
        return std::nullopt;
    }
    const std::uint8_t* nonce = header + 8;
    const std::uint8_t* body = header + HEADER_SIZE;
    const std::size_t bodySize = sealed.size() - HEADER_SIZE - TAG_SIZE;
    // A copy is needed because the control call takes a non-const pointer, while sealed is const.
    std::vector<std::uint8_t> tag(sealed.end() - TAG_SIZE, sealed.end());
    std::vector<std::uint8_t> plain(bodySize);

    CtxPtr ctx(EVP_CIPHER_CTX_new());
    int len = 0;
    bool ok = ctx && EVP_DecryptInit_ex(ctx.get(), EVP_aes_256_gcm(), nullptr, nullptr, nullptr) == 1 &&
              EVP_CIPHER_CTX_ctrl(ctx.get(), EVP_CTRL_GCM_SET_IVLEN, static_cast<int>(NONCE_SIZE), nullptr) == 1 &&
              EVP_DecryptInit_ex(ctx.get(), nullptr, nullptr, key_.data(), nonce) == 1 &&
              EVP_DecryptUpdate(ctx.get(), nullptr, &len, header, static_cast<int>(HEADER_SIZE)) == 1;
    // These bytes are decrypted but not yet authenticated, so they must not leave this function
    // before the final call succeeds.
    if (ok && bodySize > 0) {
        ok = EVP_DecryptUpdate(ctx.get(), plain.data(), &len, body, static_cast<int>(bodySize)) == 1;
    }
    // The expected tag has to be set before the final call, which is where the comparison takes
    // place.
    ok = ok && EVP_CIPHER_CTX_ctrl(ctx.get(), EVP_CTRL_GCM_SET_TAG, static_cast<int>(TAG_SIZE), tag.data()) == 1 &&
         EVP_DecryptFinal_ex(ctx.get(), plain.data() + bodySize, &len) == 1;
    if (!ok) {
        OPENSSL_cleanse(plain.data(), plain.size());
        why = "authentication failed (damaged, or written with another password)";
        return std::nullopt;
    }
    return plain;
}

} // namespace platform
