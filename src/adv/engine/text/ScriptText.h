#pragma once
// The script text code: ASCII bytes stand for themselves, a byte from 0xC0
// to 0xFF starts a two-byte code into the character table, backslash pairs
// are escapes, "%" starts a control code, 0 ends the text.
//
// ParseString turns script text into a display string (UTF-8) for names,
// captions and labels. Message text is not decoded here: its raw bytes go
// to the typewriter control, which owns the meaning of the control codes.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace Adv {

class ScriptText {
public:
    // The colour markup ParseString writes when colour use is on.
    struct ColorTags {
        std::function<std::string(int)> open;
        std::function<std::string()> close;
    };

    // The character table file: UTF-16LE, no header; an odd last byte is
    // dropped.
    static std::u16string DecodeMojiTable(const std::vector<uint8_t>& bytes);

    static std::string ParseString(const uint8_t* bytes, size_t size, std::u16string_view moji, bool useColor,
                                   const ColorTags* tags);
    static std::string ParseString(const std::vector<uint8_t>& bytes, std::u16string_view moji, bool useColor,
                                   const ColorTags* tags) {
        return ParseString(bytes.data(), bytes.size(), moji, useColor, tags);
    }

    static void AppendUtf8(std::string& out, char32_t c);
};

} // namespace Adv
