/*
 * Reloads the ten scenario tables one after another for the given title; each replaces its own
 * list, so an unreadable file empties only that table.
 */
#include "adv/engine/tables/ScenarioTables.h"

#include "adv/engine/tables/InfoList.h"

namespace Adv {

void ScenarioTables::LoadForChapter(int title) {
    BgInfoList::SetTitle(title);
    ChInfoList::SetTitle(title);
    ItInfoList::SetTitle(title);
    MemoChInfoList::SetTitle(title);
    BpInfoList::SetTitle(title);
    MapInfoList::SetTitle(title);
    MapPosInfoList::SetTitle(title);
    FaceInfoList::SetTitle(title);
    AnimInfoList::SetTitle(title);
    DiagramInfoList::SetTitle(title);
}

} // namespace Adv
