// Checks every row and text that a table's column names, as the record of the table declares it in `References()`.

#include <map>
#include <type_traits>

#include "foundation/localize.h"
#include "kdtool/check.h"
#include "kdtool/checks/rows.h"

namespace kdtool {
namespace {

/// The registry's one table of that row.
template <class Row>
const Table<Row>& TableOf() {
    const Table<Row>* found = nullptr;
    engine::ForEachField(Tables(), [&](std::string_view, const auto& group) {
        engine::ForEachField(group, [&](std::string_view, const auto& table) {
            if constexpr (std::is_same_v<std::remove_cvref_t<decltype(table)>, Table<Row>>) found = &table;
        });
    });
    if (!found) throw std::logic_error("a reference names a row that no table holds");
    return *found;
}

/// The name under which the record lists the field.
template <class Row, class Column>
std::string_view NameOf(Column Row::*column) {
    static const Row probe{};
    std::string_view name;
    engine::ForEachField(probe, [&](std::string_view field, const auto& value) {
        if (static_cast<const void*>(&value) == static_cast<const void*>(&(probe.*column))) name = field;
    });
    return name;
}

template <class Value>
bool IsDefault(const Value& value) {
    return value == Value{};
}

/// Each key that no row has is reported once, at the first row that names it, with the count of the others.
template <class Row, class Target, class... Columns>
void Follow(const Table<Row>& table, const RowReference<Target, Row, Columns...>& reference) {
    const Table<Target>& target = TableOf<Target>();
    struct Missing {
        RowSource First;
        int Rows = 0;
    };
    std::map<std::string, Missing> missing;
    std::vector<std::string> order;
    for (const Row& row : table) {
        if (reference.Applies && !reference.Applies(row)) continue;
        if (reference.NoneAtDefault && IsDefault(row.*std::get<0>(reference.Cells))) continue;
        std::apply(
            [&](auto... cells) {
                if (target.Find(row.*cells...)) return;
                const std::string key = fmt::format("{}", fmt::join(std::array{RowCheck::Spell(row.*cells)...}, ", "));
                auto [entry, isNew] = missing.try_emplace(key, Missing{table.SourceOf(row)});
                if (isNew) order.push_back(key);
                ++entry->second.Rows;
            },
            reference.Cells);
    }
    const std::string columns =
        std::apply([](auto... cells) { return fmt::format("{}", fmt::join(std::array{NameOf(cells)...}, ", ")); },
                   reference.Cells);
    for (const std::string& key : order) {
        const Missing& where = missing.at(key);
        const std::string others = where.Rows > 1 ? fmt::format(" (and {} rows after this one)", where.Rows - 1) : "";
        RowCheck(where.First)
            .Require(false, fmt::format("{}: {} has no row for {}{}", columns, target.Sheet(), key, others));
    }
}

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

void CheckReferences() {
    engine::ForEachField(Tables(), [](std::string_view, const auto& group) {
        engine::ForEachField(group, [](std::string_view, const auto& table) {
            using Row = typename std::remove_cvref_t<decltype(table)>::RowType;
            if constexpr (requires { Row::References(); }) {
                std::apply([&](const auto&... references) { (Inspect([&] { Follow(table, references); }), ...); },
                           Row::References());
            }
        });
    });
}

}  // namespace kdtool
