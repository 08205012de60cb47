#pragma once

#include <cstddef>
#include <string>
#include <tuple>
#include <type_traits>
#include <utility>
#include <vector>

namespace nDataTables {

/// Where a row was read from.
struct RowSource {
    std::string File;
    int Line = 0;
};

/// What all tables share: their sheet's name and the place of each row.
class TableBase {
public:
    /// Such as "Weapon/Weapon_Lv".
    const std::string& Sheet() const { return SheetName; }
    void SetSheet(std::string name) { SheetName = std::move(name); }

protected:
    void AddSource(const std::string& file, int line);
    RowSource SourceAt(std::size_t index) const;
    [[noreturn]] void ThrowMissingRow(const std::vector<std::string>& key) const;

    template <class T>
    static std::string KeyText(const T& value) {
        if constexpr (std::is_enum_v<T> || std::is_arithmetic_v<T>) {
            return std::to_string(static_cast<int>(value));
        } else {
            return std::string(value);
        }
    }

private:
    struct Place {
        std::size_t File;
        int Line;
    };

    std::string SheetName;
    std::vector<std::string> Files;
    std::vector<Place> Places;
};

/// The rows of one sheet, in sheet order. Every search takes the first match unless it says otherwise.
///
/// A row's `Key()` names the columns that Find, Get and All compare; they take any leading part of it:
///
///     Weapon_Grade.Get(rarity, grade)        // the row, which must exist
///     Weapon_Grade.Find(rarity, grade + 1)   // the row or null
///     Weapon_Grade.All(rarity)               // every grade of the rarity
///     Weapon_Attribute.FindBy(&cWeapon_Attribute::PieceItemType, item)
///     TierDatas.FindInRange(trophies)
template <class Row>
class Table : public TableBase {
public:
    using RowType = Row;

    // ---- By key

    template <class... Keys>
    const Row* Find(const Keys&... keys) const {
        return FindIf([&](const Row& row) { return HasKey(row, keys...); });
    }

    /// Throws std::out_of_range, naming the sheet and the key, when there is no such row.
    template <class... Keys>
    const Row& Get(const Keys&... keys) const {
        const Row* row = Find(keys...);
        if (!row) ThrowMissingRow({KeyText(keys)...});
        return *row;
    }

    /// The row of that key, or else the table's last row.
    template <class... Keys>
    const Row& GetOrLast(const Keys&... keys) const {
        const Row* row = Find(keys...);
        return row ? *row : back();
    }

    /// The row to be changed, or null: for the one change that the game makes to its tables while it runs.
    template <class... Keys>
    Row* FindToChange(const Keys&... keys) {
        return const_cast<Row*>(Find(keys...));
    }

    template <class... Keys>
    std::vector<const Row*> All(const Keys&... keys) const {
        return AllIf([&](const Row& row) { return HasKey(row, keys...); });
    }

    // ---- By another column

    template <class Column, class Value>
    const Row* FindBy(Column Row::*column, const Value& value) const {
        return FindIf([&](const Row& row) { return row.*column == value; });
    }

    template <class Column, class Value>
    const Row& GetBy(Column Row::*column, const Value& value) const {
        const Row* row = FindBy(column, value);
        if (!row) ThrowMissingRow({KeyText(value)});
        return *row;
    }

    template <class Column, class Value>
    std::vector<const Row*> AllBy(Column Row::*column, const Value& value) const {
        return AllIf([&](const Row& row) { return row.*column == value; });
    }

    // ---- By the row's `Range()`

    const Row* FindInRange(int value) const {
        return FindIf([&](const Row& row) { return row.Range().Holds(value); });
    }

    const Row& GetInRangeOrLast(int value) const {
        const Row* row = FindInRange(value);
        return row ? *row : back();
    }

    // ---- By any test

    template <class Test>
    const Row* FindIf(Test test) const {
        for (const Row& row : Rows) {
            if (test(row)) return &row;
        }
        return nullptr;
    }

    template <class Test>
    const Row* FindLastIf(Test test) const {
        for (auto row = Rows.rbegin(); row != Rows.rend(); ++row) {
            if (test(*row)) return &*row;
        }
        return nullptr;
    }

    template <class Test>
    std::vector<const Row*> AllIf(Test test) const {
        std::vector<const Row*> found;
        for (const Row& row : Rows) {
            if (test(row)) found.push_back(&row);
        }
        return found;
    }

    // ---- By position

    auto begin() const { return Rows.begin(); }
    auto end() const { return Rows.end(); }
    std::size_t size() const { return Rows.size(); }
    bool empty() const { return Rows.empty(); }
    const Row& operator[](std::size_t index) const { return Rows.at(index); }
    const Row& front() const { return Rows.at(0); }
    const Row& back() const { return Rows.at(Rows.size() - 1); }

    // ---- Loading and checking

    void Add(Row row, const std::string& file = {}, int line = 0) {
        Rows.push_back(std::move(row));
        AddSource(file, line);
    }

    /// `row` must be one of this table's own.
    RowSource SourceOf(const Row& row) const { return SourceAt(static_cast<std::size_t>(&row - Rows.data())); }

private:
    template <class... Keys>
    static bool HasKey(const Row& row, const Keys&... keys) {
        return [&]<std::size_t... Index>(std::index_sequence<Index...>) {
            return ((std::get<Index>(row.Key()) == keys) && ...);
        }
        (std::index_sequence_for<Keys...>{});
    }

    std::vector<Row> Rows;
};

}  // namespace nDataTables

// The game's classes are global and name the row records on nearly every line, as they do the enums.
using namespace nDataTables;
