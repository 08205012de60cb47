#pragma once

namespace nDataTables {

/// Whole numbers from Min to Max, both included.
struct Span {
    int Min = 0;
    int Max = 0;

    bool Holds(int value) const { return Min <= value && value <= Max; }
};

}  // namespace nDataTables
