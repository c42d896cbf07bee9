/*
 * Flattens a map of typed entries into one byte vector and rebuilds the map from it. Encode
 * measures the entries in a first pass and writes them in a second. Decode takes the same fields
 * in the same order through a Reader that refuses to run past the end, and its refusals all leave
 * through one fail path. The field order and type numbers are shared by both sides, so they have
 * to change together.
 */
#include "platform/prefs/PrefsCodec.h"

#include <cstring>

namespace platform {
namespace {

// These numbers are stored in the files, so renumbering them would make existing entries decode as
// another type.
enum : std::uint8_t { TYPE_INT = 0, TYPE_FLOAT = 1, TYPE_STRING = 2 };

// Shifting fixes the byte order whatever the host uses: 0x01020304 is written as 04 03 02 01.
void PutU32(std::vector<std::uint8_t>& out, std::uint32_t v) {
    out.push_back(static_cast<std::uint8_t>(v));
    out.push_back(static_cast<std::uint8_t>(v >> 8));
    out.push_back(static_cast<std::uint8_t>(v >> 16));
    out.push_back(static_cast<std::uint8_t>(v >> 24));
}

void PutBytes(std::vector<std::uint8_t>& out, const std::string& s) {
    PutU32(out, static_cast<std::uint32_t>(s.size()));
    out.insert(out.end(), s.begin(), s.end());
}

// A forward-only cursor over bytes it does not own, so the vector must outlive it. Reads check
// Left before advancing, which keeps pos_ at or below the size and the subtraction in Left from
// wrapping.
class Reader {
public:
    explicit Reader(const std::vector<std::uint8_t>& bytes) : bytes_(bytes) {}
    std::size_t Left() const { return bytes_.size() - pos_; }
    bool U8(std::uint8_t& v) {
        if (Left() < 1) return false;
        v = bytes_[pos_++];
        return true;
    }
    bool U32(std::uint32_t& v) {
        if (Left() < 4) return false;
        v = static_cast<std::uint32_t>(bytes_[pos_]) | static_cast<std::uint32_t>(bytes_[pos_ + 1]) << 8 |
            static_cast<std::uint32_t>(bytes_[pos_ + 2]) << 16 | static_cast<std::uint32_t>(bytes_[pos_ + 3]) << 24;
        pos_ += 4;
        return true;
    }
    bool Bytes(std::string& s) {
        std::uint32_t n = 0;
        // Comparing n with what is left, rather than adding it to pos_, cannot overflow even for a
        // huge length. On failure the length prefix may already be consumed, so the caller has to
        // give up rather than retry.
        if (!U32(n) || Left() < n) return false;
        s.assign(reinterpret_cast<const char*>(bytes_.data() + pos_), n);
        pos_ += n;
        return true;
    }

private:
    const std::vector<std::uint8_t>& bytes_;
    std::size_t pos_ = 0;
};

} // namespace

std::vector<std::uint8_t> PrefsCodec::Encode(const PrefsEntries& entries) {
    std::size_t size = 4;
    for (const auto& [key, value] : entries) {
        // Type byte, key length, key, then four bytes that are either the number itself or a
        // string's length prefix. One int under the key "vol" gives 4 + 1 + 4 + 3 + 4 = 16 bytes
        // in all.
        size += 1 + 4 + key.size() + 4;
        if (const auto* s = std::get_if<std::string>(&value)) size += s->size();
    }
    std::vector<std::uint8_t> out;
    out.reserve(size);
    PutU32(out, static_cast<std::uint32_t>(entries.size()));
    for (const auto& [key, value] : entries) {
        if (const auto* i = std::get_if<std::int32_t>(&value)) {
            out.push_back(TYPE_INT);
            PutBytes(out, key);
            PutU32(out, static_cast<std::uint32_t>(*i));
        } else if (const auto* f = std::get_if<float>(&value)) {
            out.push_back(TYPE_FLOAT);
            PutBytes(out, key);
            std::uint32_t bits = 0;
            // Copying the bits keeps the float exact, where a numeric cast would drop its
            // fraction.
            std::memcpy(&bits, f, sizeof bits);
            PutU32(out, bits);
        } else {
            out.push_back(TYPE_STRING);
            PutBytes(out, key);
            PutBytes(out, std::get<std::string>(value));
        }
    }
    return out;
}

bool PrefsCodec::Decode(const std::vector<std::uint8_t>& bytes, PrefsEntries& out, std::string& why) {
    // Cleared here and again in fail, so entries decoded before an error do not reach the caller.
    out.clear();
    Reader in(bytes);
    std::uint32_t count = 0;
    auto fail = [&](const std::string& reason) {
        out.clear();
        why = reason;
        return false;
    };
    if (!in.U32(count)) return fail("no entry count");
    // The smallest entry is 9 bytes; a larger count cannot be honest.
    if (count > in.Left() / 9) return fail("entry count " + std::to_string(count) + " exceeds the data");
    for (std::uint32_t n = 0; n < count; ++n) {
        std::uint8_t type = 0;
        std::string key;
        if (!in.U8(type) || !in.Bytes(key)) return fail("entry " + std::to_string(n) + " is cut short");
        PrefsValue value;
        if (type == TYPE_INT || type == TYPE_FLOAT) {
            std::uint32_t bits = 0;
            if (!in.U32(bits)) return fail("entry " + std::to_string(n) + " is cut short");
            if (type == TYPE_INT) {
                // Reverses the unsigned cast in Encode: -1 is stored as four FF bytes and comes
                // back as -1.
                value = static_cast<std::int32_t>(bits);
            } else {
                float f = 0;
                std::memcpy(&f, &bits, sizeof f);
                value = f;
            }
        } else if (type == TYPE_STRING) {
            std::string s;
            if (!in.Bytes(s)) return fail("entry " + std::to_string(n) + " is cut short");
            value = std::move(s);
        } else {
            return fail("entry " + std::to_string(n) + " has unknown type " + std::to_string(type));
        }
        // emplace leaves an existing key alone and reports false, which is how a duplicate is
        // noticed.
        if (!out.emplace(std::move(key), std::move(value)).second) {
            return fail("entry " + std::to_string(n) + " repeats a key");
        }
    }
    // Without this check, a count lower than the real number of entries would silently drop the
    // rest.
    if (in.Left() != 0) return fail(std::to_string(in.Left()) + " bytes after the last entry");
    return true;
}

} // namespace platform
