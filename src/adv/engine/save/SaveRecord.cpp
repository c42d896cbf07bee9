#include "adv/engine/save/SaveRecord.h"

#include "adv/engine/save/Base64.h"
#include "adv/engine/save/BinaryReader.h"
#include "adv/engine/save/BinaryWriter.h"
#include "common/global/Definition.h"

#include <cstdio>
#include <ctime>

namespace Adv {
namespace {

// Bonus title n is 30 + n, and bonus numbers are two-digit ("password{0:D2}").
constexpr int kLastBonusTitle = Common::Definition::PASS_START_TITLE_NO + 99;

template <size_t N>
void WriteInts(BinaryWriter& w, const std::array<int32_t, N>& a) {
    for (int32_t v : a) w.WriteInt(v);
}

template <size_t N>
void ReadInts(BinaryReader& r, std::array<int32_t, N>& a) {
    for (int32_t& v : a) v = r.ReadInt();
}

// The ranges of the values the engine records: each comes from an
// instruction's operand, 16-bit signed ("s") or 8-bit ("b"), or is a 0/1
// switch. Flags hold any value a script stores.
struct Range {
    int32_t min, max;
};
constexpr Range kShort{-32768, 32767};
constexpr Range kByte{0, 255};
constexpr Range kSwitch{0, 1};
constexpr Range kTag{0, 0xFFFF};
// Texts come from script strings (at most 255 bytes, a little longer once
// decoded) and the date; nothing honest comes near this.
constexpr size_t kMaxText = 4096;

// The first value of the record outside its range, described for the log;
// "" when every value is in range.
std::string OutOfRange(const SaveRecord& s) {
    std::string why;
    auto check = [&why](const char* name, int32_t v, Range r) {
        if (why.empty() && (v < r.min || v > r.max)) why = std::string(name) + " " + std::to_string(v) + " out of range";
    };
    auto checkAll = [&check](const char* name, const std::array<int32_t, 3>& a, Range r) {
        for (int32_t v : a) check(name, v, r);
    };
    auto checkText = [&why](const char* name, const std::string& t) {
        if (why.empty() && t.size() > kMaxText) why = std::string(name) + " text of " + std::to_string(t.size()) + " bytes";
    };
    if (!SaveRecord::IsPlayable(s.title, s.chapter))
        return "no chapter " + std::to_string(s.title) + "-" + std::to_string(s.chapter);
    check("save tag", s.tag, kTag);
    checkText("place", s.place);
    checkText("date", s.date);
    check("background", s.DRB, kShort);
    checkAll("character", s.DRC, kShort);
    checkAll("expression", s.EXP, kShort);
    check("music", s.BGM, kByte);
    check("sound effect", s.SE, kByte);
    check("message window", s.MSGWIN, kByte);
    checkText("name plate", s.NP);
    check("touch x", s.touchX, kShort);
    check("touch y", s.touchY, kShort);
    check("touch width", s.touchW, kShort);
    check("touch height", s.touchH, kShort);
    check("face", s.KAOWIN, kShort);
    check("select alignment", s.selectAlignment, kSwitch);
    checkAll("animation", s.ANIM, kByte);
    check("command background", s.commandBG, kShort);
    checkAll("move recorded", s.CHA, kSwitch);
    checkAll("move x", s.CHX, kShort);
    checkAll("move y", s.CHY, kShort);
    checkAll("move scale", s.CHZ, kShort);
    check("question gauges", s.TPSGauge, kSwitch);
    check("turn gauge", s.turnGauge, kSwitch);
    return why;
}

} // namespace

bool SaveRecord::IsPlayable(int title, int chapter) {
    const bool story = title >= 1 && title <= Common::Definition::MAX_TITLE_NO;
    const bool bonus = title > Common::Definition::PASS_START_TITLE_NO && title <= kLastBonusTitle;
    return (story || bonus) && chapter >= 1 && chapter <= Common::Definition::MAX_CHAPTER_NO;
}

std::string SaveRecord::DateNow() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char buf[64];
    std::snprintf(buf, sizeof buf, "%d/%02d/%02d %02d:%02d", local.tm_year + 1900, local.tm_mon + 1, local.tm_mday,
                  local.tm_hour, local.tm_min);
    return buf;
}

std::vector<uint8_t> SaveRecord::Write() const {
    BinaryWriter w;
    w.WriteInt(version);
    w.WriteInt(title);
    w.WriteInt(chapter);
    w.WriteString(place);
    w.WriteString(date);
    w.WriteInt(tag);
    WriteInts(w, uflag);
    WriteInts(w, sflag);
    w.WriteInt(DRB);
    WriteInts(w, DRC);
    WriteInts(w, EXP);
    w.WriteInt(BGM);
    w.WriteInt(SE);
    w.WriteInt(MSGWIN);
    w.WriteString(NP);
    w.WriteInt(touchX);
    w.WriteInt(touchY);
    w.WriteInt(touchW);
    w.WriteInt(touchH);
    w.WriteInt(KAOWIN);
    w.WriteInt(selectAlignment);
    WriteInts(w, ANIM);
    w.WriteInt(commandBG);
    WriteInts(w, CHA);
    WriteInts(w, CHX);
    WriteInts(w, CHY);
    WriteInts(w, CHZ);
    w.WriteInt(TPSGauge);
    w.WriteInt(turnGauge);
    return w.Take();
}

SaveRecord::ReadResult SaveRecord::Read(const std::vector<uint8_t>& bytes) {
    ReadResult out;
    if (bytes.empty()) return out;
    BinaryReader r(bytes);
    SaveRecord& s = out.record;
    s.version = r.ReadInt();
    if (r.Failed()) {
        out.status = Status::Damaged;
        out.why = "shorter than its version field";
        return out;
    }
    if (s.version != VERSION) {
        out.status = Status::DifferentVersion;
        out.why = "version " + std::to_string(s.version);
        return out;
    }
    s.title = r.ReadInt();
    s.chapter = r.ReadInt();
    s.place = r.ReadString();
    s.date = r.ReadString();
    s.tag = r.ReadInt();
    ReadInts(r, s.uflag);
    ReadInts(r, s.sflag);
    s.DRB = r.ReadInt();
    ReadInts(r, s.DRC);
    ReadInts(r, s.EXP);
    s.BGM = r.ReadInt();
    s.SE = r.ReadInt();
    s.MSGWIN = r.ReadInt();
    s.NP = r.ReadString();
    s.touchX = r.ReadInt();
    s.touchY = r.ReadInt();
    s.touchW = r.ReadInt();
    s.touchH = r.ReadInt();
    s.KAOWIN = r.ReadInt();
    s.selectAlignment = r.ReadInt();
    ReadInts(r, s.ANIM);
    s.commandBG = r.ReadInt();
    ReadInts(r, s.CHA);
    ReadInts(r, s.CHX);
    ReadInts(r, s.CHY);
    ReadInts(r, s.CHZ);
    s.TPSGauge = r.ReadInt();
    s.turnGauge = r.ReadInt();

    out.status = Status::Damaged;
    if (r.Failed())
        out.why = "cut short (" + std::to_string(bytes.size()) + " bytes)";
    else if (!r.AtEnd())
        out.why = std::to_string(bytes.size() - r.Position()) + " bytes after the last field";
    else if (std::string range = OutOfRange(s); !range.empty())
        out.why = std::move(range);
    else
        out.status = Status::Ok;
    return out;
}

SaveRecord::ReadResult SaveRecord::ReadText(const std::string& base64) {
    if (base64.empty()) return ReadResult{};
    auto bytes = Base64::Decode(base64);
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
