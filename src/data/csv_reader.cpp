#include "data/csv_reader.h"

#include "engine/core/strings.h"

namespace nDataTables {
namespace {

constexpr std::string_view EmptyMark = "№";

std::string WithLineFeeds(std::string_view line) {
    std::string text(line);
    for (size_t at = text.find('\\'); at != std::string::npos; at = text.find('\\', at + 1)) {
        if (text[at + 1] == 'n' || text[at + 1] == 'N') text.replace(at, 2, "\n");
    }
    return text;
}

/// Joins the parts of a quoted cell, leaving `index` on the last of them.
std::string JoinQuoted(const std::vector<std::string_view>& parts, size_t& index) {
    std::string cell(parts[index]);
    while ((cell.size() == 1 || !cell.ends_with('"')) && index + 1 < parts.size())
        cell.append(",").append(parts[++index]);
    std::erase(cell, '"');
    return cell;
}

}  // namespace

std::optional<std::string_view> CSVReader::ReadLine() {
    for (; canRead() && static_cast<unsigned char>(mBuffer[mOffset]) < ' '; ++mOffset) {
        if (mBuffer[mOffset] == '\n' || (mBuffer[mOffset] == '\r' && mBuffer[mOffset + 1] != '\n')) ++Line;
    }
    if (!canRead()) return std::nullopt;
    const size_t start = mOffset;
    mOffset = std::min(mBuffer.find_first_of("\r\n", start), mBuffer.size());
    return std::string_view(mBuffer).substr(start, mOffset - start);
}

std::optional<std::vector<std::string>> CSVReader::ReadCSVLine() {
    const std::optional<std::string_view> line = ReadLine();
    if (!line) return std::nullopt;
    const std::string text = WithLineFeeds(*line);
    const std::vector<std::string_view> parts = engine::Split(text, ',');
    const bool isFirstLine = collumnCnt == 0;
    const size_t limit = isFirstLine ? parts.size() : collumnCnt;

    std::vector<std::string> cells;
    cells.reserve(limit);
    for (size_t index = 0; index < parts.size() && cells.size() < limit; ++index) {
        const std::string_view part = parts[index];
        if (part.empty() && isFirstLine) break;
        if (part.starts_with('"')) {
            cells.push_back(JoinQuoted(parts, index));
        } else {
            cells.emplace_back(part.empty() ? "0" : part == EmptyMark ? "" : part);
        }
    }
    if (isFirstLine) collumnCnt = cells.size();
    return cells;
}

}  // namespace nDataTables
