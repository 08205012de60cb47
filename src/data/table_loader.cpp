#include "data/table_loader.h"

#include "data/csv_reader.h"
#include "data/data_tables.h"
#include "engine/core/content_files.h"
#include "engine/core/log.h"

namespace nDataTables {
namespace {

bool IsMarker(const Cells& cells) {
    return !cells.empty() && cells.front() == "@";
}

bool ReadSheetFile(const std::string& file, const RowReader& read) {
    CSVReader reader(engine::content::ReadText(file));
    const auto complain = [&](std::string_view problem) {
        engine::LogError("{}:{}: {}", file, reader.LineNumber(), problem);
        return false;
    };
    bool isWhole = true;
    bool inRows = false;
    while (const std::optional<Cells> cells = reader.ReadCSVLine()) {
        if (cells->empty()) return complain("the first line names no column");
        if (IsMarker(*cells)) {
            if (std::exchange(inRows, true)) return isWhole;
        } else if (inRows) {
            try {
                read(*cells, file, reader.LineNumber());
            } catch (const std::invalid_argument& fault) {
                isWhole = complain(fault.what());
            }
        }
    }
    return complain("the sheet ends before its closing @ line");
}

}  // namespace

bool ReadSheet(const std::string& path, const RowReader& read) {
    bool isFound = false;
    bool isWhole = true;
    for (const std::string& file : {"sheets/" + path + ".csv", "sheets/generated/" + path + ".csv"}) {
        if (!engine::content::Exists(file)) continue;
        isFound = true;
        isWhole &= ReadSheetFile(file, read);
    }
    if (!isFound) engine::LogError("textAsset is null {}", path);
    return isFound && isWhole;
}

void LoadDataTables(DataTables& tables) {
    constexpr std::string_view GroupSuffix = "Table";
    bool isWhole = true;
    engine::ForEachField(tables, [&](std::string_view holder, auto& group) {
        const std::string folder(holder.substr(0, holder.size() - GroupSuffix.size()));
        engine::ForEachField(group, [&](std::string_view name, auto& table) {
            isWhole &= TableLoader(table, folder + "/" + std::string(name));
        });
    });
    if (!isWhole) throw TableLoadException("the game's tables could not be loaded");
}

const DataTables& DataTables::instance() {
    static DataTables tables = [] {
        DataTables loaded;
        LoadDataTables(loaded);
        return loaded;
    }();
    return tables;
}

}  // namespace nDataTables
