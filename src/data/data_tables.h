#pragma once

#include "data/table_references.h"
#include "data/tables/attendance.h"
#include "data/tables/character.h"
#include "data/tables/draw.h"
#include "data/tables/game_option.h"
#include "data/tables/gdpr.h"
#include "data/tables/init.h"
#include "data/tables/item.h"
#include "data/tables/npc.h"
#include "data/tables/player.h"
#include "data/tables/push.h"
#include "data/tables/pvp.h"
#include "data/tables/quest.h"
#include "data/tables/reward.h"
#include "data/tables/scenario.h"
#include "data/tables/shop.h"
#include "data/tables/tutorial.h"
#include "data/tables/weapon.h"
#include "data/tables/zombie.h"

namespace nDataTables {

/// All static game data: 96 tables in 18 groups. The table `WeaponTable.Weapon_Lv` holds the rows of the sheet
/// "Weapon/Weapon_Lv". Rows never move or change once loaded, so pointers to them stay good for the whole run.
///
/// The whole registry is for what loads or checks every group. The game reaches one group through its own header:
/// `WeaponTable()` of "data/tables/weapon.h" is `DataTables::instance().WeaponTable`.
struct DataTables {
    cAttendanceTable AttendanceTable;
    cCharacterTable CharacterTable;
    cDrawTable DrawTable;
    cGameOptionTable GameOptionTable;
    cGDPRTable GDPRTable;
    cInitTable InitTable;
    cItemTable ItemTable;
    cNPCTable NPCTable;
    cPlayerTable PlayerTable;
    cPushTable PushTable;
    cPVPTable PVPTable;
    cQuestTable QuestTable;
    cRewardTable RewardTable;
    cScenarioTable ScenarioTable;
    cShopTable ShopTable;
    cTutorialTable TutorialTable;
    cWeaponTable WeaponTable;
    cZombieTable ZombieTable;
    FIELDS(AttendanceTable, CharacterTable, DrawTable, GameOptionTable, GDPRTable, InitTable, ItemTable, NPCTable,
           PlayerTable, PushTable, PVPTable, QuestTable, RewardTable, ScenarioTable, ShopTable, TutorialTable,
           WeaponTable, ZombieTable)

    /// The game's tables, read from their sheets on first use. Throws TableLoadException if any row was bad.
    static const DataTables& instance();

    // ---- Reading the sheets. Each makes its group afresh from the sheets of its folder, such as "Weapon/Weapon_Lv",
    // table by table; false, with the faults logged, when a row was dropped or a sheet could not be read.

    bool LoadAttendanceData();
    bool LoadCharacterData();
    bool LoadDrawData();
    bool LoadGameOptionData();
    bool LoadGDPRData();
    bool LoadInitData();
    bool LoadItemData();
    bool LoadNPCData();
    bool LoadPlayerData();
    bool LoadPushData();
    bool LoadPVPData();
    bool LoadQuestData();
    bool LoadRewardData();
    bool LoadScenarioData();
    bool LoadShopData();
    bool LoadTutorialData();
    bool LoadWeaponData();
    bool LoadZombieData();
};

}  // namespace nDataTables
