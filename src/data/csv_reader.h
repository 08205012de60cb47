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
    /// Over the bytes of a UTF-8 text. A byte-order mark stays part of the first cell.
    explicit CSVReader(std::string text) : mBuffer(std::move(text)) {}

    bool canRead() const { return mOffset < mBuffer.size(); }
    /// The text up to the next CR or LF, or nothing at the end. With `skipEmptyLines`, the control characters (tabs
    /// and blank lines too) before it are passed over, so the line is never empty.
    std::optional<std::string_view> ReadLine(bool skipEmptyLines);
    /// The cells of the next line that is not blank, or null at the end. They stay good until the next read.
    const std::vector<std::string>* ReadCSVLine();

private:
    std::string mBuffer;
    size_t mOffset = 0;
    size_t collumnCnt = 0;  ///< 0 until the first line has been read.
    std::vector<std::string> mTemp;
};

}  // namespace nDataTables
