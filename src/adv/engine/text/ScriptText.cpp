/*
 * Decodes script bytes into UTF-8. ParseString walks the bytes once and passes characters to a
 * Utf16Sink, which holds back a high surrogate until the next unit shows whether the two form a
 * pair. Colour tags bypass the sink and go straight to the output, so the sink must be flushed
 * before one is written. The moji argument has the form that DecodeMojiTable produces.
 */
#include "adv/engine/text/ScriptText.h"

#include "platform/core/Log.h"

namespace Adv {

std::u16string ScriptText::DecodeMojiTable(const std::vector<uint8_t>& bytes) {
    std::u16string out;
    out.reserve(bytes.size() / 2);
    for (size_t k = 0; k + 1 < bytes.size(); k += 2)
        out.push_back(static_cast<char16_t>(bytes[k] | (bytes[k + 1] << 8)));
    return out;
}

// The size of c picks the sequence length: U+3042 takes the three-byte branch and gives E3 81 82.
// Surrogates and values above 0x10FFFF are not filtered, so callers must pass valid code points.
void ScriptText::AppendUtf8(std::string& out, char32_t c) {
    if (c < 0x80) {
        out.push_back(static_cast<char>(c));
    } else if (c < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (c >> 6)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else if (c < 0x10000) {
        out.push_back(static_cast<char>(0xE0 | (c >> 12)));
        out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | (c >> 18)));
        out.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    }
}

namespace {

// Collects UTF-16 units from the character table, pairing surrogates that
// arrive as two consecutive codes.
struct Utf16Sink {
    std::string& out;
    char16_t high = 0;

    void Unit(char16_t u) {
        if (u >= 0xD800 && u <= 0xDBFF) {
            // A second high surrogate leaves the held one without a partner, so that one is
            // written as U+FFFD first.
            Flush();
            high = u;
            return;
        }
        if (u >= 0xDC00 && u <= 0xDFFF && high) {
            // For example 0xD83D followed by 0xDE00 gives 0x10000 + 0xF400 + 0x200 = 0x1F600.
            ScriptText::AppendUtf8(out, 0x10000 + ((static_cast<char32_t>(high) - 0xD800) << 10) + (u - 0xDC00));
            high = 0;
            return;
        }
        Flush();
        ScriptText::AppendUtf8(out, (u >= 0xD800 && u <= 0xDFFF) ? U'\uFFFD' : static_cast<char32_t>(u));
    }
    void Char(char32_t c) {
        Flush();
        ScriptText::AppendUtf8(out, c);
    }
    void Flush() {
        if (high) ScriptText::AppendUtf8(out, U'\uFFFD');
        high = 0;
    }
};

} // namespace

std::string ScriptText::ParseString(const uint8_t* bytes, size_t size, std::u16string_view moji, bool useColor,
                                    const ColorTags* tags) {
    std::string out;
    Utf16Sink sink{out};
    const bool colour = useColor && tags && tags->open && tags->close;
    int current = 0;
    bool open = false;
    size_t k = 0;
    // Reads past the end give 0, so a code cut short by the end of the text needs no check of its
    // own.
    auto at = [&](size_t i) -> uint8_t { return i < size ? bytes[i] : 0; };
    while (k < size && bytes[k] != 0) {
        const uint8_t b = bytes[k];
        if (b >= 0xC0) {
            // Bytes C1 05 give 0xC105 - 0xC000 = entry 261. The second byte may be 0 without
            // ending the text, since both bytes are consumed together.
            const size_t index = static_cast<size_t>((b << 8) | at(k + 1)) - 0xC000;
            if (index < moji.size()) {
                sink.Unit(moji[index]);
            } else {
                ADV_LOG(Debug) << "text: character code " << index << " past the table of " << moji.size();
            }
            k += 2;
        } else if (b == '\\') {
            const uint8_t c = at(k + 1);
            // Other escape pairs write nothing, but both bytes are still consumed.
            if (c == '\\' || c == '"') sink.Char(c);
            k += 2;
        } else if (b == '%') {
            const uint8_t code = at(k + 1);
            k += 2;
            auto skipDigits = [&] {
                while (k < size && bytes[k] >= '0' && bytes[k] <= '9') ++k;
            };
            switch (code) {
            case '%': sink.Char(U'%'); break;
            case 'C':
            case 'c': {
                const uint8_t d = at(k);
                // A byte that is not a digit counts as colour 0 and is consumed as well.
                const int value = (d >= '0' && d <= '9') ? d - '0' : 0;
                ++k;
                if (colour && value != current) {
                    sink.Flush();
                    out += open ? tags->close() : tags->open(value);
                    open = !open;
                }
                current = value;
                break;
            }
            case 'D':
            case 'd':
            case 'W':
            case 'w': skipDigits(); break;
            case 'F':
            case 'N':
                // However many digits follow, one full-width zero is written; the lower-case codes
                // write an ASCII zero.
                skipDigits();
                sink.Char(U'\uFF10');
                break;
            case 'f':
            case 'n':
                skipDigits();
                sink.Char(U'0');
                break;
            case 'M':
            case 'm': ++k; break;
            default: break;
            }
        } else if (b == '\t') {
            sink.Char(U' ');
            ++k;
        } else {
            sink.Char(b);
            ++k;
        }
    }
    sink.Flush();
    // Closes a tag still open at the end of the text, so the markup stays balanced.
    if (colour && open) out += tags->close();
    return out;
}

} // namespace Adv
