#pragma once
// Authenticated encryption of the preference file.
//
// The key is PBKDF2-HMAC-SHA256 of the password and the salt. Deriving it is
// slow on purpose, so a process derives each password/salt pair once and keeps
// the key. A sealed file is
//
//   header (20 bytes): "APRF", format version, cipher id, kdf id, 0, nonce (12)
//   ciphertext
//   tag (16 bytes)
//
// with AES-256-GCM, a fresh random nonce per seal and the whole header as
// additional authenticated data, so a changed version or nonce fails to open
// just like a changed ciphertext.
#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

class PrefsCipher {
public:
    static constexpr std::size_t KEY_SIZE = 32;
    static constexpr std::size_t NONCE_SIZE = 12;
    static constexpr std::size_t TAG_SIZE = 16;
    static constexpr std::size_t HEADER_SIZE = 8 + NONCE_SIZE;
    static constexpr std::uint8_t FORMAT_VERSION = 1;
    static constexpr std::uint8_t CIPHER_AES_256_GCM = 1;
    static constexpr std::uint8_t KDF_PBKDF2_SHA256 = 1;
    // Fixed for format version 1: what one version writes the next must read.
    static constexpr int PBKDF2_ITERATIONS = 100000;

    // The cipher for this password and salt; nullopt when OpenSSL fails or
    // either is empty (an empty secret would make the encryption pointless).
    static std::optional<PrefsCipher> FromPassword(std::string_view password, std::string_view salt);

    PrefsCipher(const PrefsCipher&) = default;
    PrefsCipher& operator=(const PrefsCipher&) = default;
    ~PrefsCipher();

    // Appends header, ciphertext and tag to out. False when OpenSSL fails.
    bool Seal(const std::vector<std::uint8_t>& plain, std::vector<std::uint8_t>& out) const;

    // The plaintext of a sealed file, or nullopt with the reason in why
    // (never any key material).
    std::optional<std::vector<std::uint8_t>> Open(const std::vector<std::uint8_t>& sealed,
                                                  std::string& why) const;

private:
    PrefsCipher() = default;
    std::array<std::uint8_t, KEY_SIZE> key_{};
};

} // namespace platform
