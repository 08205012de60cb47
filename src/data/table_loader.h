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
using RowReader = std::function<void(const Cells& cells, const std::string& file, int line)>;

/// Hands `read` the rows of a table, such as "Weapon/Weapon_Lv": first the hand-written ones, then the generated ones.
/// A row that `read` throws on is dropped. Every fault is logged as an error and makes the result false.
bool ReadSheet(const std::string& path, const RowReader& read);

/// Nothing when the cell is not a T.
template <class T>
std::optional<T> ParseCell(std::string_view cell) {
    if constexpr (std::is_same_v<T, std::string>) {
        return std::string(cell);
    } else if constexpr (std::is_same_v<T, bool>) {
        const std::string word = engine::ToLower(cell);
        return word == "true" || word == "false" ? std::optional(word == "true") : std::nullopt;
    } else if constexpr (engine::NamedEnum<T>) {
        const std::optional<int> number = engine::ParseNumber<int>(cell);
        return number ? static_cast<T>(*number) : engine::ParseEnum<T>(cell);
    } else {
        return engine::ParseNumber<T>(cell.substr(cell.starts_with('+')));
    }
}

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

template <class Row>
bool TableLoader(Table<Row>& table, const std::string& path) {
    table.SetSheet(path);
    return ReadSheet(path, [&](const Cells& cells, const std::string& file, int line) {
        table.Add(ParseRow<Row>(cells), file, line);
    });
}

/// Reads every sheet, also past one that fails, and then throws a TableLoadException if any did.
void LoadDataTables(DataTables& tables);

}  // namespace nDataTables
