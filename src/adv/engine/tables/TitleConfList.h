#pragma once
// Per-title configuration (the character slots' x offsets), indexed by title
// number. Read from title_conf.json on first use and kept for the whole run.
#include "adv/engine/tables/InfoRows.h"

#include <memory>
#include <vector>

namespace Adv {

class TitleConfList {
public:
    using Ptr = std::shared_ptr<const TitleConfList>;

    explicit TitleConfList(std::vector<TitleConf> rows = {}) : data_(std::move(rows)) {}

    // Reads the file on first use; an empty list when it cannot be read.
    static Ptr Instance();

    const std::vector<TitleConf>& Data() const { return data_; }
    int Count() const { return static_cast<int>(data_.size()); }

    // The row of a title; offsets of 0 (and a log line) for a title the file
    // has no row for.
    const TitleConf& At(int title) const;

    // Drops the list so the next Instance() reads the file again. The game
    // reads it once per run; tests change the file between cases.
    static void Forget();

private:
    static Ptr& Slot();
    std::vector<TitleConf> data_;
};

} // namespace Adv
