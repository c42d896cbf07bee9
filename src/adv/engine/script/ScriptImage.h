#pragma once
// One chapter script file in memory: header, code area and save-tag table.
//
//   bytes 0-3  number of save tags (little-endian)
//   bytes 4-7  byte address of the save-tag table, where the code ends
//   8 ...      code
//   table ...  5-byte entries: big-endian 16-bit tag, big-endian 24-bit address
//
// The operand readers stay inside the code area: a read that would cross its
// end gives 0 (or an empty string) and marks the image as overrun, which the
// dispatcher turns into the end of the chapter.
#include <cstdint>
#include <string>
#include <vector>

namespace Adv {

class ScriptImage {
public:
    static constexpr int32_t CODE_START = 8;
    static constexpr int SAVE_TAG_ENTRY_SIZE = 5;

    // Takes the file's bytes; false (with a reason) when the header does not
    // describe a usable file. Save-tag entries that would run past the end of
    // the file are dropped.
    bool Load(std::vector<uint8_t> bytes, std::string* error);
    void Clear();

    const std::vector<uint8_t>& Data() const { return data_; }
    int32_t NumSaveTags() const { return numSaveTags_; }
    int32_t CodeEnd() const { return codeEnd_; }
    bool IsCodeAddress(int64_t address) const { return address >= CODE_START && address < codeEnd_; }

    // First entry of the table whose tag matches; 0 when none does.
    uint32_t GetAddressBySaveTag(int tag) const;

    uint8_t ReadByte(int32_t& ptr) {
        if (ptr < 0 || ptr >= codeEnd_) return Overrun(ptr, 1);
        return data_[static_cast<size_t>(ptr++)];
    }
    int32_t ReadShort(int32_t& ptr) {
        if (ptr < 0 || codeEnd_ - ptr < 2) return Overrun(ptr, 2);
        const uint8_t* p = &data_[static_cast<size_t>(ptr)];
        ptr += 2;
        return static_cast<int16_t>(static_cast<uint16_t>(p[0] | (p[1] << 8)));
    }
    int32_t ReadInt(int32_t& ptr) {
        if (ptr < 0 || codeEnd_ - ptr < 4) return Overrun(ptr, 4);
        const uint8_t* p = &data_[static_cast<size_t>(ptr)];
        ptr += 4;
        return static_cast<int32_t>(static_cast<uint32_t>(p[0]) | (static_cast<uint32_t>(p[1]) << 8) |
                                    (static_cast<uint32_t>(p[2]) << 16) | (static_cast<uint32_t>(p[3]) << 24));
    }
    // Length byte n, then n bytes; returns them followed by one 0 byte.
    std::vector<uint8_t> ReadString(int32_t& ptr);
    // A little-endian int anywhere in the file, without moving; 0 outside it.
    int32_t ReadIntAt(int32_t address) const;

    bool Overran() const { return overran_; }
    void ClearOverrun() { overran_ = false; }

private:
    uint8_t Overrun(int32_t& ptr, int width);

    std::vector<uint8_t> data_;
    int32_t numSaveTags_ = 0;
    int32_t codeEnd_ = 0;
    bool overran_ = false;
};

} // namespace Adv
