/*
 * Loads the title offsets once and shares them as one immutable list. The first Instance() call
 * fills the static slot whether or not the file could be read, so a missing file is not tried
 * again until Forget empties the slot. At then serves single rows from the list.
 */
#include "adv/engine/tables/TitleConfList.h"

#include "adv/engine/Utility.h"
#include "adv/engine/tables/TableReader.h"
#include "platform/core/Log.h"

namespace Adv {

TitleConfList::Ptr& TitleConfList::Slot() {
    static Ptr instance;
    return instance;
}

TitleConfList::Ptr TitleConfList::Instance() {
    Ptr& slot = Slot();
    if (slot) return slot;
    const std::string file = Utility::GetTitleConfFileName();
    auto bytes = Utility::ReadAllBytes(file);
    if (!bytes) {
        ADV_LOG(Warn) << "title_conf: " << file << " cannot be read; no title has offsets";
        slot = std::make_shared<const TitleConfList>();
        return slot;
    }
    auto read = ReadTableRows<TitleConf>(*bytes, "title_conf");
    ADV_LOG(Debug) << "title_conf: " << read.rows.size() << " rows from " << file;
    slot = std::make_shared<const TitleConfList>(std::move(read.rows));
    return slot;
}

// Rows are counted from 0. The fallback row is static because callers receive a reference.
const TitleConf& TitleConfList::At(int title) const {
    if (title >= 0 && title < Count()) return data_[static_cast<size_t>(title)];
    ADV_LOG(Warn) << "title_conf: no row for title " << title << " (the table has " << data_.size()
                  << "); offsets 0 used";
    static const TitleConf empty{};
    return empty;
}

void TitleConfList::Forget() { Slot().reset(); }

} // namespace Adv
