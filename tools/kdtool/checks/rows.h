#pragma once

#include "data/data_tables.h"
#include "engine/core/log.h"
#include "engine/core/reflect.h"

namespace kdtool {

/// What can be demanded of one row. A demand that is not met is logged with the row's file and line.
class RowCheck {
public:
    explicit RowCheck(RowSource source) : Source(std::move(source)) {}

    void Require(bool holds, std::string_view problem) const {
        if (!holds) engine::LogError("{}:{}: {}", Source.File, Source.Line, problem);
    }

    /// Another table has a row of that key.
    template <class Row, class... Keys>
    void Refers(const Table<Row>& table, const Keys&... keys) const {
        if (table.Find(keys...)) return;
        Require(false, fmt::format("{} has no row for {}", table.Sheet(), fmt::join(std::array{Spell(keys)...}, ", ")));
    }

    /// It has the rows of that key for every number from 1 to `last`.
    template <class Row, class Key>
    void RefersToAll(const Table<Row>& table, const Key& key, int last) const {
        std::vector<bool> found(last + 1);
        for (const Row* row : table.All(key)) {
            if (const int number = std::get<1>(row->Key()); number >= 1 && number <= last) found[number] = true;
        }
        for (int number = 1; number <= last; ++number) {
            if (!found[number]) return Refers(table, key, number);
        }
    }

    /// A key as it is written in a sheet.
    template <class Key>
    static std::string Spell(const Key& key) {
        static_assert(engine::NotAnUnnamedEnum<Key>,
                      "a sheet spells a member by name: declare it with ENUM_DECLARATION");
        if constexpr (engine::NamedEnum<Key>) {
            return std::string(engine::EnumName(key));
        } else {
            return fmt::to_string(key);
        }
    }

private:
    RowSource Source;
};

/// Every row that a column names, from the `References()` that records declare.
void CheckReferences();

template <class Row, class Inspect>
void EachRow(const Table<Row>& table, Inspect inspect) {
    for (const Row& row : table) inspect(row, RowCheck(table.SourceOf(row)));
}

}  // namespace kdtool
