/*
 * Turns a save record into bytes and back by walking SaveRecord::Visit with small visitors, so the
 * field order is the same both ways. Reading takes two walks: Reader fills the record, then
 * RangeCheck tests the values. ReadText decodes the Base64 first and hands the bytes to Read.
 */
#include "adv/engine/save/SaveRecord.h"

#include "adv/engine/save/Base64.h"
#include "adv/engine/save/BinaryReader.h"
#include "adv/engine/save/BinaryWriter.h"
#include "common/global/Definition.h"

#include <cstdio>
#include <ctime>
#include <utility>

namespace Adv {
namespace {

// Bonus title n is 30 + n, and bonus numbers are two-digit ("password{0:D2}").
constexpr int kLastBonusTitle = Common::Definition::PASS_START_TITLE_NO + 99;

struct Writer {
    BinaryWriter w;
    void Int(const char*, SaveRecord::Range, int32_t v) { w.WriteInt(v); }
    template <size_t N>
    void Ints(const char*, SaveRecord::Range, const std::array<int32_t, N>& a) {
        for (int32_t v : a) w.WriteInt(v);
    }
    void Text(const char*, const std::string& t) { w.WriteString(t); }
};

struct Reader {
    // Held by reference so that Read can ask the same reader afterwards whether it failed or has
    // bytes left.
    BinaryReader& r;
    void Int(const char*, SaveRecord::Range, int32_t& v) { v = r.ReadInt(); }
    template <size_t N>
    void Ints(const char*, SaveRecord::Range, std::array<int32_t, N>& a) {
        for (int32_t& v : a) v = r.ReadInt();
    }
    void Text(const char*, std::string& t) { t = r.ReadString(); }
};

// Finds the first value outside its range, described for the log.
struct RangeCheck {
    std::string why;
    void Int(const char* name, SaveRecord::Range range, int32_t v) {
        // Only the first fault is kept; later fields leave the text alone.
        if (why.empty() && (v < range.min || v > range.max))
            why = std::string(name) + " " + std::to_string(v) + " out of range";
    }
    template <size_t N>
    void Ints(const char* name, SaveRecord::Range range, const std::array<int32_t, N>& a) {
        for (int32_t v : a) Int(name, range, v);
    }
    void Text(const char* name, const std::string& t) {
        if (why.empty() && t.size() > SaveRecord::MAX_TEXT)
            why = std::string(name) + " text of " + std::to_string(t.size()) + " bytes";
    }
};

} // namespace

bool SaveRecord::IsPlayable(int title, int chapter) {
    const bool story = title >= 1 && title <= Common::Definition::MAX_TITLE_NO;
    // The lower bound is exclusive: bonus numbers start at 1, so the start number itself is no
    // title.
    const bool bonus = title > Common::Definition::PASS_START_TITLE_NO && title <= kLastBonusTitle;
    return (story || bonus) && chapter >= 1 && chapter <= Common::Definition::MAX_CHAPTER_NO;
}

std::string SaveRecord::DateNow() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char buf[64];
    // tm_year counts from 1900 and tm_mon from 0, so 126 and 11 print as 2026/12.
    std::snprintf(buf, sizeof buf, "%d/%02d/%02d %02d:%02d", local.tm_year + 1900, local.tm_mon + 1, local.tm_mday,
                  local.tm_hour, local.tm_min);
    return buf;
}

std::vector<uint8_t> SaveRecord::Write() const {
    Writer w;
    Visit(w, *this);
    return w.w.Take();
}

SaveRecord::ReadResult SaveRecord::Read(const std::vector<uint8_t>& bytes) {
    ReadResult out;
    // A fresh ReadResult is already Empty.
    if (bytes.empty()) return out;
    // Set in advance, so each exit below reports damage unless it sets another status.
    out.status = Status::Damaged;
    // Without this test the version would read as 0 and the record would pass for one of another
    // version.
    if (bytes.size() < 4) {
        out.why = "shorter than its version field";
        return out;
    }
    BinaryReader r(bytes);
    Reader reader{r};
    SaveRecord& s = out.record;
    Visit(reader, s);
    // Tested before length and ranges, because another version may have a different layout and
    // would otherwise be reported as damaged. The version is the first field, so it is read
    // correctly whatever follows.
    if (s.version != VERSION) {
        // Nothing of another version's record is taken but its number.
        const int32_t version = s.version;
        s = SaveRecord{};
        s.version = version;
        out.status = Status::DifferentVersion;
        out.why = "version " + std::to_string(version);
        return out;
    }
    // The order of the tests matters for the reason given: a record cut short has zeros in its
    // unread fields, which would otherwise be blamed on the chapter. The range walk runs only when
    // all the earlier tests pass.
    RangeCheck range;
    if (r.Failed())
        out.why = "cut short (" + std::to_string(bytes.size()) + " bytes)";
    else if (!r.AtEnd())
        out.why = std::to_string(bytes.size() - r.Position()) + " bytes after the last field";
    else if (!IsPlayable(s.title, s.chapter))
        out.why = "no chapter " + std::to_string(s.title) + "-" + std::to_string(s.chapter);
    else if (Visit(range, std::as_const(s)); !range.why.empty())
        out.why = std::move(range.why);
    else
        out.status = Status::Ok;
    return out;
}

SaveRecord::ReadResult SaveRecord::ReadText(const std::string& base64) {
    if (base64.empty()) return ReadResult{};
    auto bytes = Base64::Decode(base64);
    // Text that does not decode is Damaged rather than Empty, so callers log it instead of
    // treating the slot as unused.
    if (!bytes) {
        ReadResult out;
        out.status = Status::Damaged;
        out.why = "not Base64 text";
        return out;
    }
    if (bytes->empty()) {
        ReadResult out;
        out.status = Status::Damaged;
        out.why = "no bytes";
        return out;
    }
    return Read(*bytes);
}

} // namespace Adv
