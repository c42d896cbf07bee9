#pragma once
// One save record, version 1: the header (title, chapter, place and date
// texts, save tag), the 512 user and 128 system flags and the stage-state
// mirror, written front to back with no padding (BinaryWriter's
// primitives). Without its three strings a record is 678 integers.
//
// Visit below is the one list of the record's fields: their order on disk,
// their names for the log and the range of values the engine can record.
// The writer, the reader, the range check, the engine's snapshot and
// restore, and the tests all walk it.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace Adv {

struct SaveRecord {
    static constexpr int32_t VERSION = 1;
    static constexpr int USER_FLAGS = 512;
    static constexpr int SYSTEM_FLAGS = 128;

    // The values a field may hold: what the instruction that records it can
    // carry, a 16-bit signed ("s") or 8-bit ("b") operand, or a 0/1 switch.
    // Flags hold any value a script stores.
    struct Range {
        int32_t min, max;
    };
    static constexpr Range ANY{INT32_MIN, INT32_MAX};
    static constexpr Range SHORT{-32768, 32767};
    static constexpr Range BYTE{0, 255};
    static constexpr Range SWITCH{0, 1};
    static constexpr Range TAG{0, 0xFFFF};
    // Texts come from script strings (at most 255 bytes, a little longer
    // once decoded) and the date; nothing honest comes near this.
    static constexpr size_t MAX_TEXT = 4096;

    int32_t version = VERSION;
    int32_t title = 1;
    int32_t chapter = 1;
    std::string place;
    std::string date;
    int32_t tag = 0;
    // The engine's state, under the names AdvGame gives it.
    std::array<int32_t, USER_FLAGS> uflag{};
    std::array<int32_t, SYSTEM_FLAGS> sflag{};
    int32_t saveDRB = 0;
    std::array<int32_t, 3> saveDRC{}, saveEXP{};
    int32_t saveBGM = 0;
    int32_t saveSE = 0;
    int32_t saveMSGWIN = 0;
    std::string saveNP;
    int32_t saveTouchX = 0, saveTouchY = 0, saveTouchW = 1920, saveTouchH = 1080;
    int32_t saveKAOWIN = 0;
    int32_t saveSelectAlignment = 0;
    std::array<int32_t, 3> saveANIM{};
    int32_t saveCommandBG = 0;
    std::array<int32_t, 3> saveCHA{}, saveCHX{}, saveCHY{}, saveCHZ{};
    int32_t saveTPSGauge = 0;
    int32_t saveTurnGauge = 0;

    // Walks the engine's state in record order, over one or more objects
    // that hold it under these names (a SaveRecord, an AdvGame), calling
    // v.Int(name, range, field...), v.Ints(name, range, array...) and
    // v.Text(name, text...) with the same field of each object.
    template <class V, class... S>
    static void VisitState(V& v, S&... s) {
        v.Ints("user flag", ANY, s.uflag...);
        v.Ints("system flag", ANY, s.sflag...);
        v.Int("background", SHORT, s.saveDRB...);
        v.Ints("character", SHORT, s.saveDRC...);
        v.Ints("expression", SHORT, s.saveEXP...);
        v.Int("music", BYTE, s.saveBGM...);
        v.Int("sound effect", BYTE, s.saveSE...);
        v.Int("message window", BYTE, s.saveMSGWIN...);
        v.Text("name plate", s.saveNP...);
        v.Int("touch x", SHORT, s.saveTouchX...);
        v.Int("touch y", SHORT, s.saveTouchY...);
        v.Int("touch width", SHORT, s.saveTouchW...);
        v.Int("touch height", SHORT, s.saveTouchH...);
        v.Int("face", SHORT, s.saveKAOWIN...);
        v.Int("select alignment", SWITCH, s.saveSelectAlignment...);
        v.Ints("animation", BYTE, s.saveANIM...);
        v.Int("command background", SHORT, s.saveCommandBG...);
        v.Ints("move recorded", SWITCH, s.saveCHA...);
        v.Ints("move x", SHORT, s.saveCHX...);
        v.Ints("move y", SHORT, s.saveCHY...);
        v.Ints("move scale", SHORT, s.saveCHZ...);
        v.Int("question gauges", SWITCH, s.saveTPSGauge...);
        v.Int("turn gauge", SWITCH, s.saveTurnGauge...);
    }

    // Walks the whole record in its order on disk. The title and chapter
    // are checked as a pair (IsPlayable), not by range.
    template <class V, class R>
    static void Visit(V& v, R& r) {
        v.Int("version", ANY, r.version);
        v.Int("title", ANY, r.title);
        v.Int("chapter", ANY, r.chapter);
        v.Text("place", r.place);
        v.Text("date", r.date);
        v.Int("save tag", TAG, r.tag);
        VisitState(v, r);
    }

    enum class Status { Ok, Empty, DifferentVersion, Damaged };
    struct ReadResult;

    std::vector<uint8_t> Write() const;
    // Reads a whole record. A record is Damaged when it is cut short, has
    // bytes after its last field, holds a title and chapter that no chapter
    // of this game has, or any value outside its range (so one the engine
    // could not have recorded); only Ok records are restored.
    static ReadResult Read(const std::vector<uint8_t>& bytes);
    // The same from the Base64 text kept in a slot ("" is Empty).
    static ReadResult ReadText(const std::string& base64);

    // A title and chapter that a record (or an end code) may name: story
    // titles 1 to 5 and bonus titles 31 to 129, chapters 1 to 7.
    static bool IsPlayable(int title, int chapter);
    // "2026/12/27 09:05" of the local time now.
    static std::string DateNow();
};

struct SaveRecord::ReadResult {
    Status status = Status::Empty;
    SaveRecord record;
    std::string why; // for the log, when not Ok
};

} // namespace Adv
