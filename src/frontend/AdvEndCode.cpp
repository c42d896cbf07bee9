/*
 * Sorts the end code by range and moves the current title and chapter to match. Code 0 leaves
 * GlobalData alone, a negative code records the chapter as cleared and moves on, and a positive
 * one leaves without recording. Moving on raises ToNextChapter, which makes the later steps note
 * the new title and carry the flags over. The reset of titles from 4 up comes last, after the exit
 * and the history have used the real number.
 */
#include "frontend/AdvEndCode.h"

#include "common/global/Definition.h"
#include "common/global/GlobalData.h"
#include "common/prefs/PlayerPrefsWrapper.h"
#include "platform/core/Log.h"

#include <algorithm>
#include <cstdio>
#include <string>

namespace {

using Common::Definition;
using Common::GlobalData;
using Common::PlayerPrefsWrapper;

bool IsBonusTitle(int title) { return title > Definition::PASS_START_TITLE_NO; }
bool IsStoryTitle(int title) { return title >= 1 && title <= Definition::MAX_TITLE_NO; }

std::string TitleKey(int title) {
    char key[24];
    std::snprintf(key, sizeof key, "title%03d", title);
    return key;
}

// Chapter index k to title and chapter; k is at least 0 here.
void GoToIndex(GlobalData& g, int64_t k) {
    // The reverse of ChapterIndex: index 9 gives title 9 / 7 + 1 = 2 and chapter 9 % 7 + 1 = 3.
    const int64_t title = k / 7 + 1;
    // Titles past the last are all "beyond the story": the caller returns
    // to title 1, chapter 1 for any title of 4 or more.
    g.SetCurrentTitleNo(static_cast<int32_t>(std::min<int64_t>(title, 1000)));
    g.SetCurrentChapterNo(static_cast<int32_t>(k % 7 + 1));
}

void RecordClear(const GlobalData& g) {
    const int title = g.CurrentTitleNo();
    const int chapter = g.CurrentChapterNo();
    if (chapter < 1 || chapter > Definition::MAX_CHAPTER_NO) {
        ADV_LOG(Warn) << "end code: chapter " << chapter << " of title " << title << " is no chapter; progress not recorded";
        return;
    }
    const std::string key = TitleKey(title);
    // The larger value is kept, so replaying chapter 2 after clearing chapter 5 leaves 5 stored.
    PlayerPrefsWrapper::SetInt(key, std::max(PlayerPrefsWrapper::GetInt(key, 0), chapter));
    PlayerPrefsWrapper::Save();
}

} // namespace

AdvEndCode::Result AdvEndCode::Apply(int f, const std::array<int32_t, 128>& sflag) {
    GlobalData& g = GlobalData::Instance();
    const int t0 = g.CurrentTitleNo();
    Result r;

    if (f == 0) {
        r.fadeOutBgm = true;
        r.exit = IsBonusTitle(t0) ? EXIT_PASS : EXIT_TOP;
        return r;
    }

    if (f < 0) {
        if (!IsStoryTitle(t0) && !IsBonusTitle(t0)) {
            // No chapter table row to step through: back to the title screen.
            ADV_LOG(Warn) << "end code " << f << " in title " << t0 << ", which has no chapters; back to the title";
            g.SetToNextChapter(false);
            g.SetCurrentTitleNo(1);
            g.SetCurrentChapterNo(1);
            return r;
        }
        // Must run before the title and chapter are changed below, since it reads the finished
        // chapter from them.
        RecordClear(g);
        g.SetToNextChapter(false);
        if (f <= -100) {
            // Code -109 gives index 9, title 2 chapter 3. The code is widened to 64 bits first, so
            // that negating the lowest int cannot overflow.
            GoToIndex(g, -100 - static_cast<int64_t>(f));
            g.SetToNextChapter(true);
            r.exit = g.CurrentTitleNo() < 4 ? EXIT_ADV : EXIT_TOP;
        } else if (IsBonusTitle(t0)) {
            r.exit = EXIT_PASS;
        } else if (g.CurrentChapterNo() >= Definition::maxChapterNoByTitle[5] && g.CurrentTitleNo() >= 5) {
            r.exit = EXIT_TOP;
        } else {
            if (g.CurrentChapterNo() < Definition::maxChapterNoByTitle[static_cast<size_t>(t0)]) {
                // A chapter below 0 counts as 0, so the step leads to chapter 1 at the lowest.
                g.SetCurrentChapterNo(std::max(g.CurrentChapterNo(), 0) + 1);
            } else {
                g.SetCurrentTitleNo(t0 + 1);
                g.SetCurrentChapterNo(1);
            }
            g.SetToNextChapter(true);
            r.exit = g.CurrentTitleNo() < 4 ? EXIT_ADV : EXIT_TOP;
        }
    } else {
        g.SetToNextChapter(false);
        r.fadeOutBgm = true;
        if (f > 1000) {
            // Title and chapter are not moved here, so the adventure scene is loaded again for the
            // same chapter.
            r.exit = EXIT_ADV;
        } else if (f >= 100) {
            GoToIndex(g, f - 100);
            r.exit = EXIT_ADV;
        } else {
            // The engine reports no such code; leaving for the title screen
            // keeps the game from standing still on an ended chapter.
            ADV_LOG(Warn) << "end code " << f << " is not one the engine reports; back to the title";
            r.exit = EXIT_TOP;
        }
    }

    if (g.ToNextChapter()) {
        const int title = g.CurrentTitleNo();
        if (title >= 1 && title <= 32) {
            const auto history = static_cast<uint32_t>(PlayerPrefsWrapper::GetInt("title_history", 0));
            // Title 3 sets bit 2, value 4, and earlier bits stay. The shift is unsigned so that
            // title 32 can use the top bit.
            PlayerPrefsWrapper::SetInt("title_history", static_cast<int32_t>(history | (1u << (title - 1))));
            PlayerPrefsWrapper::Save();
        } else {
            ADV_LOG(Warn) << "end code " << f << ": title " << title << " has no bit in title_history";
        }
        std::copy(sflag.begin(), sflag.end(), g.GlobalFlag.begin());
    }
    if (g.CurrentTitleNo() >= 4) {
        g.SetCurrentTitleNo(1);
        g.SetCurrentChapterNo(1);
        g.SetToNextChapter(false);
    }
    return r;
}
