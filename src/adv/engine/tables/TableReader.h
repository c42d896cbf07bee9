#pragma once
// Reads the text of one scenario table, {"data": [row, row, ...]}, into rows.
//
// The text is parsed as a stream, without building a document first, since
// every chapter start reads all tables. Rows keep their positions: an entry
// that is not an object becomes a default row, a field of the wrong type keeps
// its default, unknown keys are ignored. Text that is not JSON, or not of that
// shape, gives no rows. Problems go to the debug log, prefixed with the
// table's name; nothing throws.
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

namespace Adv {

template <class Row>
struct TableRows {
    std::vector<Row> rows;
    bool valid = false; // the text had the table shape (rows may still hold defaults)
};

template <class Row>
TableRows<Row> ReadTableRows(std::span<const std::uint8_t> text, std::string_view table);

} // namespace Adv
