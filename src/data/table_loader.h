#pragma once

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "data/table.h"
#include "engine/core/reflect.h"
#include "engine/core/strings.h"

namespace nDataTables {

struct DataTables;

/// Some sheet could not be read in full. What was wrong, and where, has been logged.
class TableLoadException : public std::runtime_error {
    using std::runtime_error::runtime_error;
};

using Cells = std::vector<std::string>;
/// Takes one row's cells, with the file and the line they come from, and throws when they make no row.
using RowReader = std::function<void(const Cells& cells, const std::string& file, int line)>;

enum class SheetState {
    Whole,
    RowsDropped,  ///< Some rows were bad; the others were read.
    Unreadable,   ///< A sheet is missing, names no column or lacks one of its "@" lines.
};

/// Hands `read` the rows of a table, such as "Weapon/Weapon_Lv": first the hand-written ones, then the generated ones.
/// A row's line counts the sheet's non-blank lines from 1. Every fault is logged as an error.
SheetState ReadSheet(const std::string& path, const RowReader& read);

/// A number with an optional sign, as "-3" or "+3.5".
template <class T>
std::optional<T> ParseSigned(std::string_view cell) {
    if (cell.starts_with('+')) {
        cell.remove_prefix(1);
        if (cell.starts_with('-')) return std::nullopt;
    }
    return engine::ParseNumber<T>(cell);
}

/// Nothing when the cell is not a T.
template <class T>
std::optional<T> ParseCell(std::string_view cell) {
    static_assert(engine::NotAnUnnamedEnum<T>, "sheets may spell a member by name: declare it with ENUM_DECLARATION");
    if constexpr (std::is_same_v<T, std::string>) {
        return std::string(cell);
    } else if constexpr (std::is_same_v<T, bool>) {
        const std::string word = engine::ToLower(cell);
        return word == "true" || word == "false" ? std::optional(word == "true") : std::nullopt;
    } else if constexpr (engine::NamedEnum<T>) {
        // A number that names no member is still that value.
        const std::optional<int> number = ParseSigned<int>(cell);
        return number ? static_cast<T>(*number) : engine::ParseEnum<T>(cell);
    } else {
        return ParseSigned<T>(cell);
    }
}

/// Cell i goes to the record's field i. Cells past the last field are ignored.
template <class Row>
Row ParseRow(const Cells& cells) {
    Row row;
    size_t column = 0;
    engine::ForEachField(row, [&]<class Field>(std::string_view name, Field& field) {
        if (column == cells.size()) throw std::invalid_argument("the row ends before " + std::string(name));
        std::optional<Field> value = ParseCell<Field>(cells[column]);
        if (!value) throw std::invalid_argument("'" + cells[column] + "' is no value for " + std::string(name));
        field = std::move(*value);
        ++column;
    });
    return row;
}

/// Fills `table` afresh from its sheets. False when a row was dropped, or when a sheet could not be read: then the
/// table is left without rows.
template <class Row>
bool TableLoader(Table<Row>& table, const std::string& path) {
    Table<Row> loaded;
    const SheetState state = ReadSheet(path, [&](const Cells& cells, const std::string& file, int line) {
        loaded.Add(ParseRow<Row>(cells), file, line);
    });
    table = state == SheetState::Unreadable ? Table<Row>() : std::move(loaded);
    table.SetSheet(path);
    return state == SheetState::Whole;
}

/// Reads every group's sheets, also past a sheet that fails, and then throws a TableLoadException if any did.
void LoadDataTables(DataTables& tables);

}  // namespace nDataTables
