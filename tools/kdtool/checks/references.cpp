// Checks every row and text that a table's column names, as the record of the table declares it in `References()`.

#include <concepts>
#include <map>
#include <optional>
#include <set>
#include <type_traits>

#include "foundation/localize.h"
#include "kdtool/check.h"
#include "kdtool/checks/rows.h"

namespace kdtool {
namespace {

/// The registry's one table of that row.
template <class Row>
const Table<Row>& TableOf() {
    // Searches every group of the registry by type at compile time: the assignment exists only for
    // the table whose row type matches, as the address of another table would not convert.
    const Table<Row>* found = nullptr;
    engine::ForEachField(DataTables::instance(), [&](std::string_view, const auto& group) {
        engine::ForEachField(group, [&](std::string_view, const auto& table) {
            if constexpr (std::is_same_v<std::remove_cvref_t<decltype(table)>, Table<Row>>) found = &table;
        });
    });
    // This is a mistake in a record's declaration, not in the data. The Inspect around each
    // reference logs it and lets the others go on.
    if (!found) throw std::logic_error("a reference names a row that no table holds");
    return *found;
}

/// The name under which the record lists the field.
template <class Row, class Column>
std::string_view NameOf(Column Row::*column) {
    // A member pointer carries no name, so one default record is walked and the field whose
    // address equals that of the pointed-to member gives it. One probe is kept for each pair of
    // row and column types.
    static const Row probe{};
    std::string_view name;
    engine::ForEachField(probe, [&](std::string_view field, const auto& value) {
        // Compared as untyped addresses, because the fields visited have different types.
        if (static_cast<const void*>(&value) == static_cast<const void*>(&(probe.*column))) name = field;
    });
    return name;
}

template <class Value>
bool IsDefault(const Value& value) {
    // The value-initialized state: 0 for a number, an empty string, the member of value 0 for an
    // enum.
    return value == Value{};
}

/// Whether values of these types can stand for the leading part of the target's key.
template <class Target, class... Values>
constexpr bool KeyTakes = [] {
    using Key = decltype(std::declval<const Target&>().Key());
    // Must be decided first: with more values than key parts, the tuple_element_t below would have
    // an index out of range and not compile.
    if constexpr (sizeof...(Values) > std::tuple_size_v<Key>) {
        return false;
    } else {
        // Compares by position. A key of (type, level) takes a type alone or a type and a level,
        // but not a level alone unless the two types compare.
        return []<size_t... Index>(std::index_sequence<Index...>) {
            return (std::equality_comparable_with<std::remove_cvref_t<std::tuple_element_t<Index, Key>>, Values> &&
                    ...);
        }
        (std::index_sequence_for<Values...>{});
    }
}();

/// Every value of the column of that name, as a sheet writes it; none when no column is named.
template <class Row>
std::optional<std::set<std::string>> ValuesOf(const Table<Row>& table, std::string_view name) {
    // No value at all means that the target is searched by key. An empty set is different: a
    // column was named, and no row offers a value.
    if (name.empty()) return std::nullopt;
    std::set<std::string> values;
    bool exists = false;
    for (const Row& row : table) {
        engine::ForEachField(row, [&](std::string_view field, const auto& value) {
            if (field != name) return;
            exists = true;
            values.insert(RowCheck::Spell(value));
        });
    }
    // A column is only discovered by visiting rows, so an empty table cannot show whether the name
    // is right and is let through.
    if (!exists && !table.empty()) throw std::logic_error(fmt::format("{} has no column {}", table.Sheet(), name));
    return values;
}

/// Each key that no row has is reported once, at the first row that names it, with the count of the others.
template <class Row, class Target, class... Columns>
void Follow(const Table<Row>& table, const RowReference<Target, Row, Columns...>& reference) {
    const Table<Target>& target = TableOf<Target>();
    const std::optional<std::set<std::string>> byColumn = ValuesOf(target, reference.TargetColumn);
    struct Missing {
        RowSource First;
        int Rows = 0;
    };
    std::map<std::string, Missing> missing;
    // The map sorts by key; this list keeps the order in which the missing keys were first met, so
    // the reports follow the sheet.
    std::vector<std::string> order;
    for (const Row& row : table) {
        if (reference.Applies && !reference.Applies(row)) continue;
        // Only the first cell decides: a reference of two cells is skipped when its first is at
        // the default, whatever the second holds.
        if (reference.NoneAtDefault && IsDefault(row.*std::get<0>(reference.Cells))) continue;
        std::apply(
            [&](auto... cells) {
                // The cells are spelled as in a sheet and joined, for example "A, 3". This text
                // groups the missing rows, is looked up in the target's column, and appears in the
                // report.
                const std::string key = fmt::format("{}", fmt::join(std::array{RowCheck::Spell(row.*cells)...}, ", "));
                bool found = false;
                if (byColumn) {
                    found = byColumn->contains(key);
                } else if constexpr (KeyTakes<Target, Columns...>) {
                    found = target.Find(row.*cells...) != nullptr;
                } else {
                    // Whether the types fit is known when compiling, but it only matters when no
                    // target column is named, so the complaint waits until a row gets here. It
                    // ends this reference alone.
                    throw std::logic_error(fmt::format("{} is no key of {}", key, target.Sheet()));
                }
                if (found) return;
                // try_emplace leaves an existing entry alone, so the source remains that of the
                // first row, while the count below grows with each row, the first included.
                auto [entry, isNew] = missing.try_emplace(key, Missing{table.SourceOf(row)});
                if (isNew) order.push_back(key);
                ++entry->second.Rows;
            },
            reference.Cells);
    }
    const std::string columns =
        std::apply([](auto... cells) { return fmt::format("{}", fmt::join(std::array{NameOf(cells)...}, ", ")); },
                   reference.Cells);
    const std::string row = byColumn ? fmt::format("row whose {} is", reference.TargetColumn) : "row for";
    for (const std::string& key : order) {
        const Missing& where = missing.at(key);
        // The first row is where the error is logged, so it is not counted again: three rows give
        // "(and 2 rows after this one)".
        const std::string others = where.Rows > 1 ? fmt::format(" (and {} rows after this one)", where.Rows - 1) : "";
        RowCheck(where.First)
            .Require(false, fmt::format("{}: {} has no {} {}{}", columns, target.Sheet(), row, key, others));
    }
}

// The overload for text keys. Unlike the one for rows it groups nothing: each row with a missing
// text is logged at its own line.
template <class Row>
void Follow(const Table<Row>& table, const TextReference<Row>& reference) {
    const std::string_view column = NameOf(reference.Column);
    EachRow(table, [&](const Row& row, const RowCheck& check) {
        if (reference.Applies && !reference.Applies(row)) return;
        const int key = row.*reference.Column;
        if (reference.NoneAtDefault && key == 0) return;
        check.Require(!Localize::GetDisplayData(reference.Folder, key).empty(),
                      fmt::format("{}: there is no text {}/{}", column, reference.Folder, key));
    });
}

}  // namespace

// Walks every table of the registry and follows the references its record declares. A record
// without `References()` is passed over at compile time, so a new table needs no change here.
void CheckReferences() {
    engine::ForEachField(DataTables::instance(), [](std::string_view, const auto& group) {
        engine::ForEachField(group, [](std::string_view, const auto& table) {
            using Row = typename std::remove_cvref_t<decltype(table)>::RowType;
            if constexpr (requires { Row::References(); }) {
                // The fold runs the references in their declared order, each in its own Inspect,
                // so an exception in one does not keep the next from being checked.
                std::apply([&](const auto&... references) { (Inspect([&] { Follow(table, references); }), ...); },
                           Row::References());
            }
        });
    });
}

}  // namespace kdtool
