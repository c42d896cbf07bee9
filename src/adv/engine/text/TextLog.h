#pragma once
// The text-log ring: the raw script text of the page being written and of up
// to 63 closed pages, with one speaker name per page. Page slot i of the ring
// is page number i mod 64; logPtr counts the pages closed since chapter start.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace Adv {

class TextLog {
public:
    static constexpr int TEXTLOG_SIZE = 64;
    static constexpr int MSG_LINES = 14;

    TextLog() { Reset(); }

    // A fresh ring: every entry empty, no names, logPtr 0, logging on.
    void Reset();

    // Stores a raw line at entry `line` of the current page. Entries past the
    // last one (13) are dropped, keeping the page's shape.
    void AddLine(int line, const std::vector<uint8_t>& bytes);
    // The speaker of the current page; an empty name is kept as one space.
    void SetSpeaker(const std::string& name);
    // End of a page wait: with logging on, the blank line after the page's
    // last line (when it has any) and the page counted even when empty.
    void ClosePage(int lines);
    // The page-clear instruction: only a page with lines is kept and counted.
    void ClosePageByClear(int lines);
    // Empties the entries of the current page slot and its name.
    void ClearTextLog();

    // Entry j of page slot i; nullptr when empty or out of range.
    const std::vector<uint8_t>* GetLogBuf(int i, int j) const;
    // Speaker of page slot i; none when never named since chapter start.
    std::optional<std::string> GetLogNPBuf(int i) const;

    int LogPtr() const { return logPtr; }
    int CurrentSlot() const { return static_cast<int>(static_cast<uint32_t>(logPtr) % TEXTLOG_SIZE); }

    bool logEnable = true;
    int32_t logPtr = 0;

private:
    void Terminate(int lines);

    std::array<std::array<std::vector<uint8_t>, MSG_LINES>, TEXTLOG_SIZE> logBuf;
    std::array<std::optional<std::string>, TEXTLOG_SIZE> logNPBuf;
};

} // namespace Adv
