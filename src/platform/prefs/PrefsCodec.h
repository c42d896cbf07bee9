#pragma once
// The plaintext of the preference file: every entry with its value type.
//
//   u32 entry count
//   per entry, in key order: u8 type (0 int, 1 float, 2 string),
//     u32 key length, key bytes, then the value:
//     int: i32; float: its 32 bits; string: u32 length, bytes
//
// All integers little-endian. Decoding checks every length against what is
// left and rejects unknown types, repeated keys and trailing bytes, so a file
// is taken whole or not at all.
#include <cstdint>
#include <map>
#include <string>
#include <variant>
#include <vector>

namespace platform {

using PrefsValue = std::variant<std::int32_t, float, std::string>;
using PrefsEntries = std::map<std::string, PrefsValue, std::less<>>;

class PrefsCodec {
public:
    static std::vector<std::uint8_t> Encode(const PrefsEntries& entries);
    // False (with the reason in why, out left empty) when bytes are not a
    // complete, well-formed entry list.
    static bool Decode(const std::vector<std::uint8_t>& bytes, PrefsEntries& out, std::string& why);
};

} // namespace platform
