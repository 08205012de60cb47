/*
 * Swaps a table's contents for a test's rows and swaps them back when the object goes.
 */
#pragma once

#include <utility>
#include <vector>

#include "data/table.h"

/// Gives a table other rows while it lives.
template <class Row>
class OtherRows {
public:
    OtherRows(const nDataTables::Table<Row>& table, const std::vector<Row>& rows)
        : Replaced(const_cast<nDataTables::Table<Row>&>(table)) {
        for (const Row& row : rows) Own.Add(row);
        // The table keeps its address, so code that holds a reference to it finds the new rows.
        std::swap(Replaced, Own);
    }
    ~OtherRows() { std::swap(Replaced, Own); }
    OtherRows(const OtherRows&) = delete;

private:
    nDataTables::Table<Row>& Replaced;
    nDataTables::Table<Row> Own;
};
