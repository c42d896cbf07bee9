/*
 * Keeps one current, read-only list per row type and replaces it whole on each load. SetTitle gets
 * the file name from the row type's Table entry, reads the bytes, lets ReadTableRows turn them
 * into rows and puts the new list in the slot that Instance hands out. Row lookups by script
 * number go through At, which answers with a default row instead of failing.
 */
#include "adv/engine/tables/InfoList.h"

#include "adv/engine/Utility.h"
#include "adv/engine/tables/TableReader.h"
#include "platform/core/Log.h"

#include <string>

namespace Adv {
namespace {

// The name used in log lines and the file of each table.
template <class Row>
struct Table;

// Table has no general definition, so a row type without an entry here fails to compile once its
// list is instantiated.
#define ADV_TABLE(RowType, tableName, fileFn)                                   \
    template <>                                                                 \
    struct Table<RowType> {                                                     \
        static constexpr const char* name = tableName;                          \
        static std::string File(int title) { return Utility::fileFn(title); }   \
    }

ADV_TABLE(BgInfo, "bg_info", GetBgInfoFileName);
ADV_TABLE(ChInfo, "ch_info", GetChInfoFileName);
ADV_TABLE(ItInfo, "it_info", GetItInfoFileName);
ADV_TABLE(MemoChInfo, "memo_ch_info", GetMemoChInfoFileName);
ADV_TABLE(BpInfo, "bp_info", GetBpInfoFileName);
ADV_TABLE(MapInfo, "map_info", GetMapInfoFileName);
ADV_TABLE(MapPosInfo, "map_pos_info", GetMapPosInfoFileName);
ADV_TABLE(FaceInfo, "face_info", GetFaceInfoFileName);
ADV_TABLE(AnimInfo, "anim_info", GetAnimInfoFileName);
ADV_TABLE(DiagramInfo, "diagram_info", GetDiagramInfoFileName);

#undef ADV_TABLE

} // namespace

template <class Row>
typename InfoList<Row>::Ptr& InfoList<Row>::Slot() {
    static Ptr instance;
    return instance;
}

template <class Row>
typename InfoList<Row>::Ptr InfoList<Row>::Instance() {
    Ptr& slot = Slot();
    // The empty list is stored through the reference, so later calls share it until SetTitle
    // replaces it.
    if (!slot) slot = std::make_shared<const InfoList>();
    return slot;
}

template <class Row>
void InfoList<Row>::SetTitle(int title) {
    const std::string file = Table<Row>::File(title);
    auto bytes = Utility::ReadAllBytes(file);
    if (!bytes) {
        ADV_LOG(Warn) << Table<Row>::name << ": " << file << " cannot be read; the table is empty";
        Slot() = std::make_shared<const InfoList>();
        return;
    }
    // The valid flag need not be checked: an invalid table comes back with no rows.
    auto read = ReadTableRows<Row>(*bytes, Table<Row>::name);
    ADV_LOG(Debug) << Table<Row>::name << ": " << read.rows.size() << " rows from " << file;
    Slot() = std::make_shared<const InfoList>(std::move(read.rows));
}

template <class Row>
const Row& InfoList<Row>::At(int no) const {
    // With 3 rows, 0 to 2 are found; -1 and 3 fall through to the default.
    if (no >= 0 && no < Count()) return data_[static_cast<size_t>(no)];
    ADV_LOG(Warn) << Table<Row>::name << ": no row " << no << " (the table has " << data_.size()
                  << "); defaults used";
    // Static, because the caller gets a reference that must outlive this call.
    static const Row empty{};
    return empty;
}

template class InfoList<BgInfo>;
template class InfoList<ChInfo>;
template class InfoList<ItInfo>;
template class InfoList<MemoChInfo>;
template class InfoList<BpInfo>;
template class InfoList<MapInfo>;
template class InfoList<MapPosInfo>;
template class InfoList<FaceInfo>;
template class InfoList<AnimInfo>;
template class InfoList<DiagramInfo>;

} // namespace Adv
