/*
 * Checks a script file's header and then serves lookups and reads from the bytes it keeps. Load
 * fixes two limits the rest relies on: codeEnd_, which bounds the operand readers, and
 * numSaveTags_, which bounds the tag search. A reader that hits the first limit goes through
 * Overrun, whose mark stays set until ClearOverrun, Clear or the next Load.
 */
#include "adv/engine/script/ScriptImage.h"

#include "platform/core/Log.h"

namespace Adv {
namespace {
int32_t LittleInt(const std::vector<uint8_t>& d, size_t at) {
    return static_cast<int32_t>(static_cast<uint32_t>(d[at]) | (static_cast<uint32_t>(d[at + 1]) << 8) |
                                (static_cast<uint32_t>(d[at + 2]) << 16) |
                                (static_cast<uint32_t>(d[at + 3]) << 24));
}
} // namespace

bool ScriptImage::Load(std::vector<uint8_t> bytes, std::string* error) {
    // Clearing first means that a failed Load leaves an empty image, not the previous script.
    Clear();
    auto fail = [error](const std::string& why) {
        if (error) *error = why;
        return false;
    };
    if (bytes.size() < static_cast<size_t>(CODE_START)) return fail("file shorter than its 8-byte header");
    if (bytes.size() > 0x7FFFFFFF) return fail("file too large");
    const int32_t tags = LittleInt(bytes, 0);
    const int32_t table = LittleInt(bytes, 4);
    const int64_t size = static_cast<int64_t>(bytes.size());
    if (table < CODE_START || table > size)
        return fail("save-tag table address " + std::to_string(table) + " outside the file of " +
                    std::to_string(size) + " bytes");
    int32_t usable = tags < 0 ? 0 : tags;
    // With 100 bytes, a table at 80 and 10 tags declared, only 20 / 5 = 4 entries fit, so usable
    // becomes 4 and the tag search needs no bounds check.
    const int64_t room = (size - table) / SAVE_TAG_ENTRY_SIZE;
    if (usable > room) {
        ADV_LOG(Warn) << "script: " << tags << " save tags declared, only " << room << " fit in the file";
        usable = static_cast<int32_t>(room);
    }
    data_ = std::move(bytes);
    numSaveTags_ = usable;
    codeEnd_ = table;
    return true;
}

void ScriptImage::Clear() {
    data_.clear();
    numSaveTags_ = 0;
    codeEnd_ = 0;
    overran_ = false;
}

uint32_t ScriptImage::GetAddressBySaveTag(int tag) const {
    for (int32_t k = 0; k < numSaveTags_; ++k) {
        const size_t at = static_cast<size_t>(codeEnd_) + static_cast<size_t>(k) * SAVE_TAG_ENTRY_SIZE;
        // The bytes 01 02 00 12 34 are tag 258 at address 4660.
        const int entryTag = (data_[at] << 8) | data_[at + 1];
        if (entryTag == tag)
            return (static_cast<uint32_t>(data_[at + 2]) << 16) | (static_cast<uint32_t>(data_[at + 3]) << 8) |
                   data_[at + 4];
    }
    return 0;
}

std::vector<uint8_t> ScriptImage::ReadString(int32_t& ptr) {
    const int n = ReadByte(ptr);
    if (overran_ || codeEnd_ - ptr < n) {
        Overrun(ptr, n);
        return {0};
    }
    std::vector<uint8_t> out(data_.begin() + ptr, data_.begin() + ptr + n);
    out.push_back(0);
    ptr += n;
    return out;
}

int32_t ScriptImage::ReadIntAt(int32_t address) const {
    // The sum is widened to 64 bits so that an address near the int32_t maximum cannot overflow
    // when 4 is added.
    if (address < 0 || static_cast<int64_t>(address) + 4 > static_cast<int64_t>(data_.size())) return 0;
    return LittleInt(data_, static_cast<size_t>(address));
}

uint8_t ScriptImage::Overrun(int32_t& ptr, int width) {
    if (!overran_) {
        ADV_LOG(Warn) << "script: operand of " << width << " bytes at " << ptr << " runs past the code end "
                      << codeEnd_;
    }
    overran_ = true;
    // Parking ptr at codeEnd_ makes each later read through it fail as well, until the caller sets
    // it elsewhere.
    ptr = codeEnd_;
    return 0;
}

} // namespace Adv
