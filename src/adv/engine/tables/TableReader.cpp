/*
 * Turns a table's JSON text, an object whose "data" array holds one object per row, into row
 * records in one streaming pass without building a document tree. ReadTableRows runs the nlohmann
 * SAX parser, which reports each token to RowSax; that class tracks where it is with a stack,
 * finds each key in the row type's Schema and writes the value straight into the newest row. A bad
 * value or element is logged and a default stands in, so rows keep their positions, while a wrong
 * outer shape empties the whole table. Finish makes that decision, so it runs before the rows are
 * taken.
 */
#include "adv/engine/tables/TableReader.h"

#include "adv/engine/tables/InfoRows.h"
#include "platform/core/Log.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <cstdint>
#include <limits>
#include <sstream>
#include <string>
#include <variant>

namespace Adv {
namespace {

using json = nlohmann::json;

// The alternative held tells the field's type, and so which JSON values SetField and start_array
// accept for it.
template <class Row>
using Member = std::variant<int Row::*, float Row::*, std::string Row::*, std::vector<IntVector2> Row::*>;

template <class Row>
struct Field {
    std::string_view name;
    Member<Row> member;
};

// The JSON keys of each row record, spelled as the files spell them.
template <class Row>
struct Schema;

template <>
struct Schema<BgInfo> {
    static constexpr Field<BgInfo> fields[] = {
        {"File1", &BgInfo::File1}, {"File2", &BgInfo::File2},         {"File3", &BgInfo::File3},
        {"Positions", &BgInfo::Positions}, {"Type", &BgInfo::Type}, {"Anim", &BgInfo::Anim},
    };
};
template <>
struct Schema<ChInfo> {
    static constexpr Field<ChInfo> fields[] = {
        {"File1", &ChInfo::File1}, {"File2", &ChInfo::File2}, {"File3", &ChInfo::File3},
        {"X", &ChInfo::X},         {"Y", &ChInfo::Y},
    };
};
template <>
struct Schema<ItInfo> {
    static constexpr Field<ItInfo> fields[] = {{"File1", &ItInfo::File1}, {"File2", &ItInfo::File2}};
};
template <>
struct Schema<MemoChInfo> {
    static constexpr Field<MemoChInfo> fields[] = {{"File1", &MemoChInfo::File1}};
};
template <>
struct Schema<BpInfo> {
    static constexpr Field<BpInfo> fields[] = {{"Text", &BpInfo::Text}};
};
template <>
struct Schema<MapInfo> {
    static constexpr Field<MapInfo> fields[] = {
        {"File1", &MapInfo::File1}, {"X1", &MapInfo::X1}, {"Y1", &MapInfo::Y1},
        {"File2", &MapInfo::File2}, {"X2", &MapInfo::X2}, {"Y2", &MapInfo::Y2},
        {"File3", &MapInfo::File3}, {"X3", &MapInfo::X3}, {"Y3", &MapInfo::Y3},
    };
};
template <>
struct Schema<MapPosInfo> {
    static constexpr Field<MapPosInfo> fields[] = {
        {"File", &MapPosInfo::File}, {"No", &MapPosInfo::No}, {"X", &MapPosInfo::X},
        {"Y", &MapPosInfo::Y},       {"X2", &MapPosInfo::X2}, {"Y2", &MapPosInfo::Y2},
    };
};
template <>
struct Schema<FaceInfo> {
    static constexpr Field<FaceInfo> fields[] = {{"File1", &FaceInfo::File1}};
};
template <>
struct Schema<AnimInfo> {
    static constexpr Field<AnimInfo> fields[] = {
        {"No1", &AnimInfo::No1}, {"No2", &AnimInfo::No2}, {"Pattern", &AnimInfo::Pattern}, {"Life", &AnimInfo::Life},
    };
};
template <>
struct Schema<DiagramInfo> {
    static constexpr Field<DiagramInfo> fields[] = {
        {"Name", &DiagramInfo::Name}, {"Type", &DiagramInfo::Type}, {"X", &DiagramInfo::X},
        {"Y", &DiagramInfo::Y},       {"W", &DiagramInfo::W},       {"H", &DiagramInfo::H},
        {"Param", &DiagramInfo::Param},
    };
};
template <>
struct Schema<TitleConf> {
    static constexpr Field<TitleConf> fields[] = {
        {"Ch1X", &TitleConf::Ch1X}, {"Ch2X", &TitleConf::Ch2X}, {"Ch3X", &TitleConf::Ch3X}};
};

// One JSON scalar as the parser reports it.
struct Scalar {
    // The parser reports a whole number with a minus sign as Integer (-5 is in i) and one without
    // as Unsigned (5 is in u); one too large for 64 bits comes as Float.
    enum Kind { Null, Bool, Integer, Unsigned, Float, String } kind;
    std::int64_t i = 0;
    std::uint64_t u = 0;
    double f = 0.0;
    // Points at the parser's own buffer, so it is good only during the callback.
    std::string* s = nullptr;
};

const char* KindName(Scalar::Kind k) {
    switch (k) {
    case Scalar::Null: return "null";
    case Scalar::Bool: return "a boolean";
    case Scalar::Integer:
    case Scalar::Unsigned:
    case Scalar::Float: return "a number";
    case Scalar::String: return "text";
    }
    return "?";
}

// The container being read: Root is outside the outer object, Data the array of rows, Points a
// position list inside a row and Point one of its objects.
enum class Ctx : std::uint8_t { Root, RootObject, Data, RowObject, Points, Point };

// At most this many problems of one file are logged one by one; the rest are
// counted, so a broken file cannot flood the log.
constexpr int kProblemLines = 8;

// Receives the parser's tokens for one table. The top of stack_ is the innermost container of
// interest; unwanted containers are not pushed but only counted in skip_, and while that is above
// zero every value and key is ignored. key() sets the target (field_ or coord_) that the next
// value is written to.
template <class Row>
class RowSax {
public:
    // Root stays at the bottom, so back() always has an element. The deepest nesting is six
    // contexts, so the reserved space is enough.
    explicit RowSax(std::string_view table) : table_(table) { stack_.reserve(8); stack_.push_back(Ctx::Root); }

    // The parser's callbacks. Returning false stops the parse.
    bool null() { return OnScalar(Scalar{Scalar::Null}); }
    // The value is dropped because no field type takes a boolean; only the kind matters, for the
    // log.
    bool boolean(bool) { return OnScalar(Scalar{Scalar::Bool}); }
    bool number_integer(json::number_integer_t v) {
        Scalar s{Scalar::Integer};
        s.i = v;
        return OnScalar(s);
    }
    bool number_unsigned(json::number_unsigned_t v) {
        Scalar s{Scalar::Unsigned};
        s.u = v;
        return OnScalar(s);
    }
    bool number_float(json::number_float_t v, const json::string_t&) {
        Scalar s{Scalar::Float};
        s.f = v;
        return OnScalar(s);
    }
    bool string(json::string_t& v) {
        Scalar s{Scalar::String};
        s.s = &v;
        return OnScalar(s);
    }
    // JSON text has no binary values; the parser's interface requires the callback.
    bool binary(json::binary_t&) { return OnScalar(Scalar{Scalar::Null}); }

    bool start_object(std::size_t) {
        if (skip_ > 0) return ++skip_, true;
        switch (stack_.back()) {
        case Ctx::Root: stack_.push_back(Ctx::RootObject); return true;
        case Ctx::RootObject:
            // Objects under other root keys are skipped silently. For "data" the flag is never
            // cleared again, so the table ends up empty even if a proper array follows.
            if (keyIsData_) {
                Problem([&](std::ostream& o) { o << "\"data\" is an object, not an array"; });
                dataBroken_ = true;
            }
            return Skip();
        case Ctx::Data:
            // The row is added when its object opens, so even an empty object takes its position
            // with all defaults.
            rows_.emplace_back();
            seen_ = 0;
            stack_.push_back(Ctx::RowObject);
            return true;
        case Ctx::RowObject:
            // field_ is null for an unknown key, whose value is then skipped without a log line.
            if (field_) WrongType("an object");
            return Skip();
        case Ctx::Points:
            points_->emplace_back();
            coord_ = nullptr;
            stack_.push_back(Ctx::Point);
            return true;
        case Ctx::Point:
            if (coord_) WrongPoint("an object");
            return Skip();
        }
        return Skip();
    }

    bool end_object() {
        // The close of the skipped container brings skip_ back to 0; nothing is popped, since
        // nothing was pushed for it.
        if (skip_ > 0) return --skip_, true;
        // A key counts as seen even when its value was refused, so this counts only rows where a
        // key is absent.
        if (stack_.back() == Ctx::RowObject && seen_ != kAllFields) ++rowsMissingFields_;
        stack_.pop_back();
        return true;
    }

    bool start_array(std::size_t) {
        if (skip_ > 0) return ++skip_, true;
        switch (stack_.back()) {
        // Returning false ends the parse at once; Finish reports the cause from the flag.
        case Ctx::Root: rootBroken_ = true; return false;
        case Ctx::RootObject:
            if (!keyIsData_) return Skip();
            if (dataSeen_) {
                Problem([&](std::ostream& o) { o << "more than one \"data\" array; the last one is used"; });
                rows_.clear();
            }
            dataSeen_ = true;
            stack_.push_back(Ctx::Data);
            return true;
        case Ctx::Data:
            NotARow("an array");
            return Skip();
        case Ctx::RowObject:
            if (field_ && std::holds_alternative<std::vector<IntVector2> Row::*>(field_->member)) {
                // The pointer into the newest row stays good because no row is added until this
                // array has closed.
                points_ = &(rows_.back().*std::get<std::vector<IntVector2> Row::*>(field_->member));
                // A key repeated within a row replaces the earlier points instead of adding to
                // them.
                points_->clear();
                stack_.push_back(Ctx::Points);
                return true;
            }
            if (field_) WrongType("an array");
            return Skip();
        case Ctx::Points:
            // The bad element still takes its place as 0, 0, so the points after it keep their
            // numbers.
            points_->emplace_back();
            Problem([&](std::ostream& o) {
                o << "row " << (rows_.size() - 1) << ": point " << (points_->size() - 1) << " is an array, not an object; 0, 0 used";
            });
            return Skip();
        case Ctx::Point:
            if (coord_) WrongPoint("an array");
            return Skip();
        }
        return Skip();
    }

    bool end_array() {
        if (skip_ > 0) return --skip_, true;
        stack_.pop_back();
        return true;
    }

    bool key(json::string_t& k) {
        if (skip_ > 0) return true;
        switch (stack_.back()) {
        case Ctx::RootObject: keyIsData_ = (k == "data"); break;
        case Ctx::RowObject: {
            // Cleared first, so the value of an unknown key does not land in the previous key's
            // field.
            field_ = nullptr;
            const auto& fields = Schema<Row>::fields;
            for (std::size_t i = 0; i < std::size(fields); ++i) {
                if (fields[i].name == k) {
                    field_ = &fields[i];
                    // Bit i stands for the field at position i of the schema; end_object compares
                    // the result with kAllFields.
                    seen_ |= 1u << i;
                    break;
                }
            }
            break;
        }
        case Ctx::Point:
            // Keys other than X and Y give null, and their values are ignored.
            coord_ = k == "X" ? &IntVector2::X : k == "Y" ? &IntVector2::Y : nullptr;
            if (coord_) coordName_ = k == "X" ? "X" : "Y";
            break;
        default: break;
        }
        return true;
    }

    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception& e) {
        // Only kept here; Finish logs it along with the table's name.
        parseError_ = e.what();
        return false;
    }

    // Ends the parse: true when the text had the table shape.
    bool Finish(bool parsed) {
        // Only the first cause that applies is logged, since a syntax error can also leave "data"
        // unseen.
        if (!parseError_.empty()) {
            ADV_LOG(Warn) << table_ << ": not JSON (" << parseError_ << "); the table is empty";
        } else if (rootBroken_ || !parsed) {
            ADV_LOG(Warn) << table_ << ": not a JSON object; the table is empty";
        } else if (!dataSeen_ || dataBroken_) {
            ADV_LOG(Warn) << table_ << ": no \"data\" array; the table is empty";
        }
        bool valid = parseError_.empty() && parsed && !rootBroken_ && dataSeen_ && !dataBroken_;
        // Rows read before the trouble go too: a file cut off after 50 good rows gives an empty
        // table, not a partial one.
        if (!valid) rows_.clear();
        // With 11 problems, 8 were logged one by one and this line reports the other 3.
        if (problems_ > kProblemLines) {
            ADV_LOG(Warn) << table_ << ": " << (problems_ - kProblemLines) << " more problems not listed";
        }
        // Absent keys are allowed, so they are not counted as problems and get just one total at
        // Debug level.
        if (valid && rowsMissingFields_ > 0) {
            ADV_LOG(Debug) << table_ << ": " << rowsMissingFields_ << " of " << rows_.size()
                           << " rows lack some keys; their defaults are used";
        }
        return valid;
    }

    std::vector<Row>& Rows() { return rows_; }

private:
    // One bit per field: ItInfo has 2 fields, so (1 << 2) - 1 = 3. The shift needs a schema of
    // fewer than 32 fields.
    static constexpr std::uint32_t kAllFields = (1u << std::size(Schema<Row>::fields)) - 1;

    // Called when an unwanted container opens, with skip_ at 0. For an unknown key holding [{"a":
    // 1}] the count goes to 1 at the array, 2 at the object, 1 at the object's end and 0 at the
    // array's end.
    bool Skip() {
        skip_ = 1;
        return true;
    }

    template <class Describe>
    void Problem(Describe&& describe) {
        // Counted before the tests, so Finish knows the full number. The describe callback runs
        // only when its line will be written, which spares building text nobody sees.
        if (++problems_ > kProblemLines || !platform::Log::Enabled(platform::LogLevel::Warn)) return;
        platform::LogLine line(platform::LogLevel::Warn);
        line.stream() << table_ << ": ";
        describe(line.stream());
    }

    void NotARow(const char* what) {
        // A default row fills the place: in [{...}, null, {...}] the last object is still row 2,
        // as scripts address rows by position.
        rows_.emplace_back();
        Problem([&](std::ostream& o) { o << "row " << (rows_.size() - 1) << " is " << what << ", not an object; defaults used"; });
    }

    void WrongType(const char* what) {
        // field_ must be set, because the message takes the name from it; callers check that
        // first.
        Problem([&](std::ostream& o) {
            o << "row " << (rows_.size() - 1) << ": " << field_->name << " is " << what << "; default used";
        });
    }

    void WrongPoint(const char* what) {
        // Needs coord_ set and a point already added, as the message names both.
        Problem([&](std::ostream& o) {
            o << "row " << (rows_.size() - 1) << ": point " << (points_->size() - 1) << " " << coordName_ << " is "
              << what << "; 0 used";
        });
    }

    // A number as a 32-bit integer, or false when it is not one.
    static bool ToInt(const Scalar& s, int& out) {
        // out is written only on success. SetField passes the row's own member, so a refused value
        // leaves it untouched.
        constexpr auto lo = std::numeric_limits<int>::min();
        constexpr auto hi = std::numeric_limits<int>::max();
        switch (s.kind) {
        case Scalar::Integer:
            // Compared in 64 bits before narrowing; 3000000000 would otherwise wrap to a negative
            // number.
            if (s.i < lo || s.i > hi) return false;
            out = static_cast<int>(s.i);
            return true;
        case Scalar::Unsigned:
            // The limit is cast so that both sides are unsigned; no lower bound is needed.
            if (s.u > static_cast<std::uint64_t>(hi)) return false;
            out = static_cast<int>(s.u);
            return true;
        case Scalar::Float:
            // 12.0 is accepted as 12; 12.5 is not an integer.
            if (!std::isfinite(s.f) || std::trunc(s.f) != s.f || s.f < lo || s.f > hi) return false;
            out = static_cast<int>(s.f);
            return true;
        default: return false;
        }
    }

    static bool ToFloat(const Scalar& s, float& out) {
        double v;
        switch (s.kind) {
        case Scalar::Integer: v = static_cast<double>(s.i); break;
        case Scalar::Unsigned: v = static_cast<double>(s.u); break;
        case Scalar::Float: v = s.f; break;
        default: return false;
        }
        // Tested after narrowing, because 1e39 is finite as a double but infinite as a float.
        // Large whole numbers are accepted with rounding: 16777217 becomes 16777216.
        if (!std::isfinite(static_cast<float>(v))) return false;
        out = static_cast<float>(v);
        return true;
    }

    // Why a value did not fit a field that wants a number (numeric) or not.
    static const char* BadValue(const Scalar& s, bool numeric) {
        // A value of the wrong kind is named by its kind: 5 in a text field reads "a number", and
        // "5" in an integer field reads "text".
        if (!numeric || s.kind == Scalar::Null || s.kind == Scalar::Bool || s.kind == Scalar::String)
            return KindName(s.kind);
        // Here the kind was right but ToInt refused the value: 12.5 gives the first text,
        // 3000000000 the second.
        return s.kind == Scalar::Float ? "not a whole number in range" : "a number out of range";
    }

    // Every scalar callback ends here, and the context decides whether the value is a field, a
    // coordinate or out of place.
    bool OnScalar(const Scalar& s) {
        if (skip_ > 0) return true;
        switch (stack_.back()) {
        case Ctx::Root: rootBroken_ = true; return false;
        case Ctx::RootObject:
            if (keyIsData_) {
                Problem([&](std::ostream& o) { o << "\"data\" is " << KindName(s.kind) << ", not an array"; });
                dataBroken_ = true;
            }
            return true;
        case Ctx::Data: NotARow(KindName(s.kind)); return true;
        case Ctx::RowObject: SetField(s); return true;
        case Ctx::Points:
            points_->emplace_back();
            Problem([&](std::ostream& o) {
                o << "row " << (rows_.size() - 1) << ": point " << (points_->size() - 1) << " is " << KindName(s.kind)
                  << ", not an object; 0, 0 used";
            });
            return true;
        case Ctx::Point:
            if (coord_) {
                int v;
                // v is read only after ToInt has set it; otherwise the coordinate keeps what it
                // had, 0 from the new point unless the key came before.
                if (ToInt(s, v)) points_->back().*coord_ = v;
                else WrongPoint(BadValue(s, true));
            }
            return true;
        }
        return true;
    }

    void SetField(const Scalar& s) {
        // An unknown key's value is dropped without a log line, so files may carry extra keys.
        if (!field_) return;
        Row& row = rows_.back();
        // The lambda is compiled once per member type, so each branch sees only the member pointer
        // it can handle.
        bool ok = std::visit(
            [&](auto member) -> bool {
                using M = decltype(member);
                if constexpr (std::is_same_v<M, int Row::*>) {
                    return ToInt(s, row.*member);
                } else if constexpr (std::is_same_v<M, float Row::*>) {
                    return ToFloat(s, row.*member);
                } else if constexpr (std::is_same_v<M, std::string Row::*>) {
                    if (s.kind != Scalar::String) return false;
                    // Takes over the parser's buffer instead of copying; the parser permits this
                    // for strings passed to the callback.
                    row.*member = std::move(*s.s);
                    return true;
                } else {
                    // The field is a point list, which only start_array can fill, so a scalar is
                    // refused.
                    return false;
                }
            },
            field_->member);
        if (!ok) {
            // Without this case a value such as 1e39 would be logged merely as "a number", which
            // is what the field wants. Whole numbers of 64 bits always fit a float's range, so
            // only Float can fail this way.
            if (std::holds_alternative<float Row::*>(field_->member) && s.kind == Scalar::Float)
                WrongType("a number out of range");
            else
                WrongType(BadValue(s, std::holds_alternative<int Row::*>(field_->member)));
        }
    }

    // Not a copy: the name must outlive this object.
    std::string_view table_;
    std::vector<Row> rows_;
    std::vector<Ctx> stack_;
    // Depth inside an unwanted container; 0 means tokens are being used.
    int skip_ = 0;
    bool keyIsData_ = false;
    bool dataSeen_ = false;
    bool dataBroken_ = false;
    bool rootBroken_ = false;
    std::string parseError_;
    // Points into the schema's static array; null when the current key is unknown.
    const Field<Row>* field_ = nullptr;
    std::vector<IntVector2>* points_ = nullptr;
    int IntVector2::*coord_ = nullptr;
    const char* coordName_ = "";
    std::uint32_t seen_ = 0;
    // Includes the problems beyond kProblemLines that were not logged.
    int problems_ = 0;
    int rowsMissingFields_ = 0;
};

} // namespace

template <class Row>
TableRows<Row> ReadTableRows(std::span<const std::uint8_t> text, std::string_view table) {
    RowSax<Row> sax(table);
    bool parsed = false;
    // An exception leaves parsed false, so Finish treats the table as invalid and drops its rows.
    try {
        // The parser must consume all the text by default, so anything after the closing brace is
        // a syntax error.
        parsed = json::sax_parse(text.begin(), text.end(), &sax);
    } catch (const std::exception& e) {
        ADV_LOG(Error) << table << ": " << e.what();
    }
    TableRows<Row> result;
    // Has to come before the move below, because Finish clears or counts the rows still held by
    // the reader.
    result.valid = sax.Finish(parsed);
    result.rows = std::move(sax.Rows());
    return result;
}

// The template's body and the schemas exist only in this file, so a new row type needs both a
// Schema and a line here, or callers elsewhere will not link.
template TableRows<BgInfo> ReadTableRows<BgInfo>(std::span<const std::uint8_t>, std::string_view);
template TableRows<ChInfo> ReadTableRows<ChInfo>(std::span<const std::uint8_t>, std::string_view);
template TableRows<ItInfo> ReadTableRows<ItInfo>(std::span<const std::uint8_t>, std::string_view);
template TableRows<MemoChInfo> ReadTableRows<MemoChInfo>(std::span<const std::uint8_t>, std::string_view);
template TableRows<BpInfo> ReadTableRows<BpInfo>(std::span<const std::uint8_t>, std::string_view);
template TableRows<MapInfo> ReadTableRows<MapInfo>(std::span<const std::uint8_t>, std::string_view);
template TableRows<MapPosInfo> ReadTableRows<MapPosInfo>(std::span<const std::uint8_t>, std::string_view);
template TableRows<FaceInfo> ReadTableRows<FaceInfo>(std::span<const std::uint8_t>, std::string_view);
template TableRows<AnimInfo> ReadTableRows<AnimInfo>(std::span<const std::uint8_t>, std::string_view);
template TableRows<DiagramInfo> ReadTableRows<DiagramInfo>(std::span<const std::uint8_t>, std::string_view);
template TableRows<TitleConf> ReadTableRows<TitleConf>(std::span<const std::uint8_t>, std::string_view);

} // namespace Adv
