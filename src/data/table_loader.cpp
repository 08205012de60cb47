/*
 * Fills the registry of tables from CSV sheets and hands out one shared copy of it. The first call
 * of any accessor loads everything: each group walks its holder's fields, each field's table reads
 * one or two files, and the rows between the marker lines are parsed and added. A bad row or sheet
 * is logged and turned into a state, so that later sheets are still read. The states fold into a
 * bool per group, and those at the end into a single exception.
 */
#include "data/table_loader.h"

#include <algorithm>

#include "data/csv_reader.h"
#include "data/data_tables.h"
#include "engine/core/content_files.h"
#include "engine/core/log.h"

namespace nDataTables {
namespace {

// Needs at least one cell, as front() of an empty vector is undefined; nextLine sees to that.
bool IsMarker(const Cells& cells) {
    return cells.front() == "@";
}

/// A sheet that cannot be read as a whole. Nothing of it is kept.
class SheetFault : public std::runtime_error {
    using std::runtime_error::runtime_error;
};

/// The lines before the first "@" line are titles and notes, and those after the second are never read.
SheetState ReadSheetFile(const std::string& file, const RowReader& read) {
    try {
        CSVReader reader(engine::content::ReadText(file));
        int line = 0;
        bool inRows = false;
        const auto nextLine = [&]() -> const Cells& {
            const Cells* cells = reader.ReadCSVLine();
            ++line;
            if (!cells)
                throw SheetFault(inRows ? "the sheet ends before its closing @ line" : "the sheet has no @ line");
            if (cells->empty()) throw SheetFault("the first line names no column");
            return *cells;
        };

        // The condition does the reading; the loop ends on the opening marker.
        while (!IsMarker(nextLine())) {
        }
        inRows = true;
        SheetState state = SheetState::Whole;
        // Two markers in a row make a sheet without rows, which still counts as whole.
        for (const Cells* cells = &nextLine(); !IsMarker(*cells); cells = &nextLine()) {
            // Guards the parsing alone. nextLine runs outside this try, so a missing closing
            // marker goes to the outer handler instead of being taken for one bad row.
            try {
                read(*cells, file, line);
            } catch (const std::exception& fault) {
                engine::LogError("<color=red>{0}</color> \nReadLine : {1}\n{2}", file, line, fault.what());
                state = SheetState::RowsDropped;
            }
        }
        return state;
    } catch (const TableLoadException&) {
        throw;
    } catch (const std::exception& fault) {
        // Rows before the fault have already been handed to `read`; TableLoader drops them when it
        // sees Unreadable.
        engine::LogError("<color=red>{0}</color>\n{1}", file, fault.what());
        return SheetState::Unreadable;
    }
}

template <class Holder>
bool LoadGroup(Holder& holder, std::string_view folder) {
    holder = Holder();
    bool isWhole = true;
    engine::ForEachField(holder, [&](std::string_view name, auto& table) {
        // &= evaluates its right side even after a failure, where && would skip the remaining
        // tables.
        isWhole &= TableLoader(table, fmt::format("{}/{}", folder, name));
    });
    return isWhole;
}

}  // namespace

SheetState ReadSheet(const std::string& path, const RowReader& read) {
    bool isFound = false;
    SheetState state = SheetState::Whole;
    // The order matters: Find takes the first match, so a hand-written row wins over a generated
    // one with the same key.
    for (const std::string& file : {"sheets/" + path + ".csv", "sheets/generated/" + path + ".csv"}) {
        if (!engine::content::Exists(file)) continue;
        isFound = true;
        // Keeps the worse state, which relies on SheetState running from best to worst: Whole and
        // RowsDropped give RowsDropped. One unreadable file also costs the table the rows of the
        // other.
        state = std::max(state, ReadSheetFile(file, read));
    }
    if (!isFound) {
        engine::LogError("textAsset is null {}", path);
        return SheetState::Unreadable;
    }
    return state;
}

// clang-format off
bool DataTables::LoadAttendanceData() { return LoadGroup(AttendanceTable, "Attendance"); }
bool DataTables::LoadCharacterData() { return LoadGroup(CharacterTable, "Character"); }
bool DataTables::LoadDrawData() { return LoadGroup(DrawTable, "Draw"); }
bool DataTables::LoadGameOptionData() { return LoadGroup(GameOptionTable, "GameOption"); }
bool DataTables::LoadGDPRData() { return LoadGroup(GDPRTable, "GDPR"); }
bool DataTables::LoadInitData() { return LoadGroup(InitTable, "Init"); }
bool DataTables::LoadItemData() { return LoadGroup(ItemTable, "Item"); }
bool DataTables::LoadNPCData() { return LoadGroup(NPCTable, "NPC"); }
bool DataTables::LoadPlayerData() { return LoadGroup(PlayerTable, "Player"); }
bool DataTables::LoadPushData() { return LoadGroup(PushTable, "Push"); }
bool DataTables::LoadPVPData() { return LoadGroup(PVPTable, "PVP"); }
bool DataTables::LoadQuestData() { return LoadGroup(QuestTable, "Quest"); }
bool DataTables::LoadRewardData() { return LoadGroup(RewardTable, "Reward"); }
bool DataTables::LoadScenarioData() { return LoadGroup(ScenarioTable, "Scenario"); }
bool DataTables::LoadShopData() { return LoadGroup(ShopTable, "Shop"); }
bool DataTables::LoadTutorialData() { return LoadGroup(TutorialTable, "Tutorial"); }
bool DataTables::LoadWeaponData() { return LoadGroup(WeaponTable, "Weapon"); }
bool DataTables::LoadZombieData() { return LoadGroup(ZombieTable, "Zombie"); }
// clang-format on

void LoadDataTables(DataTables& tables) {
    // In the order of the registry's fields; a failed group does not stop the next.
    const bool groups[] = {tables.LoadAttendanceData(), tables.LoadCharacterData(), tables.LoadDrawData(),
                           tables.LoadGameOptionData(), tables.LoadGDPRData(),      tables.LoadInitData(),
                           tables.LoadItemData(),       tables.LoadNPCData(),       tables.LoadPlayerData(),
                           tables.LoadPushData(),       tables.LoadPVPData(),       tables.LoadQuestData(),
                           tables.LoadRewardData(),     tables.LoadScenarioData(),  tables.LoadShopData(),
                           tables.LoadTutorialData(),   tables.LoadWeaponData(),    tables.LoadZombieData()};
    if (!std::ranges::all_of(groups, std::identity()))
        throw TableLoadException("the game's tables could not be loaded");
}

namespace {

/// Until they load, every use tries again.
DataTables& LoadedTables() {
    // A throw from the initialiser leaves the static unset, so the next call loads again. Nothing
    // that runs during loading may call an accessor, since entering this initialisation again on
    // the same thread is undefined.
    static DataTables tables = [] {
        DataTables loaded;
        LoadDataTables(loaded);
        return loaded;
    }();
    return tables;
}

}  // namespace

// Throws TableLoadException when the first load fails, as do the accessors below.
const DataTables& DataTables::instance() {
    return LoadedTables();
}

// clang-format off
const cAttendanceTable& AttendanceTable() { return LoadedTables().AttendanceTable; }
const cCharacterTable& CharacterTable() { return LoadedTables().CharacterTable; }
const cDrawTable& DrawTable() { return LoadedTables().DrawTable; }
const cGameOptionTable& GameOptionTable() { return LoadedTables().GameOptionTable; }
const cGDPRTable& GDPRTable() { return LoadedTables().GDPRTable; }
const cInitTable& InitTable() { return LoadedTables().InitTable; }
const cItemTable& ItemTable() { return LoadedTables().ItemTable; }
const cNPCTable& NPCTable() { return LoadedTables().NPCTable; }
const cPlayerTable& PlayerTable() { return LoadedTables().PlayerTable; }
const cPushTable& PushTable() { return LoadedTables().PushTable; }
const cPVPTable& PVPTable() { return LoadedTables().PVPTable; }
const cQuestTable& QuestTable() { return LoadedTables().QuestTable; }
const cRewardTable& RewardTable() { return LoadedTables().RewardTable; }
const cScenarioTable& ScenarioTable() { return LoadedTables().ScenarioTable; }
const cShopTable& ShopTable() { return LoadedTables().ShopTable; }
const cTutorialTable& TutorialTable() { return LoadedTables().TutorialTable; }
const cWeaponTable& WeaponTable() { return LoadedTables().WeaponTable; }
const cZombieTable& ZombieTable() { return LoadedTables().ZombieTable; }
// clang-format on

void SetFirstStageTutorialToDragGuide() {
    constexpr int FirstStage = 1;
    // Changes the shared tables themselves, so later readers see the new step. With UseRunSpeech
    // off, the step's CharacterName and SpeechCsv no longer count as references.
    cInGameTutorialStepList* step = LoadedTables().TutorialTable.InGameTutorialStepList.FindToChange(FirstStage);
    if (!step) return;
    step->UseRunSpeech = false;
    step->DirectingTime = 0;
    step->TutorialActionType = eTutorialActionType::TAT_ST1_DragGuide;
    step->CharacterImgPositionType = eCharacterImgPositionType::CIPT_Right;
    step->UseInGameUi = true;
}

}  // namespace nDataTables
