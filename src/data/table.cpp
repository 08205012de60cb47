/*
 * Keeps where each row came from, as a file index and a line, and words the error for a missing
 * key.
 */
#include "data/table.h"

#include <fmt/format.h>

#include <stdexcept>

namespace nDataTables {

void TableBase::AddSource(const std::string& file, int line) {
    // Comparing with the last name is enough, as rows arrive file by file.
    if (Files.empty() || Files.back() != file) Files.push_back(file);
    Places.push_back({Files.size() - 1, line});
}

RowSource TableBase::SourceAt(std::size_t index) const {
    const Place& place = Places.at(index);
    return {Files[place.File], place.Line};
}

void TableBase::ThrowMissingRow(const std::vector<std::string>& key) const {
    throw std::out_of_range(fmt::format("{} has no row for {}", SheetName, fmt::join(key, ", ")));
}

}  // namespace nDataTables
