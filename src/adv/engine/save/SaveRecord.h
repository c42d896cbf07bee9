#pragma once
// One save record, version 1: the header (title, chapter, place and date
// texts, save tag), the 512 user and 128 system flags and the stage-state
// mirror, written front to back with no padding (BinaryWriter's
// primitives). Without its three strings a record is 678 integers.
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

    int32_t version = VERSION;
    int32_t title = 1;
    int32_t chapter = 1;
    std::string place;
    std::string date;
    int32_t tag = 0;
    std::array<int32_t, USER_FLAGS> uflag{};
    std::array<int32_t, SYSTEM_FLAGS> sflag{};
    int32_t DRB = 0;
    std::array<int32_t, 3> DRC{}, EXP{};
    int32_t BGM = 0;
    int32_t SE = 0;
    int32_t MSGWIN = 0;
    std::string NP;
    int32_t touchX = 0, touchY = 0, touchW = 1920, touchH = 1080;
    int32_t KAOWIN = 0;
    int32_t selectAlignment = 0;
    std::array<int32_t, 3> ANIM{};
    int32_t commandBG = 0;
    std::array<int32_t, 3> CHA{}, CHX{}, CHY{}, CHZ{};
    int32_t TPSGauge = 0;
    int32_t turnGauge = 0;

    enum class Status { Ok, Empty, DifferentVersion, Damaged };
    struct ReadResult;

    std::vector<uint8_t> Write() const;
    // Reads a whole record. A record is Damaged when it is cut short, has
    // bytes after its last field, holds a title, chapter or save tag that no
    // chapter of this game has, or any value the engine could not have
    // recorded (a picture number, position or size beyond an instruction's
    // operand, a switch other than 0 or 1, an overlong text); only Ok
    // records are restored.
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
