/*
 * Holds the one scene-to-scene record, built on first use by a constructor that runs Reset.
 */
#include "common/global/GlobalData.h"

namespace Common {

GlobalData& GlobalData::Instance() {
    static GlobalData instance;
    return instance;
}

void GlobalData::Reset() {
    currentTitleNo_ = 1;
    currentChapterNo_ = 1;
    currentDataNo_ = 0;
    toNextChapter_ = false;
    GlobalFlag.fill(0);
}

} // namespace Common
