/*
 * Cuts comma-separated text into rows of string cells. Each row takes one line, turns its written
 * line feeds into real ones, splits it at the commas and rejoins quoted parts. The first row sets
 * the column count that limits the later ones, so a sheet must be read from its start with one
 * reader.
 */
#include "data/csv_reader.h"

#include "engine/core/strings.h"

namespace nDataTables {
namespace {

constexpr std::string_view EmptyMark = "№";

std::string WithLineFeeds(std::string_view line) {
    std::string text(line);
    for (size_t at = text.find('\\'); at != std::string::npos; at = text.find('\\', at + 1)) {
        // A backslash at the very end is no problem: `text[size()]` is a null character and
        // matches neither letter.
        if (text[at + 1] == 'n' || text[at + 1] == 'N') text.replace(at, 2, "\n");
    }
    return text;
}

/// Joins the parts of a quoted cell, leaving `index` on the last of them. A part that is quoted at both ends is a
/// whole cell.
std::string JoinQuoted(const std::vector<std::string_view>& parts, size_t& index) {
    std::string cell(parts[index]);
    // A lone quote both starts and ends with one, yet it only opens a cell: `",x"` is split into
    // `"` and `x"` and becomes `,x`. An unclosed quote takes in all the remaining parts.
    while ((cell.size() == 1 || !cell.ends_with('"')) && index + 1 < parts.size())
        cell.append(",").append(parts[++index]);
    std::erase(cell, '"');
    return cell;
}

}  // namespace

std::optional<std::string_view> CSVReader::ReadLine(bool skipEmptyLines) {
    while (skipEmptyLines && canRead() && static_cast<unsigned char>(mBuffer[mOffset]) < ' ') ++mOffset;
    if (!canRead()) {
        mOffset = mBuffer.size();
        return std::nullopt;
    }
    const size_t start = mOffset;
    const size_t end = std::min(mBuffer.find_first_of("\r\n", start), mBuffer.size());
    // Only one character is passed, so after CR LF the LF is still ahead; skipEmptyLines steps
    // over it at the next read.
    mOffset = std::min(end + 1, mBuffer.size());
    return std::string_view(mBuffer).substr(start, end - start);
}

const std::vector<std::string>* CSVReader::ReadCSVLine() {
    mTemp.clear();
    const std::optional<std::string_view> line = ReadLine(true);
    if (!line) return nullptr;
    const std::string text = WithLineFeeds(*line);
    const std::vector<std::string_view> parts = engine::Split(text, ',');
    const bool isFirstLine = collumnCnt == 0;
    // With the first line `id,name,,note` the count is 2, so a later `7,,x` gives "7" and "0".
    // Shorter rows are not filled up.
    const size_t limit = isFirstLine ? parts.size() : collumnCnt;

    for (size_t index = 0; index < parts.size() && mTemp.size() < limit; ++index) {
        const std::string_view part = parts[index];
        if (part.empty() && isFirstLine) break;
        if (part.starts_with('"')) {
            mTemp.push_back(JoinQuoted(parts, index));
        } else {
            mTemp.emplace_back(part.empty() ? "0" : part == EmptyMark ? "" : part);
        }
    }
    if (isFirstLine) collumnCnt = mTemp.size();
    return &mTemp;
}

}  // namespace nDataTables
