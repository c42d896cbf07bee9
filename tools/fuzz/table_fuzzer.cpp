// libFuzzer target: random bytes as a scenario table, read as every kind
// of table the game has.
#include "adv/engine/tables/InfoRows.h"
#include "adv/engine/tables/TableReader.h"
#include "adv/engine/tables/TitleConfList.h"
#include "fuzz/FuzzSupport.h"

#include <cstddef>
#include <cstdint>
#include <span>

namespace {

template <class Row>
void Read(std::span<const uint8_t> text) {
    const Adv::TableRows<Row> read = Adv::ReadTableRows<Row>(text, "fuzz");
    // A table marked invalid must hand back no rows, so callers can't pick up half-read ones. A
    // valid table with no rows is fine.
    if (!read.valid && !read.rows.empty()) __builtin_trap();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::QuietLog();
    // A view of the caller's bytes, not a copy: each reader below gets the same unchanged input,
    // and the view is good just for this call.
    const std::span<const uint8_t> text(data, size);
    Read<Adv::BgInfo>(text);
    Read<Adv::ChInfo>(text);
    Read<Adv::ItInfo>(text);
    Read<Adv::MemoChInfo>(text);
    Read<Adv::BpInfo>(text);
    Read<Adv::MapInfo>(text);
    Read<Adv::MapPosInfo>(text);
    Read<Adv::FaceInfo>(text);
    Read<Adv::AnimInfo>(text);
    Read<Adv::DiagramInfo>(text);
    Read<Adv::TitleConf>(text);
    return 0;
}
