#pragma once
// The process-wide lists of the scenario data tables, one per row type.
//
// Loading a table replaces the whole list object. Readers ask Instance() at
// the moment of use and so see the latest table; a reader that kept the old
// list keeps reading the old rows, which stay alive as long as it holds them.
#include "adv/engine/tables/InfoRows.h"

#include <memory>
#include <vector>

namespace Adv {

template <class Row>
class InfoList {
public:
    using Ptr = std::shared_ptr<const InfoList>;

    explicit InfoList(std::vector<Row> rows = {}) : data_(std::move(rows)) {}

    // The current list; an empty one when no table was loaded yet.
    static Ptr Instance();

    // Reads this table's file for the title (only the diagram table depends
    // on it) and makes it the current list. A file that is missing, unreadable
    // or not a table leaves an empty list, never the rows of an earlier load.
    static void SetTitle(int title);

    const std::vector<Row>& Data() const { return data_; }
    int Count() const { return static_cast<int>(data_.size()); }

    // Row no; a default row (and a log line) when no is outside the table,
    // so a bad number from a script cannot index past the rows.
    const Row& At(int no) const;

private:
    static Ptr& Slot();
    std::vector<Row> data_;
};

using BgInfoList = InfoList<BgInfo>;
using ChInfoList = InfoList<ChInfo>;
using ItInfoList = InfoList<ItInfo>;
using MemoChInfoList = InfoList<MemoChInfo>;
using BpInfoList = InfoList<BpInfo>;
using MapInfoList = InfoList<MapInfo>;
using MapPosInfoList = InfoList<MapPosInfo>;
using FaceInfoList = InfoList<FaceInfo>;
using AnimInfoList = InfoList<AnimInfo>;
using DiagramInfoList = InfoList<DiagramInfo>;

extern template class InfoList<BgInfo>;
extern template class InfoList<ChInfo>;
extern template class InfoList<ItInfo>;
extern template class InfoList<MemoChInfo>;
extern template class InfoList<BpInfo>;
extern template class InfoList<MapInfo>;
extern template class InfoList<MapPosInfo>;
extern template class InfoList<FaceInfo>;
extern template class InfoList<AnimInfo>;
extern template class InfoList<DiagramInfo>;

} // namespace Adv
