/*
 * Records and queries progress as single bits, split between words in the preference store and
 * words in the user flags behind flags_. The selection methods and IsSectionDone take their number
 * from a user flag, so that flag must hold the right number before they are called. User flags are
 * reached through Flag and SetFlag, which check the index. Single bits in the store are changed by
 * reading the word, altering it and writing it back, so the other bits survive.
 */
#include "adv/engine/progress/ProgressBits.h"

#include "common/prefs/PlayerPrefsWrapper.h"
#include "common/prefs/PrefKey.h"
#include "platform/core/Log.h"

#include <string>

namespace Adv {
namespace {

using Common::PlayerPrefsWrapper;
using Common::PrefKey;

constexpr int kAll = 9999;         // "every element" in the unlock operations
constexpr int kAllWords = 4;       // words 00 to 03 of each group
constexpr int kMaxStoredSelect = 999;

// Bit n mod 32 of a word. n is never negative where this is used.
std::int32_t Bit(int n) { return static_cast<std::int32_t>(1u << (n % 32)); }

// Numbers below 1000 also fall in group 1 and everything from 5000 up in group 5, so the result
// stays within the groups 1 to 5 that the callers pass.
int DiagramGroup(int n) {
    if (n < 2000) return 1;
    if (n < 3000) return 2;
    if (n < 4000) return 3;
    if (n < 5000) return 4;
    return 5;
}

int GalleryGroup(int n) {
    if (n < 1000) return 0;
    if (n < 2000) return 1;
    return 2;
}

void OrWord(const std::string& key, std::int32_t bits) {
    // A word not stored yet reads as 0, so the first bit set creates it.
    PlayerPrefsWrapper::SetInt(key, PlayerPrefsWrapper::GetInt(key, 0) | bits);
}

void AndNotWord(const std::string& key, std::int32_t bits) {
    PlayerPrefsWrapper::SetInt(key, PlayerPrefsWrapper::GetInt(key, 0) & ~bits);
}

// Sets or clears bit n of a group family; 9999 writes whole words instead.
template <class KeyOf>
void ChangeUnlockBit(const char* family, int n, bool set, int firstGroup, int lastGroup, int (*groupOf)(int),
                     KeyOf keyOf) {
    // This test must come first: as an ordinary number 9999 would pass the checks below and change
    // only one bit of the last group.
    if (n == kAll) {
        // -1 has all 32 bits set. Four words cover n mod 1000 from 0 to 127; words beyond them
        // keep their values.
        for (int g = firstGroup; g <= lastGroup; ++g)
            for (int w = 0; w < kAllWords; ++w) PlayerPrefsWrapper::SetInt(keyOf(g, w), set ? -1 : 0);
        return;
    }
    // A negative n would give a negative remainder and so a negative shift in Bit, which is
    // undefined.
    if (n < 0) {
        ADV_LOG(Warn) << family << " flag " << n << " is negative; ignored";
        return;
    }
    // For diagram 2045 the group is 2 and m is 45, so bit 13 of word 1 changes.
    int m = n % 1000;
    std::string key = keyOf(groupOf(n), m / 32);
    if (set) OrWord(key, Bit(m));
    else AndNotWord(key, Bit(m));
}

} // namespace

std::int32_t ProgressBits::Flag(int no) const {
    if (no < 0 || static_cast<size_t>(no) >= flags_.size()) {
        ADV_LOG(Warn) << "user flag " << no << " does not exist; read as 0";
        // With 0 for a missing flag the bit tests come out false and SetSelectDone sees no
        // selection.
        return 0;
    }
    return flags_[static_cast<size_t>(no)];
}

void ProgressBits::SetFlag(int no, std::int32_t value) {
    if (no < 0 || static_cast<size_t>(no) >= flags_.size()) {
        ADV_LOG(Warn) << "user flag " << no << " does not exist; not written";
        return;
    }
    flags_[static_cast<size_t>(no)] = value;
}

int ProgressBits::HistoryFlag(int selectNo) const {
    int flag = selectNo - 550; // 1000 -> F_ADD_SELECT_HISTORY_EX (450)
    // Selection 1061 gives flag 511, the last of 512. 1062 gives 512 and 999 gives 449; both
    // return -1.
    if (flag < F_ADD_SELECT_HISTORY_EX || static_cast<size_t>(flag) >= flags_.size()) return -1;
    return flag;
}

void ProgressBits::SetSelectDone(int n) {
    int s = Flag(F_ADD_SELECT_NO);
    // Choice 0 and selection 0 are dropped without a warning, unlike negative numbers.
    if (n == 0 || s == 0) return;
    if (s < 0 || n < 0) {
        ADV_LOG(Warn) << "choice " << n << " of selection " << s << ": negative numbers keep no history";
        return;
    }
    // High selections live in the user flags: choice 2 of selection 1003 sets bit 2 (value 4) in
    // flag 453.
    if (s > kMaxStoredSelect) {
        int flag = HistoryFlag(s);
        if (flag < 0) {
            ADV_LOG(Warn) << "selection " << s << " has no history word; choice " << n << " not marked";
            return;
        }
        SetFlag(flag, Flag(flag) | Bit(n));
        return;
    }
    OrWord(PrefKey::SelectHistoryKey(s), Bit(n));
}

bool ProgressBits::IsSelectDone(int n) const {
    int s = Flag(F_ADD_SELECT_NO);
    if (s <= 0 || n < 0) return false;
    if (s > kMaxStoredSelect) {
        int flag = HistoryFlag(s);
        // The sign is tested first so that -1 never reaches Flag, which would log a warning on a
        // mere query.
        return flag >= 0 && (Flag(flag) & Bit(n)) != 0;
    }
    return (PlayerPrefsWrapper::GetInt(PrefKey::SelectHistoryKey(s), 0) & Bit(n)) != 0;
}

void ProgressBits::SetSectionDone(int s) {
    if (s == 0) return;
    if (s < 0) {
        ADV_LOG(Warn) << "section " << s << " is negative; not marked";
        return;
    }
    // Section 70 is bit 6 of word 2. IsSectionDone must split the number the same way.
    OrWord(PrefKey::SectionHistoryKey(s / 32), Bit(s));
}

bool ProgressBits::IsSectionDone() const {
    int s = Flag(F_ADD_BEGIN_SECTION);
    if (s <= 0) return false;
    return (PlayerPrefsWrapper::GetInt(PrefKey::SectionHistoryKey(s / 32), 0) & Bit(s)) != 0;
}

void ProgressBits::SetDiagramFlag(int n) {
    ChangeUnlockBit("diagram", n, true, 1, 5, DiagramGroup, PrefKey::DiagramKey);
}

void ProgressBits::ClearDiagramFlag(int n) {
    ChangeUnlockBit("diagram", n, false, 1, 5, DiagramGroup, PrefKey::DiagramKey);
}

void ProgressBits::SetGalleryFlag(int n) {
    ChangeUnlockBit("gallery", n, true, 0, 2, GalleryGroup, PrefKey::GalleryKey);
}

bool ProgressBits::IsDiagramOn(int i) const {
    if (i < 0) return false;
    int flag = i <= 31 ? F_ADD_DIAGRAM1_FLAG : F_ADD_DIAGRAM2_FLAG;
    return (Flag(flag) & Bit(i)) != 0;
}

// Copies the current diagram words over the remembered ones, so IsDiagramUpdated is false until an
// element changes again.
void ProgressBits::CheckDiagram() {
    SetFlag(F_ADD_DIAGRAM1_O_FLAG, Flag(F_ADD_DIAGRAM1_FLAG));
    SetFlag(F_ADD_DIAGRAM2_O_FLAG, Flag(F_ADD_DIAGRAM2_FLAG));
}

bool ProgressBits::IsDiagramUpdated() const {
    return Flag(F_ADD_DIAGRAM1_O_FLAG) != Flag(F_ADD_DIAGRAM1_FLAG) ||
           Flag(F_ADD_DIAGRAM2_O_FLAG) != Flag(F_ADD_DIAGRAM2_FLAG);
}

// The belongings and the investigation pages share one tab, so one badge.
void ProgressBits::CheckMemoResearch() { SetFlag(F_ADD_MEMO_RESEARCH_U_F, 0); }
void ProgressBits::CheckMemoItem() { SetFlag(F_ADD_MEMO_RESEARCH_U_F, 0); }
void ProgressBits::CheckMemoChar() { SetFlag(F_ADD_MEMO_CHAR_U_F, 0); }
bool ProgressBits::IsMemoResearchUpdated() const { return Flag(F_ADD_MEMO_RESEARCH_U_F) != 0; }
bool ProgressBits::IsMemoItemUpdated() const { return Flag(F_ADD_MEMO_RESEARCH_U_F) != 0; }
bool ProgressBits::IsMemoCharUpdated() const { return Flag(F_ADD_MEMO_CHAR_U_F) != 0; }

bool ProgressBits::IsMemoUse() const { return Flag(F_ADD_MEMO_USE_FLAG) != 0; }
void ProgressBits::SetMemoSelect(int v) { SetFlag(F_ADD_MEMO_SELECT_FLAG, v); }

} // namespace Adv
