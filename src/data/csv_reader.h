#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace nDataTables {

/// Reads a sheet line by line. The first line sets the number of columns: its cells up to the first empty one.
///
/// An empty cell reads "0" and the cell "№" reads as empty; "\n" is a line feed; quotes let a cell hold commas.
class CSVReader {
public:
    explicit CSVReader(std::string text) : mBuffer(std::move(text)) {}

    bool canRead() const { return mOffset < mBuffer.size(); }
    /// The next line that is not blank, without the control characters before it.
    std::optional<std::string_view> ReadLine();
    std::optional<std::vector<std::string>> ReadCSVLine();
    /// Of the line read last, counted as an editor does.
    int LineNumber() const { return Line; }

private:
    std::string mBuffer;
    size_t mOffset = 0;
    size_t collumnCnt = 0;
    int Line = 1;
};

}  // namespace nDataTables
