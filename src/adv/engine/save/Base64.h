#pragma once
// Standard Base64 (RFC 4648 alphabet, "=" padding, no line breaks), the
// text form in which save records are kept in the preference store.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Adv {

class Base64 {
public:
    static std::string Encode(const std::vector<uint8_t>& bytes);
    // None for text that is not canonical Base64: a character outside the
    // alphabet, a length that is not a multiple of 4, misplaced padding.
    static std::optional<std::vector<uint8_t>> Decode(std::string_view text);
};

} // namespace Adv
