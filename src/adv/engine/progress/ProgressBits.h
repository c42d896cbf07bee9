#pragma once
// What the player has done that outlasts a chapter, kept as 32-bit words of
// bits: in the preference store (taken choices, read sections, unlocked
// diagram elements and gallery pictures) and in the chapter's user flags
// (choices of the high-numbered selections, the notebook's diagram elements,
// updated badges and switches).
//
// None of these operations saves the store; the words reach the device with
// the next Save of any writer (every save record written saves it).
//
// The engine owns the user flags and builds one of these over them:
//   ProgressBits progress(userFlag);   // userFlag: the 512 user flags
#include <cstdint>
#include <span>

namespace Adv {

class ProgressBits {
public:
    explicit ProgressBits(std::span<std::int32_t> userFlags) : flags_(userFlags) {}

    // Choice n of the selection whose number is in F_ADD_SELECT_NO (130).
    // Selections 1 to 999 keep their words in the store, 1000 to 1061 in user
    // flags 450 to 511; selection 0 keeps no history.
    void SetSelectDone(int n);
    bool IsSelectDone(int n) const;

    // Section s as read; IsSectionDone asks about the section in
    // F_ADD_BEGIN_SECTION (131).
    void SetSectionDone(int s);
    bool IsSectionDone() const;

    // Persistent unlock bits. n picks the group by thousands and the bit by
    // n mod 1000; 9999 sets (or clears) words 00 to 03 of every group.
    void SetDiagramFlag(int n);
    void ClearDiagramFlag(int n);
    void SetGalleryFlag(int n);

    // Notebook diagram element i: bit i of user flag 271 up to 31, else
    // bit i mod 32 of flag 272.
    bool IsDiagramOn(int i) const;
    void CheckDiagram();
    bool IsDiagramUpdated() const;

    // The notebook tabs' updated badges.
    void CheckMemoResearch();
    void CheckMemoItem();
    void CheckMemoChar();
    bool IsMemoResearchUpdated() const;
    bool IsMemoItemUpdated() const;
    bool IsMemoCharUpdated() const;

    bool IsMemoUse() const;
    void SetMemoSelect(int v);

    // User flags with a meaning here.
    static constexpr int F_ADD_SELECT_NO = 130;
    static constexpr int F_ADD_BEGIN_SECTION = 131;
    static constexpr int F_ADD_DIAGRAM1_FLAG = 271;
    static constexpr int F_ADD_DIAGRAM2_FLAG = 272;
    static constexpr int F_ADD_SET_GALLERY_FLAG = 273;
    static constexpr int F_ADD_DIAGRAM1_O_FLAG = 276;
    static constexpr int F_ADD_DIAGRAM2_O_FLAG = 277;
    static constexpr int F_ADD_MEMO_RESEARCH_U_F = 278;
    static constexpr int F_ADD_MEMO_CHAR_U_F = 279;
    static constexpr int F_ADD_MEMO_USE_FLAG = 290;
    static constexpr int F_ADD_MEMO_SELECT_FLAG = 292;
    static constexpr int F_ADD_SELECT_HISTORY_EX = 450;

private:
    std::int32_t Flag(int no) const;
    void SetFlag(int no, std::int32_t value);
    // The user flag holding the history word of a selection above 999, or
    // -1 when the selection has none there.
    int HistoryFlag(int selectNo) const;

    std::span<std::int32_t> flags_;
};

} // namespace Adv
