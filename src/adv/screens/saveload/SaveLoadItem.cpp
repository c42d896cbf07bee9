/*
 * Fills a slot's summary from the engine's snapshot info. Title 0 means no usable record, and then
 * every field but the slot number returns to its empty value, so nothing of an earlier read
 * remains.
 */
#include "adv/screens/saveload/SaveLoadItem.h"

#include "adv/engine/AdvGame.h"

namespace Adv {

void SaveLoadItem::SetData(int n) {
    DataNo = n;
    int title = 0, chapter = 0;
    std::string place, date;
    AdvGame::GetSnapshotInfo(n, title, chapter, place, date);
    if (title != 0) {
        TitleNo = title;
        ChapterNo = chapter;
        Place = std::move(place);
        Updated = std::move(date);
    } else {
        TitleNo = 0;
        ChapterNo = 1;
        Place.clear();
        Updated = EMPTY_DATE;
    }
}

} // namespace Adv
