/*
 * Turns script bytes into assembly text in two passes. The first decodes the code between the
 * 8-byte header and the save-tag table into a list of lines; the second prints them, once it is
 * known which addresses need a label, since an instruction may name a later or an earlier line.
 * Walk follows the operand pattern of an opcode, taking bytes from Reader and having Printer write
 * the strings. Code that cannot be decoded is written as .byte data.
 */
#include "asm/Disassembler.h"

#include "adv/engine/script/OpTable.h"
#include "adv/engine/text/ScriptText.h"

#include <cstdio>
#include <map>
#include <set>
#include <sstream>
#include <unordered_map>

namespace Adv {
namespace {

// Concatenation by append: g++ 12 warns falsely on operator+ of strings.
std::string Join(std::string a, const std::string& b) {
    a += b;
    return a;
}

// Cursor over the code that stops at end_, so operands never run into the save-tag table. A read
// that does not fit sets failed and yields 0 or an empty string, which are also valid values, so
// callers must test the flag. The byte vector is held by reference and must outlive the reader.
class Reader {
public:
    Reader(const std::vector<uint8_t>& d, uint32_t end) : d_(d), end_(end) {}
    // Subtracting, rather than adding n to at, keeps a large n from wrapping round 32 bits.
    bool Has(uint32_t at, uint32_t n) const { return at <= end_ && end_ - at >= n; }
    uint32_t pos = 0;
    bool failed = false;

    int64_t Fixed(char kind) {
        const uint32_t w = static_cast<uint32_t>(OpTable::FixedWidth(kind));
        if (!Has(pos, w)) {
            failed = true;
            return 0;
        }
        const uint8_t* p = &d_[pos];
        pos += w;
        if (kind == 'b') return p[0];
        // The 16-bit value is signed: bytes FE FF give 0xFFFE, which becomes -2.
        if (kind == 's') return static_cast<int16_t>(static_cast<uint16_t>(p[0] | (p[1] << 8)));
        return static_cast<int32_t>(static_cast<uint32_t>(p[0]) | (static_cast<uint32_t>(p[1]) << 8) |
                                    (static_cast<uint32_t>(p[2]) << 16) | (static_cast<uint32_t>(p[3]) << 24));
    }
    // A string is a length byte followed by that many bytes, so it holds at most 255.
    std::vector<uint8_t> Text() {
        const int64_t n = Fixed('b');
        if (failed || !Has(pos, static_cast<uint32_t>(n))) {
            failed = true;
            return {};
        }
        std::vector<uint8_t> out(d_.begin() + pos, d_.begin() + pos + n);
        pos += static_cast<uint32_t>(n);
        return out;
    }

private:
    const std::vector<uint8_t>& d_;
    uint32_t end_;
};

struct Decoded {
    std::vector<std::string> operands;
    std::vector<int64_t> addresses; // code addresses this instruction names
};

class Printer {
public:
    Printer(const std::u16string& chars) : chars_(chars) {
        for (size_t k = 0; k < chars_.size(); ++k) first_.emplace(chars_[k], static_cast<int>(k));
    }

    // Writes a character readably where it can stand for the same bytes, and as \x{..} otherwise.
    std::string Literal(const std::vector<uint8_t>& b) const {
        std::string out = "\"";
        auto raw = [&out](uint8_t v) {
            char buf[8];
            std::snprintf(buf, sizeof buf, "\\x{%02X}", v);
            out += buf;
        };
        for (size_t k = 0; k < b.size(); ++k) {
            const uint8_t c = b[k];
            if (c == '\\') {
                // A backslash and the printable character after it are copied as a pair, which
                // also keeps an escaped quote from ending the literal. An x is excluded because
                // the pair would look like the start of \x{..}.
                if (k + 1 < b.size() && b[k + 1] >= 0x20 && b[k + 1] < 0x7F && b[k + 1] != 'x') {
                    out += '\\';
                    out += static_cast<char>(b[++k]);
                } else {
                    raw(c);
                }
            } else if (c >= 0xC0 && k + 1 < b.size()) {
                // Two-byte code, high byte first: C0 05 is 0xC005, index 5.
                const int index = ((c << 8) | b[k + 1]) - 0xC000;
                const char16_t u = index < static_cast<int>(chars_.size()) ? chars_[static_cast<size_t>(index)] : 0;
                auto it = first_.find(u);
                // The character is shown when looking it up leads back to this same index. A later
                // duplicate in the table would return the first index, and half a surrogate pair
                // has no UTF-8 form, so those stay as raw bytes, as does an index past the end of
                // the table.
                if (u >= 0x80 && (u < 0xD800 || u > 0xDFFF) && it != first_.end() && it->second == index) {
                    ScriptText::AppendUtf8(out, u);
                } else {
                    raw(c);
                    raw(b[k + 1]);
                }
                ++k;
            } else if (c >= 0x20 && c < 0x7F && c != '"') {
                out += static_cast<char>(c);
            } else {
                raw(c);
            }
        }
        return out + "\"";
    }

private:
    const std::u16string& chars_;
    std::unordered_map<char16_t, int> first_;
};

// Handles one pattern letter at a time and appends operands in the order read. Letters whose
// layout depends on a value read first call Walk again with a smaller pattern, sharing the same
// reader and result.
void Walk(Reader& r, const char* p, Decoded& d, const Printer& pr) {
    auto num = [&](char kind) {
        const int64_t v = r.Fixed(kind);
        d.operands.push_back(std::to_string(v));
        return v;
    };
    for (; *p && !r.failed; ++p) {
        switch (*p) {
        case 'b':
        case 's':
        case 'i': num(*p); break;
        case 'a': {
            const int64_t v = r.Fixed('a');
            d.operands.push_back(Join("@", std::to_string(v)));
            d.addresses.push_back(v);
            break;
        }
        case 't': d.operands.push_back(pr.Literal(r.Text())); break;
        case 'L': {
            const int64_t n = num('b');
            // At least four strings are stored: a count of 2 still reads four, a count of 6 reads
            // six.
            const int slots = n > 4 ? static_cast<int>(n) : 4;
            std::vector<std::string> strings;
            for (int k = 0; k < slots && !r.failed; ++k) strings.push_back(pr.Literal(r.Text()));
            // Trailing empty strings are padding the assembler writes back.
            while (!strings.empty() && strings.back() == "\"\"") strings.pop_back();
            for (auto& s : strings) d.operands.push_back(s);
            break;
        }
        case '?': {
            const int64_t next = r.Fixed('a');
            // The stored address comes before the remaining operands, so these are decoded first
            // to learn where the instruction ends. The address is shown, in front of the others,
            // when it differs from that end. The inner call has used up the pattern, hence the
            // return.
            Walk(r, p + 1, d, pr);
            if (!r.failed && next != r.pos) {
                d.operands.insert(d.operands.begin(), Join("next=@", std::to_string(next)));
                d.addresses.push_back(next);
            }
            return;
        }
        case 'M':
            if (num('b') == 0) Walk(r, "t", d, pr);
            else num('b');
            break;
        case 'E':
            switch (num('b')) {
            case 0: Walk(r, "b", d, pr); break;
            case 1: Walk(r, "biiii", d, pr); break;
            case 2: Walk(r, "bb", d, pr); break;
            default: break;
            }
            break;
        case '2': {
            // The last decimal digit gives the number of bytes that follow, with 0 meaning four:
            // 13 reads three, 20 reads four. The operand itself is printed whole.
            const int64_t n = num('b') % 10;
            for (int k = 0; k < (n == 0 ? 4 : n); ++k) num('b');
            break;
        }
        case '7': {
            const int64_t m = num('b');
            if (m == 0) Walk(r, "bsss", d, pr);
            else if (m == 1 || m == 2) num('b');
            break;
        }
        case 'D':
            if (num('b') == 0) Walk(r, "bb", d, pr);
            break;
        default: break;
        }
    }
}

// Six hex digits, padded with zeros: address 300 becomes L00012C.
std::string LabelName(int64_t a) {
    char buf[24];
    std::snprintf(buf, sizeof buf, "L%06X", static_cast<unsigned>(a));
    return buf;
}

} // namespace

std::string Disassembler::Disassemble(const std::vector<uint8_t>& file, const std::u16string& characters, int title,
                                      int chapter) {
    std::ostringstream out;
    if (file.size() < 8) {
        out << "; not a script file: " << file.size() << " bytes\n";
        return out.str();
    }
    auto le = [&file](size_t at) {
        return static_cast<int32_t>(static_cast<uint32_t>(file[at]) | (static_cast<uint32_t>(file[at + 1]) << 8) |
                                    (static_cast<uint32_t>(file[at + 2]) << 16) |
                                    (static_cast<uint32_t>(file[at + 3]) << 24));
    };
    const int32_t tags = le(0);
    int32_t table = le(4);
    // A table address below 8 would overlap the header. Using the file size instead leaves no room
    // for tags, so none are read below.
    if (table < 8 || static_cast<size_t>(table) > file.size()) {
        out << "; save-tag table address " << table << " is outside the file; all bytes shown as code\n";
        table = static_cast<int32_t>(file.size());
    }
    const uint32_t end = static_cast<uint32_t>(table);
    const Printer pr(characters);

    struct Line {
        uint32_t at;
        std::string text;
        std::vector<int64_t> addresses;
        std::vector<std::string> operands;
        bool instruction;
    };
    std::vector<Line> lines;
    std::set<int64_t> starts;
    Reader r(file, end);
    r.pos = 8;
    while (r.pos < end) {
        const uint32_t at = r.pos;
        const uint8_t op = file[r.pos++];
        // Addresses are checked against these starts, so one pointing into the middle of an
        // instruction stays a number.
        starts.insert(at);
        const OpInfo& info = OpTable::Get(op);
        if (!info.name) {
            lines.push_back({at, Join(".byte ", std::to_string(op)), {}, {}, false});
            continue;
        }
        Decoded d;
        Walk(r, info.operands, d, pr);
        if (r.failed) {
            // Operands cut off by the end of the code: show the bytes as data.
            r.failed = false;
            // Goes back to the opcode so that it is included in the data.
            r.pos = at;
            std::string bytes = ".byte";
            for (uint32_t k = at; k < end; ++k) {
                bytes += k == at ? " " : ", ";
                bytes += std::to_string(file[k]);
            }
            lines.push_back({at, bytes, {}, {}, false});
            r.pos = end;
            break;
        }
        lines.push_back({at, info.name, d.addresses, d.operands, true});
    }
    // The end of the code counts as a start too, so an address just after the last line can have a
    // label.
    starts.insert(end);

    std::set<int64_t> labels;
    for (const Line& l : lines)
        for (int64_t a : l.addresses)
            if (starts.count(a)) labels.insert(a);
    struct Tag {
        int tag;
        uint32_t address;
    };
    std::vector<Tag> tagList;
    const size_t room = (file.size() - end) / 5;
    // A negative count gives no tags, and a large one is cut to the whole 5-byte entries present:
    // 23 bytes hold four.
    const size_t count = tags < 0 ? 0 : std::min(static_cast<size_t>(tags), room);
    for (size_t k = 0; k < count; ++k) {
        const size_t at = end + 5 * k;
        // Entries are big-endian, unlike the header: 00 07 00 01 2C is tag 7 at address 300.
        Tag t{(file[at] << 8) | file[at + 1],
              (static_cast<uint32_t>(file[at + 2]) << 16) | (static_cast<uint32_t>(file[at + 3]) << 8) | file[at + 4]};
        if (starts.count(t.address)) labels.insert(t.address);
        tagList.push_back(t);
    }

    if (title || chapter) out << ".chapter " << title << ", " << chapter << "\n";
    for (const Line& l : lines) {
        if (labels.count(l.at)) out << LabelName(l.at) << ":\n";
        out << "    " << l.text;
        for (size_t k = 0; k < l.operands.size(); ++k) {
            std::string o = l.operands[k];
            const size_t atSign = o.find('@');
            // String operands begin with a quote, so an @ inside text is not taken for an address.
            if (atSign != std::string::npos && (atSign == 0 || o.rfind("next=@", 0) == 0)) {
                const int64_t a = std::stoll(o.substr(atSign + 1));
                o = Join(o.substr(0, atSign), labels.count(a) ? LabelName(a) : std::to_string(a));
            }
            out << (k == 0 ? " " : ", ") << o;
        }
        out << "\n";
    }
    if (labels.count(end)) out << LabelName(end) << ":\n";
    for (const Tag& t : tagList)
        out << ".savetag " << t.tag << ", " << (labels.count(t.address) ? LabelName(t.address) : std::to_string(t.address))
            << "\n";
    if (static_cast<size_t>(tags) != count && tags > 0)
        out << "; " << tags << " save tags declared, " << count << " present\n";
    if (file.size() > end + 5 * count) out << "; " << file.size() - end - 5 * count << " bytes after the save-tag table not shown\n";
    return out.str();
}

} // namespace Adv
