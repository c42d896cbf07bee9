/*
 * Turns assembler text into the bytes of a script file in one pass over the lines and a closing
 * step. Builder::Line defines labels, parses the operands and appends code; for an instruction,
 * the operand pattern from OpTable steers Walk. A label used as an address leaves four zero bytes
 * and a Fixup, which Finish fills in before it puts header, code and save-tag records together.
 * Errors travel as Failure, and Assemble adds the file and line.
 */
#include "asm/Assembler.h"

#include "adv/engine/script/OpTable.h"

#include <cctype>
#include <map>
#include <optional>
#include <stdexcept>

namespace Adv {
namespace {

// ParseOperand turns "next=" into Next. Its text is then the label name, or empty when the target
// is a plain address held in value.
struct Operand {
    enum Kind { Number, String, Label, Next } kind = Number;
    int64_t value = 0;
    std::string text; // raw literal content, or the label name
};

// A four-byte slot to fill once all labels are known. The line is kept so that an undefined label
// is reported where it was used, not at the end of the source.
struct Fixup {
    size_t at;
    std::string label;
    int line;
};

// The address starts as the position of the directive. A label, when present, replaces it in
// Finish, so it may be defined further down.
struct SaveTag {
    int64_t tag;
    std::optional<std::string> label;
    uint32_t address;
    int line;
};

// Carries only the reason, as the place is known to the Builder. It does not derive from
// std::exception, and Assemble catches nothing else, so errors such as a failed allocation pass
// through.
class Failure {
public:
    explicit Failure(std::string why) : why_(std::move(why)) {}
    const std::string& why() const { return why_; }

private:
    std::string why_;
};

bool IsIdentStart(char c) { return std::isalpha(static_cast<unsigned char>(c)) || c == '_'; }
// Digits and dots are allowed after the first character. The cast matters because std::isalnum is
// undefined for negative values, which bytes of UTF-8 text can be where char is signed.
bool IsIdentChar(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '.'; }

std::string Trim(std::string_view s) {
    size_t b = 0, e = s.size();
    while (b < e && std::isspace(static_cast<unsigned char>(s[b]))) ++b;
    while (e > b && std::isspace(static_cast<unsigned char>(s[e - 1]))) --e;
    return std::string(s.substr(b, e - b));
}

// End of a string literal that starts at s[open] == '"': the index of the
// closing quote; a backslash always takes the next character with it.
size_t StringEnd(std::string_view s, size_t open) {
    for (size_t k = open + 1; k < s.size(); ++k) {
        if (s[k] == '\\') {
            // Skipping the escaped character keeps \" from ending the string.
            ++k;
            continue;
        }
        if (s[k] == '"') return k;
    }
    throw Failure("unterminated string");
}

std::string StripComment(std::string_view line) {
    for (size_t k = 0; k < line.size(); ++k) {
        // Jumps to the closing quote so that a semicolon inside a string is kept. An unterminated
        // string therefore fails already here.
        if (line[k] == '"') k = StringEnd(line, k);
        else if (line[k] == ';') return std::string(line.substr(0, k));
    }
    return std::string(line);
}

// Accepts a sign and decimal or 0x digits, so "-0x10" gives -16. The whole text must be a number:
// "12a" gives nothing, and neither does a bare "0x", which is too short to count as hexadecimal.
std::optional<int64_t> ParseNumber(const std::string& t) {
    size_t k = 0;
    bool negative = false;
    if (k < t.size() && (t[k] == '-' || t[k] == '+')) negative = t[k++] == '-';
    if (k >= t.size()) return std::nullopt;
    int base = 10;
    if (t.size() - k > 2 && t[k] == '0' && (t[k + 1] == 'x' || t[k + 1] == 'X')) {
        base = 16;
        k += 2;
    }
    int64_t v = 0;
    for (; k < t.size(); ++k) {
        const int c = std::tolower(static_cast<unsigned char>(t[k]));
        int d;
        if (c >= '0' && c <= '9') d = c - '0';
        else if (base == 16 && c >= 'a' && c <= 'f') d = c - 'a' + 10;
        else return std::nullopt;
        v = v * base + d;
        // Checked after each digit, so v cannot grow far enough to overflow 64 bits however long
        // the text is.
        if (v > 0xFFFFFFFFLL) return std::nullopt;
    }
    return negative ? -v : v;
}

Operand ParseOperand(const std::string& t) {
    if (t.empty()) throw Failure("empty operand");
    Operand op;
    if (t[0] == '"') {
        const size_t end = StringEnd(t, 0);
        if (end != t.size() - 1) throw Failure("text after the closing quote of a string");
        op.kind = Operand::String;
        // The escapes stay as written; EncodeText interprets them later.
        op.text = t.substr(1, end - 1);
        return op;
    }
    if (t.rfind("next=", 0) == 0) {
        const Operand target = ParseOperand(Trim(t.substr(5)));
        // A nested "next=next=x" comes back as kind Next and is refused here too.
        if (target.kind != Operand::Label && target.kind != Operand::Number)
            throw Failure("next= needs a label or an address");
        op = target;
        op.kind = Operand::Next;
        return op;
    }
    // Numbers are tried before labels. Text such as "3abc" is neither, since a label cannot begin
    // with a digit.
    if (auto n = ParseNumber(t)) {
        op.value = *n;
        return op;
    }
    if (!IsIdentStart(t[0])) throw Failure("bad operand '" + t + "'");
    for (char c : t)
        if (!IsIdentChar(c)) throw Failure("bad label name '" + t + "'");
    op.kind = Operand::Label;
    op.text = t;
    return op;
}

std::vector<Operand> SplitOperands(std::string_view rest) {
    std::vector<Operand> out;
    const std::string r = Trim(rest);
    if (r.empty()) return out;
    size_t start = 0;
    // Runs one step past the end so that the last piece is handled like the others. "1," thus
    // produces an empty second piece, which ParseOperand rejects.
    for (size_t k = 0; k <= r.size(); ++k) {
        if (k < r.size() && r[k] == '"') {
            // Commas inside a string do not split operands.
            k = StringEnd(r, k);
            continue;
        }
        if (k == r.size() || r[k] == ',') {
            out.push_back(ParseOperand(Trim(std::string_view(r).substr(start, k - start))));
            start = k + 1;
        }
    }
    return out;
}

// Decodes one UTF-8 character at s[k], advancing k.
char32_t NextUtf8(const std::string& s, size_t& k) {
    const auto b = static_cast<unsigned char>(s[k]);
    // The lead byte tells how many bytes follow: 0xE3 means two.
    int extra = b >= 0xF0 ? 3 : b >= 0xE0 ? 2 : b >= 0xC0 ? 1 : 0;
    if (b >= 0x80 && b < 0xC0) throw Failure("malformed UTF-8 in a string");
    char32_t c = extra == 0 ? b : extra == 1 ? (b & 0x1F) : extra == 2 ? (b & 0x0F) : (b & 0x07);
    ++k;
    for (int i = 0; i < extra; ++i, ++k) {
        if (k >= s.size() || (static_cast<unsigned char>(s[k]) & 0xC0) != 0x80)
            throw Failure("malformed UTF-8 in a string");
        // Each following byte adds six bits. E3 81 82 goes from 3 to 0xC1 and then to 0x3042.
        c = (c << 6) | (static_cast<unsigned char>(s[k]) & 0x3F);
    }
    return c;
}

// Holds the state of one source. Line is called for each source line in order and Finish once
// after the last; both referenced objects must outlive the builder. Characters added to the table
// remain there for later sources.
class Builder {
public:
    Builder(CharacterTable& table, AssembledScript& out) : table_(table), out_(out) {}

    void Line(const std::string& raw, int line) {
        // Set before anything can throw, so that a failure is reported on this line.
        line_ = line;
        std::string s = Trim(StripComment(raw));
        // Labels: "name:" at the start, possibly several.
        while (!s.empty() && IsIdentStart(s[0])) {
            size_t k = 0;
            while (k < s.size() && IsIdentChar(s[k])) ++k;
            // The colon must follow the name directly. Without it the word is an instruction, and
            // the loop stops.
            if (k < s.size() && s[k] == ':') {
                DefineLabel(s.substr(0, k));
                s = Trim(s.substr(k + 1));
            } else {
                break;
            }
        }
        if (s.empty()) return;
        size_t k = 0;
        while (k < s.size() && !std::isspace(static_cast<unsigned char>(s[k]))) ++k;
        const std::string word = s.substr(0, k);
        ops_ = SplitOperands(std::string_view(s).substr(k));
        next_ = 0;
        if (word[0] == '.')
            Directive(word);
        else
            Instruction(word);
        // Operands are consumed by advancing next_, so whatever is left was not asked for by the
        // pattern or directive.
        if (next_ < ops_.size()) throw Failure("too many operands for " + word);
    }

    void Finish() {
        for (const Fixup& f : fixups_) {
            auto it = labels_.find(f.label);
            if (it == labels_.end()) {
                line_ = f.line;
                throw Failure("undefined label '" + f.label + "'");
            }
            Patch32(f.at, it->second);
        }
        // The save-tag records follow the code. As code_ begins with 8 bytes reserved for the
        // header, its size is already a file offset: 20 bytes of code put the records at 28.
        const uint32_t table = static_cast<uint32_t>(code_.size());
        std::vector<uint8_t>& b = out_.bytes;
        b.clear();
        Put32(b, static_cast<uint32_t>(tags_.size()));
        Put32(b, table);
        // Leaves out the reserved bytes, since the real header has just been written in their
        // place.
        b.insert(b.end(), code_.begin() + 8, code_.end());
        for (SaveTag& t : tags_) {
            uint32_t address = t.address;
            if (t.label) {
                auto it = labels_.find(*t.label);
                if (it == labels_.end()) {
                    line_ = t.line;
                    throw Failure("undefined label '" + *t.label + "'");
                }
                address = it->second;
            }
            // A record has three bytes for the address, so a larger one would be cut off.
            if (address > 0xFFFFFF) {
                line_ = t.line;
                throw Failure("save-tag address does not fit in 24 bits");
            }
            // These five bytes are high byte first, unlike Put32. Tag 0x0102 at address 0x1234
            // becomes 01 02 00 12 34.
            b.push_back(static_cast<uint8_t>(t.tag >> 8));
            b.push_back(static_cast<uint8_t>(t.tag));
            b.push_back(static_cast<uint8_t>(address >> 16));
            b.push_back(static_cast<uint8_t>(address >> 8));
            b.push_back(static_cast<uint8_t>(address));
        }
    }

    int line() const { return line_; }

private:
    // Low byte first: 0x1234 is stored as 34 12 00 00.
    static void Put32(std::vector<uint8_t>& b, uint32_t v) {
        for (int k = 0; k < 4; ++k) b.push_back(static_cast<uint8_t>(v >> (8 * k)));
    }
    void Patch32(size_t at, uint32_t v) {
        for (int k = 0; k < 4; ++k) code_[at + static_cast<size_t>(k)] = static_cast<uint8_t>(v >> (8 * k));
    }
    uint32_t Here() const { return static_cast<uint32_t>(code_.size()); }

    void DefineLabel(const std::string& name) {
        // emplace leaves an existing entry alone and reports it, so a second definition cannot
        // move a label.
        if (!labels_.emplace(name, Here()).second) throw Failure("label '" + name + "' defined twice");
    }

    // The reference points into ops_ and holds until the next line replaces that vector.
    const Operand& Take(const char* what) {
        if (next_ >= ops_.size()) throw Failure(std::string("missing operand: ") + what);
        return ops_[next_++];
    }
    int64_t TakeNumber(const char* what, int64_t lo, int64_t hi) {
        const Operand& op = Take(what);
        if (op.kind != Operand::Number) throw Failure(std::string("expected a number for ") + what);
        if (op.value < lo || op.value > hi)
            throw Failure(std::string(what) + " " + std::to_string(op.value) + " out of range " +
                          std::to_string(lo) + ".." + std::to_string(hi));
        return op.value;
    }

    // Accepts signed and unsigned spellings of the same byte. The return value is the stored byte,
    // so -1 comes back as 255 for the cases in Walk that branch on it.
    uint8_t Byte() {
        const int64_t v = TakeNumber("byte", -128, 255);
        code_.push_back(static_cast<uint8_t>(v));
        return static_cast<uint8_t>(v);
    }
    // Stored low byte first; -2 and 65534 both give FE FF.
    void Short() {
        const int64_t v = TakeNumber("short", -32768, 65535);
        code_.push_back(static_cast<uint8_t>(v));
        code_.push_back(static_cast<uint8_t>(v >> 8));
    }
    // The flag only changes the wording when the operand is missing. A label is accepted either
    // way.
    void Int(bool address) {
        const Operand& op = Take(address ? "address" : "int");
        if (op.kind == Operand::Label) {
            // Recorded before the zeros are appended, so the offset is that of the slot's first
            // byte.
            fixups_.push_back({code_.size(), op.text, line_});
            Put32(code_, 0);
            return;
        }
        if (op.kind != Operand::Number) throw Failure("expected a number or label");
        if (op.value < INT32_MIN || op.value > 0xFFFFFFFFLL) throw Failure("int out of range");
        Put32(code_, static_cast<uint32_t>(op.value));
    }
    void Text() {
        const Operand& op = Take("string");
        if (op.kind != Operand::String) throw Failure("expected a string");
        EncodeText(op.text);
    }
    // A length byte of 0 with no text after it.
    void EmptyText() { code_.push_back(0); }

    void EncodeText(const std::string& s) {
        std::vector<uint8_t> bytes;
        for (size_t k = 0; k < s.size();) {
            const char c = s[k];
            // Tested before the general backslash case. "\x{1F}" adds the single byte 1F, without
            // a backslash and without the character table.
            if (c == '\\' && s.compare(k, 3, "\\x{") == 0) {
                const size_t close = s.find('}', k + 3);
                if (close == std::string::npos) throw Failure("unterminated \\x{ in a string");
                auto v = ParseNumber("0x" + s.substr(k + 3, close - k - 3));
                if (!v || *v > 255 || close == k + 3) throw Failure("bad byte in \\x{...}");
                bytes.push_back(static_cast<uint8_t>(*v));
                k = close + 1;
                continue;
            }
            if (c == '\\') {
                // Other escapes keep their backslash, so \" is stored as two bytes. The character
                // after it is encoded in the same pass, so the second backslash of a pair cannot
                // begin a \x{ escape.
                bytes.push_back('\\');
                ++k;
                if (k >= s.size()) break;
            }
            const char32_t ch = NextUtf8(s, k);
            if (ch < 0x80) {
                bytes.push_back(static_cast<uint8_t>(ch));
                continue;
            }
            auto unit = [&](char16_t u) {
                const int index = table_.IndexOf(u);
                if (index < 0) throw Failure("character table full (16384 characters)");
                // Table characters take two bytes, high byte first: index 5 gives C0 05 and index
                // 300 gives C1 2C. The 16384 indexes fill 0xC000 to 0xFFFF, which is where the
                // limit comes from.
                const int code = 0xC000 + index;
                bytes.push_back(static_cast<uint8_t>(code >> 8));
                bytes.push_back(static_cast<uint8_t>(code));
            };
            if (ch >= 0x10000) {
                // Characters beyond 16 bits are split into a surrogate pair, each half with its
                // own table entry. U+1F600 becomes D83D and DE00.
                const char32_t v = ch - 0x10000;
                unit(static_cast<char16_t>(0xD800 + (v >> 10)));
                unit(static_cast<char16_t>(0xDC00 + (v & 0x3FF)));
            } else {
                unit(static_cast<char16_t>(ch));
            }
        }
        // The length is one byte and counts encoded bytes, not characters: 127 table characters
        // take 254 bytes and fit, 128 do not.
        if (bytes.size() > 255) throw Failure("string of " + std::to_string(bytes.size()) + " bytes; at most 255");
        code_.push_back(static_cast<uint8_t>(bytes.size()));
        code_.insert(code_.end(), bytes.begin(), bytes.end());
    }

    void TextList() {
        const int n = Byte();
        // At least four strings are written even when the count is lower. A count of 2 with two
        // strings is followed by two empty ones; a count of 6 gives six slots.
        const size_t slots = static_cast<size_t>(n > 4 ? n : 4);
        size_t given = 0;
        // Stops at the first operand that is not a string, leaving it for the rest of the pattern.
        while (next_ < ops_.size() && ops_[next_].kind == Operand::String && given < slots) {
            Text();
            ++given;
        }
        for (; given < slots; ++given) EmptyText();
    }

    // Follows the pattern letter by letter, taking operands and appending bytes. Some letters read
    // a byte first and let its value decide what follows, so an instruction's length can depend on
    // its operands.
    void Walk(const char* p) {
        for (; *p; ++p) {
            switch (*p) {
            case 'b': Byte(); break;
            case 's': Short(); break;
            case 'i': Int(false); break;
            case 'a': Int(true); break;
            case 't': Text(); break;
            case 'L': TextList(); break;
            case '?': {
                // Reserves a slot for the address of what follows the instruction. That address is
                // known only when the rest of the pattern has been written, so the rest is walked
                // from here and the loop then ends. An explicit "next=" replaces the computed
                // address.
                const size_t at = code_.size();
                const Operand* explicitNext = nullptr;
                if (next_ < ops_.size() && ops_[next_].kind == Operand::Next) explicitNext = &ops_[next_++];
                Put32(code_, 0);
                Walk(p + 1);
                if (!explicitNext)
                    Patch32(at, Here());
                else if (!explicitNext->text.empty())
                    fixups_.push_back({at, explicitNext->text, line_});
                else
                    Patch32(at, static_cast<uint32_t>(explicitNext->value));
                return;
            }
            case 'M':
                // A first byte of 0 is followed by a string, other values by one more byte.
                if (Byte() == 0) Text();
                else Byte();
                break;
            case 'E':
                switch (Byte()) {
                case 0: Walk("b"); break;
                case 1: Walk("biiii"); break;
                case 2: Walk("bb"); break;
                default: break;
                }
                break;
            case '2': {
                // The last decimal digit gives the number of bytes, with 0 meaning four: 13 is
                // followed by three and 20 by four.
                const int n = Byte() % 10;
                for (int k = 0; k < (n == 0 ? 4 : n); ++k) Byte();
                break;
            }
            case '7': {
                const int m = Byte();
                // Values above 2 have nothing after them.
                if (m == 0) Walk("bsss");
                else if (m == 1 || m == 2) Byte();
                break;
            }
            case 'D':
                if (Byte() == 0) Walk("bb");
                break;
            default: break;
            }
        }
    }

    void Instruction(const std::string& word) {
        const int op = OpTable::Find(word);
        if (op < 0) throw Failure("unknown instruction '" + word + "'");
        code_.push_back(static_cast<uint8_t>(op));
        Walk(OpTable::Get(static_cast<uint8_t>(op)).operands);
    }

    void Directive(const std::string& word) {
        if (word == ".chapter") {
            out_.title = static_cast<int>(TakeNumber("title", 0, 99));
            out_.chapter = static_cast<int>(TakeNumber("chapter", 0, 99));
        } else if (word == ".savetag") {
            // The mask brings negative tags into 16 bits, so -1 is kept as 0xFFFF.
            SaveTag t{TakeNumber("tag", -32768, 65535) & 0xFFFF, std::nullopt, Here(), line_};
            if (next_ < ops_.size()) {
                const Operand& op = Take("label");
                if (op.kind == Operand::Label) t.label = op.text;
                else if (op.kind == Operand::Number && op.value >= 0 && op.value <= 0xFFFFFF)
                    t.address = static_cast<uint32_t>(op.value);
                else throw Failure("save-tag address must be a label or 0..16777215");
            }
            tags_.push_back(t);
        } else if (word == ".byte") {
            // The body runs before the test, so a directive without operands fails as a missing
            // operand. The two directives below work the same way.
            do Byte(); while (next_ < ops_.size());
        } else if (word == ".short") {
            do Short(); while (next_ < ops_.size());
        } else if (word == ".int") {
            // Goes through Int, so labels can be listed here to build a table of addresses.
            do Int(true); while (next_ < ops_.size());
        } else {
            throw Failure("unknown directive '" + word + "'");
        }
    }

    CharacterTable& table_;
    AssembledScript& out_;
    std::vector<uint8_t> code_ = std::vector<uint8_t>(8, 0); // addresses count from the file's start
    std::map<std::string, uint32_t> labels_;
    std::vector<Fixup> fixups_;
    std::vector<SaveTag> tags_;
    std::vector<Operand> ops_;
    // Index of the first operand not yet taken.
    size_t next_ = 0;
    int line_ = 0;
};

} // namespace

// On success out holds the finished script. On failure error is set and out must not be used as
// one; characters already added to the table stay there.
bool Assembler::Assemble(std::string_view source, const std::string& fileName, AssembledScript& out,
                         std::string& error) {
    out = AssembledScript{};
    Builder b(table_, out);
    try {
        int line = 0;
        size_t start = 0;
        // The comparison includes the end, so the text after the last newline is handled as a
        // line. If there is none, an empty line is passed on, which does nothing.
        while (start <= source.size()) {
            size_t end = source.find('\n', start);
            if (end == std::string_view::npos) end = source.size();
            std::string text(source.substr(start, end - start));
            // Drops the carriage return of files with CRLF line ends.
            if (!text.empty() && text.back() == '\r') text.pop_back();
            b.Line(text, ++line);
            start = end + 1;
        }
        b.Finish();
    } catch (const Failure& f) {
        // Finish may have moved the line back to where an undefined label was used.
        error = fileName + ":" + std::to_string(b.line()) + ": " + f.why();
        return false;
    }
    return true;
}

// Gives only the bytes; the title and chapter set by the source are not returned.
std::vector<uint8_t> Assembler::AssembleOrThrow(std::string_view source, const std::string& fileName) {
    AssembledScript out;
    std::string error;
    if (!Assemble(source, fileName, out, error)) throw std::runtime_error(error);
    return out.bytes;
}

} // namespace Adv
