/*
 * Turns a string with style tags into runs positioned from the top-left of a box. Parse cuts the
 * string into spans of one style; Build splits those into tokens, lets LayOut measure them and
 * break them into lines, then joins tokens into runs and aligns them. Tokens point to their span
 * by index, so both lists must stay together. For best fit, LayOut is repeated at trial sizes and
 * Fits judges each one.
 */
#include "platform/ui/TextLayout.h"

#include "platform/render/Font.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace platform {
namespace {

// Sizes a tag may ask for; larger values are clamped so that text from a
// script cannot ask for an absurd raster.
constexpr int kMaxTagSize = 300;

// The unit of line breaking. Size and width stay 0 until LayOut fills them in for a particular
// base size.
struct Token {
    enum Kind { Word, Space, Break } kind = Word;
    std::string text;
    int span = 0;
    int size = 0;
    float width = 0;
    bool alone = false; // a line may break before and after it
};

// Length of the UTF-8 sequence starting at s[i]; 1 for a byte that does
// not start a valid sequence.
size_t SeqLen(const std::string& s, size_t i) {
    unsigned char c = static_cast<unsigned char>(s[i]);
    // The high bits of the first byte give the length: 0xE4 >> 4 is 14, so three bytes.
    size_t n = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 1;
    // A sequence cut short by the end of the string counts as one byte, so callers neither read
    // past the end nor stop advancing.
    if (i + n > s.size()) return 1;
    for (size_t k = 1; k < n; ++k)
        if ((static_cast<unsigned char>(s[i + k]) & 0xC0) != 0x80) return 1;
    return n;
}

// Expects n from SeqLen. The mask removes the length bits: for E4 B8 AD, n = 3 gives the mask
// 0x0F, and the value grows from 4 to 0x138 to 0x4E2D.
unsigned CodePoint(const std::string& s, size_t i, size_t n) {
    unsigned char c = static_cast<unsigned char>(s[i]);
    if (n == 1) return c;
    unsigned cp = c & (0x7F >> n);
    for (size_t k = 1; k < n; ++k) cp = (cp << 6) | (static_cast<unsigned char>(s[i + k]) & 0x3F);
    return cp;
}

// Scripts written without spaces: a line may break between any two
// characters.
bool BreaksAnywhere(unsigned cp) {
    return (cp >= 0x2E80 && cp <= 0x9FFF) || (cp >= 0xAC00 && cp <= 0xD7AF) || (cp >= 0xF900 && cp <= 0xFAFF) ||
           (cp >= 0xFF00 && cp <= 0xFFEF) || (cp >= 0x20000 && cp <= 0x2FFFF);
}

// A token stays within one span because it can carry only one size and one style.
std::vector<Token> Tokenise(const std::vector<TextSpan>& spans) {
    std::vector<Token> out;
    for (size_t si = 0; si < spans.size(); ++si) {
        const std::string& s = spans[si].text;
        size_t i = 0;
        while (i < s.size()) {
            size_t n = SeqLen(s, i);
            unsigned cp = CodePoint(s, i, n);
            if (cp == '\n') {
                out.push_back({Token::Break, "", static_cast<int>(si)});
                i += n;
                continue;
            }
            // Dropping carriage returns makes "\r\n" count as a single break.
            if (cp == '\r') {
                i += n;
                continue;
            }
            Token::Kind kind = (cp == ' ' || cp == '\t') ? Token::Space : Token::Word;
            bool alone = kind == Token::Word && BreaksAnywhere(cp);
            // Consecutive pieces of the same kind join one token unless a
            // line may break between them.
            if (!alone && !out.empty() && !out.back().alone && out.back().kind == kind &&
                out.back().span == static_cast<int>(si)) {
                out.back().text.append(s, i, n);
                i += n;
                continue;
            }
            out.push_back({kind, s.substr(i, n), static_cast<int>(si), 0, 0, alone});
            i += n;
        }
    }
    return out;
}

struct Line {
    std::vector<Token> tokens;
    float width = 0;
};

// The three vectors share the line index. The width is that of the widest line, and the height
// includes the line spacing.
struct Laid {
    std::vector<Line> lines;
    std::vector<float> heights; // per line, before spacing
    std::vector<float> ascents;
    float width = 0, height = 0;
};

// The tokens are taken by value because sizes and widths are written into them, while Build reuses
// its own list for further trial sizes.
Laid LayOut(Font& font, const std::vector<TextSpan>& spans, std::vector<Token> tokens, int baseSize,
            float lineSpacing, bool wrap, float maxWidth) {
    for (Token& t : tokens) {
        // A size tag wins over the base size, so best fit rescales only the untagged text.
        int sz = spans[t.span].size > 0 ? spans[t.span].size : baseSize;
        t.size = std::clamp(sz, 1, kMaxTagSize);
        t.width = t.kind == Token::Break ? 0 : static_cast<float>(font.Measure(t.text, t.size));
    }
    Laid laid;
    Line cur;
    bool wrapped = false;
    auto finish = [&](bool byWrap) {
        // Spaces before a wrap would shift centred or right-aligned lines, so they are removed
        // along with their width. Lines ended by a newline keep theirs.
        if (byWrap)
            while (!cur.tokens.empty() && cur.tokens.back().kind == Token::Space) {
                cur.width -= cur.tokens.back().width;
                cur.tokens.pop_back();
            }
        laid.lines.push_back(std::move(cur));
        cur = Line{};
        wrapped = byWrap;
    };
    for (size_t i = 0; i < tokens.size(); ++i) {
        Token& t = tokens[i];
        if (t.kind == Token::Break) {
            cur.tokens.push_back(t); // keeps the line's height for an empty line
            finish(false);
            continue;
        }
        // Spaces at the start of a wrapped line are skipped, but after an explicit newline they
        // remain as indentation.
        if (t.kind == Token::Space && cur.tokens.empty() && wrapped) continue;
        // Only words trigger a wrap; the 0.01 absorbs float rounding. At maxWidth 100, a line with
        // a word of 60 and a space of 10 cannot take a word of 40 (110), so it ends with width 60
        // and the word starts the next line.
        if (wrap && t.kind == Token::Word && cur.width + t.width > maxWidth + 0.01f) {
            if (!cur.tokens.empty() && cur.width > 0) {
                finish(true);
            }
            if (t.width > maxWidth + 0.01f && t.text.size() > 1) {
                // A word longer than the line breaks between characters.
                std::vector<Token> pieces;
                for (size_t k = 0; k < t.text.size();) {
                    size_t n = SeqLen(t.text, k);
                    Token p = t;
                    p.text = t.text.substr(k, n);
                    p.width = static_cast<float>(font.Measure(p.text, p.size));
                    pieces.push_back(p);
                    k += n;
                }
                for (Token& p : pieces) {
                    // An empty line accepts a piece of any width, so a box narrower than one
                    // character gets one character per line instead of empty lines.
                    if (cur.width + p.width > maxWidth + 0.01f && !cur.tokens.empty()) finish(true);
                    cur.tokens.push_back(p);
                    cur.width += p.width;
                }
                // The line stays open, so following tokens continue after the word's last piece.
                continue;
            }
        }
        cur.tokens.push_back(t);
        cur.width += t.width;
    }
    // The last line is added even when empty: empty text yields one line, and a trailing newline
    // yields a blank line after it.
    laid.lines.push_back(std::move(cur));
    FontLineMetrics base = font.Metrics(baseSize);
    for (size_t li = 0; li < laid.lines.size(); ++li) {
        const Line& l = laid.lines[li];
        float h = 0, a = 0;
        for (const Token& t : l.tokens) {
            FontLineMetrics m = font.Metrics(t.size);
            h = std::max(h, static_cast<float>(m.lineHeight));
            a = std::max(a, static_cast<float>(m.ascent));
        }
        // A line without tokens has no size of its own and takes the base size's metrics.
        if (l.tokens.empty()) {
            h = static_cast<float>(base.lineHeight);
            a = static_cast<float>(base.ascent);
        }
        laid.heights.push_back(h);
        laid.ascents.push_back(a);
        laid.width = std::max(laid.width, l.width);
        // Spacing applies between lines and not after the last: two lines of 20 at spacing 1.5
        // make 30 + 20 = 50.
        laid.height += li + 1 < laid.lines.size() ? h * lineSpacing : h;
    }
    return laid;
}

// When wrapping, only the height decides, as LayOut has already broken the lines at this width.
bool Fits(const Laid& l, bool wrap, float w, float h) {
    if (l.height > h + 0.01f) return false;
    return wrap || l.width <= w + 0.01f;
}

// Reads s[i] and s[i + 1], so the caller must check the length first. Both characters must be
// consumed: "80" gives 128 / 255, about 0.502, while "1g" fails.
bool HexByte(const std::string& s, size_t i, float& out) {
    char buf[3] = {s[i], s[i + 1], 0};
    char* end = nullptr;
    long v = std::strtol(buf, &end, 16);
    if (end != buf + 2) return false;
    out = static_cast<float>(v) / 255.0f;
    return true;
}

} // namespace

// Accepts the names below in lower case, or '#' with six or eight hex digits; six leave alpha at
// 1. On failure out keeps its old value, which is why the digits are gathered in a local colour
// first.
bool TextLayout::ParseColor(const std::string& s, Color& out) {
    static const std::pair<const char*, Color> names[] = {
        {"white", {1, 1, 1, 1}},     {"black", {0, 0, 0, 1}},        {"red", {1, 0, 0, 1}},
        {"green", {0, 0.5f, 0, 1}},  {"blue", {0, 0, 1, 1}},         {"yellow", {1, 1, 0, 1}},
        {"cyan", {0, 1, 1, 1}},      {"magenta", {1, 0, 1, 1}},      {"grey", {0.5f, 0.5f, 0.5f, 1}},
        {"gray", {0.5f, 0.5f, 0.5f, 1}}, {"orange", {1, 0.65f, 0, 1}}};
    if (!s.empty() && s[0] == '#') {
        if (s.size() != 7 && s.size() != 9) return false;
        Color c{1, 1, 1, 1};
        if (!HexByte(s, 1, c.r) || !HexByte(s, 3, c.g) || !HexByte(s, 5, c.b)) return false;
        if (s.size() == 9 && !HexByte(s, 7, c.a)) return false;
        out = c;
        return true;
    }
    for (auto& [n, c] : names)
        if (s == n) {
            out = c;
            return true;
        }
    return false;
}

// Open tags form a stack whose top is the style of the text being read. A tag that is unknown,
// malformed or closed out of order stays in the output as ordinary text.
std::vector<TextSpan> TextLayout::Parse(const std::string& text, bool richText) {
    std::vector<TextSpan> spans;
    if (!richText) {
        TextSpan plain;
        plain.text = text;
        spans.push_back(plain);
        return spans;
    }
    struct Style {
        char kind; // 'c' colour, 's' size, 0 the base
        int size;
        bool hasColor;
        Color color;
    };
    // The base entry is never popped, so stack.back() is valid throughout. Its size 0 means the
    // label's own size.
    std::vector<Style> stack{{0, 0, false, {}}};
    std::string pending;
    // Must run before the stack changes, since the pending text belongs to the style that was on
    // top while it was read.
    auto flush = [&] {
        if (pending.empty()) return;
        const Style& st = stack.back();
        spans.push_back(TextSpan{pending, st.size, st.hasColor, st.color});
        pending.clear();
    };
    size_t i = 0;
    while (i < text.size()) {
        if (text[i] == '<') {
            size_t close = text.find('>', i);
            if (close != std::string::npos) {
                std::string tag = text.substr(i + 1, close - i - 1);
                bool handled = false;
                if (tag.rfind("color=", 0) == 0) {
                    std::string v = tag.substr(6);
                    if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front())
                        v = v.substr(1, v.size() - 2);
                    Color c;
                    if (ParseColor(v, c)) {
                        flush();
                        // Starting from the enclosing style lets nested tags combine, so a colour
                        // inside a size tag keeps that size.
                        Style st = stack.back();
                        st.kind = 'c';
                        st.hasColor = true;
                        st.color = c;
                        stack.push_back(st);
                        handled = true;
                    }
                } else if (tag.rfind("size=", 0) == 0) {
                    std::string v = tag.substr(5);
                    char* end = nullptr;
                    long n = std::strtol(v.c_str(), &end, 10);
                    // The whole value must be a positive number; "12px" is rejected and its tag
                    // shown as text.
                    if (!v.empty() && end && *end == 0 && n > 0) {
                        flush();
                        Style st = stack.back();
                        st.kind = 's';
                        // The limit is applied as a long, before the cast, so a huge number cannot
                        // overflow int.
                        st.size = static_cast<int>(std::min<long>(n, kMaxTagSize));
                        stack.push_back(st);
                        handled = true;
                    }
                } else if ((tag == "/color" || tag == "/size") && stack.size() > 1 &&
                           stack.back().kind == (tag == "/color" ? 'c' : 's')) {
                    // Only the innermost open tag can be closed: in
                    // "<color=red><size=20>x</color>" the closing tag does not match and is kept
                    // as text.
                    flush();
                    stack.pop_back();
                    handled = true;
                }
                if (handled) {
                    i = close + 1;
                    continue;
                }
            }
        }
        pending += text[i];
        ++i;
    }
    flush();
    return spans;
}

TextLayoutResult TextLayout::Build(Font& font, const std::vector<TextSpan>& spans, const TextSettings& s, float width,
                                   float height) {
    TextLayoutResult result;
    std::vector<Token> tokens = Tokenise(spans);
    bool wrap = s.horizontalOverflow == HorizontalWrapMode::Wrap;
    int size = std::clamp(s.fontSize, 1, kMaxTagSize);
    Laid laid;
    if (s.bestFit) {
        int lo = std::clamp(std::min(s.minSize, s.maxSize), 1, kMaxTagSize);
        int hi = std::clamp(std::max(s.minSize, s.maxSize), 1, kMaxTagSize);
        // The largest size that fits; the smallest one when none does.
        size = lo;
        // Laid out at the smallest size up front, so there is a result even if every trial fails.
        laid = LayOut(font, spans, tokens, lo, s.lineSpacing, wrap, width);
        while (lo < hi) {
            // Rounding up guarantees progress: with lo = 10 and hi = 11, mid is 11, whereas
            // rounding down would give 10 and repeat forever on a fit.
            int mid = (lo + hi + 1) / 2;
            Laid trial = LayOut(font, spans, tokens, mid, s.lineSpacing, wrap, width);
            if (Fits(trial, wrap, width, height)) {
                lo = mid;
                size = mid;
                laid = std::move(trial);
            } else {
                hi = mid - 1;
            }
        }
    } else {
        laid = LayOut(font, spans, tokens, size, s.lineSpacing, wrap, width);
    }
    result.fontSize = size;
    result.width = laid.width;
    result.height = laid.height;
    result.lineCount = static_cast<int>(laid.lines.size());

    // The alignment is read as rows of three columns: value 5 gives column 2 (right) and row 1
    // (middle).
    int col = static_cast<int>(s.alignment) % 3, row = static_cast<int>(s.alignment) / 3;
    float shown = laid.height;
    bool truncate = s.verticalOverflow == VerticalWrapMode::Truncate;
    // May be negative for text taller than the box: height 50 and shown 80 centre at -15, so the
    // text sticks out equally at both ends.
    float top = row == 0 ? 0 : row == 1 ? (height - shown) / 2 : height - shown;
    if (truncate && shown > height) top = 0; // overflowing text keeps its first lines
    float y = top;
    for (size_t li = 0; li < laid.lines.size(); ++li) {
        const Line& line = laid.lines[li];
        float lh = laid.heights[li];
        // Stops at the first line that does not fit, with half a unit of tolerance. The result's
        // height and line count still cover all the lines.
        if (truncate && y + lh > height + 0.5f) break;
        float lineWidth = 0;
        // Runs: neighbouring tokens of one span.
        std::vector<PlacedRun> runs;
        for (const Token& t : line.tokens) {
            if (t.kind == Token::Break) continue;
            const TextSpan& sp = spans[t.span];
            // Tokens are compared by look, not by span index, so equal neighbours join even across
            // spans.
            bool join = !runs.empty() && runs.back().size == t.size && runs.back().hasColor == sp.hasColor &&
                        (!sp.hasColor || runs.back().color == sp.color);
            if (join) runs.back().text += t.text;
            else runs.push_back({t.text, t.size, sp.hasColor, sp.color});
        }
        for (PlacedRun& r : runs) {
            // Measured again as a whole, because a joined text need not be as wide as the sum of
            // its tokens.
            r.width = static_cast<float>(font.Measure(r.text, r.size));
            lineWidth += r.width;
        }
        float x = col == 0 ? 0 : col == 1 ? (width - lineWidth) / 2 : width - lineWidth;
        for (PlacedRun& r : runs) {
            FontLineMetrics m = font.Metrics(r.size);
            r.x = std::round(x);
            // Lines up the baselines of mixed sizes: in a line with ascent 30, a run with ascent
            // 20 starts 10 lower. Positions are rounded but x and y themselves are not, so
            // rounding errors do not add up.
            r.top = std::round(y + laid.ascents[li] - static_cast<float>(m.ascent));
            x += r.width;
            result.runs.push_back(std::move(r));
        }
        y += lh * s.lineSpacing;
    }
    return result;
}

} // namespace platform
