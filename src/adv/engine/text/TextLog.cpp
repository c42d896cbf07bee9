/*
 * Keeps the raw lines and speaker names of recent pages in a ring. AddLine and SetSpeaker write to
 * the slot that logPtr selects, and closing a page moves logPtr on by one. The slot it moves to is
 * not emptied by that step: old content stays there until ClearTextLog, Reset or new writes
 * replace it.
 */
#include "adv/engine/text/TextLog.h"

#include "platform/core/Log.h"

namespace Adv {

void TextLog::Reset() {
    for (auto& page : logBuf)
        for (auto& line : page) line.clear();
    for (auto& name : logNPBuf) name.reset();
    logPtr = 0;
    logEnable = true;
}

void TextLog::AddLine(int line, const std::vector<uint8_t>& bytes) {
    if (line < 0 || line >= MSG_LINES) {
        ADV_LOG(Debug) << "text log: line " << line << " of page " << logPtr << " does not fit, not logged";
        return;
    }
    logBuf[static_cast<size_t>(CurrentSlot())][static_cast<size_t>(line)] = bytes;
}

void TextLog::SetSpeaker(const std::string& name) {
    logNPBuf[static_cast<size_t>(CurrentSlot())] = name.empty() ? std::string(" ") : name;
}

// The blank line is one zero byte rather than an empty vector, because GetLogBuf reports an empty
// entry as nullptr.
void TextLog::Terminate(int lines) {
    // The blank line goes after the last line; a full page has no room for it.
    if (lines >= 1 && lines < MSG_LINES) logBuf[static_cast<size_t>(CurrentSlot())][static_cast<size_t>(lines)] = {0};
}

void TextLog::ClosePage(int lines) {
    if (logEnable) {
        Terminate(lines);
        ++logPtr;
    }
}

void TextLog::ClosePageByClear(int lines) {
    if (lines >= 1 && logEnable) {
        Terminate(lines);
        ++logPtr;
    }
}

void TextLog::ClearTextLog() {
    const size_t slot = static_cast<size_t>(CurrentSlot());
    for (auto& line : logBuf[slot]) line.clear();
    logNPBuf[slot] = std::string();
}

// The pointer refers into the ring, so a later write to that slot changes what it shows.
const std::vector<uint8_t>* TextLog::GetLogBuf(int i, int j) const {
    if (i < 0 || i >= TEXTLOG_SIZE || j < 0 || j >= MSG_LINES) return nullptr;
    const auto& entry = logBuf[static_cast<size_t>(i)][static_cast<size_t>(j)];
    return entry.empty() ? nullptr : &entry;
}

std::optional<std::string> TextLog::GetLogNPBuf(int i) const {
    if (i < 0 || i >= TEXTLOG_SIZE) return std::nullopt;
    return logNPBuf[static_cast<size_t>(i)];
}

} // namespace Adv
