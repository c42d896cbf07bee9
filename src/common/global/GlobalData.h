#pragma once
// State carried from one scene to the next: which title and chapter to
// play, which save slot to resume, whether the story moves straight on to
// the next chapter, and the system flags it carries over. A scene writes
// it before loading the next one; the next scene and the scenario engine
// read it back. Created on first use and kept for the whole run.
#include <array>
#include <cstdint>

namespace Common {

class GlobalData {
public:
    static constexpr int GLOBAL_FLAG_COUNT = 128;

    static GlobalData& Instance();

    int32_t CurrentTitleNo() const { return currentTitleNo_; }
    void SetCurrentTitleNo(int32_t v) { currentTitleNo_ = v; }
    int32_t CurrentChapterNo() const { return currentChapterNo_; }
    void SetCurrentChapterNo(int32_t v) { currentChapterNo_ = v; }
    // Save slot whose record the next engine restores; 0 starts fresh.
    int32_t CurrentDataNo() const { return currentDataNo_; }
    void SetCurrentDataNo(int32_t v) { currentDataNo_ = v; }
    // The previous chapter was cleared and the story moves straight on.
    bool ToNextChapter() const { return toNextChapter_; }
    void SetToNextChapter(bool v) { toNextChapter_ = v; }

    // The engine's system flags, copied in and out element by element; the
    // array itself is never replaced.
    std::array<int32_t, GLOBAL_FLAG_COUNT> GlobalFlag{};

    // Title 1, chapter 1, slot 0, not moving on, all flags 0.
    void Reset();

    GlobalData(const GlobalData&) = delete;
    GlobalData& operator=(const GlobalData&) = delete;

private:
    GlobalData() { Reset(); }

    int32_t currentTitleNo_ = 1;
    int32_t currentChapterNo_ = 1;
    int32_t currentDataNo_ = 0;
    bool toNextChapter_ = false;
};

} // namespace Common
