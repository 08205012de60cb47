/*
 * Gathers the arena mode's tables into one struct, handed out by const reference. Rows link by
 * value: a lobby's PvpMapGroupIDX matches arenas in PvpMapList, whose PvpPatternGroup matches
 * spawn rows in PatternGroup.
 */
#pragma once

#include "data/table.h"
#include "data/tables/pvp_rows.h"

namespace nDataTables {

struct cPVPTable {
    Table<cBasicReward> BasicReward;
    Table<cBot_Display> Bot_Display;
    Table<cBotAimMoveSppeed> BotAimMoveSppeed;
    Table<cBotDataList> BotDataList;
    // Rows here have a Range() and no Key(), as in LoseRangeTrophy, PvpLobby, TrophyDatas and
    // WinRangeTrophy.
    Table<cBotPowerRange> BotPowerRange;
    Table<cBotTrophyDatas> BotTrophyDatas;
    Table<cBotZombieDifficulty> BotZombieDifficulty;
    Table<cLoseRangeTrophy> LoseRangeTrophy;
    Table<cNationalFlag> NationalFlag;
    Table<cPatternGroup> PatternGroup;
    Table<cPingPongZombieUpgrade> PingPongZombieUpgrade;
    Table<cPvpGrenadeDmg> PvpGrenadeDmg;
    Table<cPvpLobby> PvpLobby;
    Table<cPvpMapList> PvpMapList;
    Table<cPvpTierZombieCorrectionValue> PvpTierZombieCorrectionValue;
    Table<cSeverDatas> SeverDatas;
    // Rows carry both a Key() on the tier and a Range() over its trophies.
    Table<cTierDatas> TierDatas;
    Table<cTrophyDatas> TrophyDatas;
    Table<cWeaponLevelAtkDamage> WeaponLevelAtkDamage;
    Table<cWeaponUpgradeChance> WeaponUpgradeChance;
    Table<cWeaponUpgradeValue> WeaponUpgradeValue;
    // Keyed by tier alone, whereas WinningStreakReward is keyed by tier and streak length
    // together.
    Table<cWinningStreakRepeat> WinningStreakRepeat;
    Table<cWinningStreakReward> WinningStreakReward;
    Table<cWinRangeTrophy> WinRangeTrophy;
    FIELDS(BasicReward, Bot_Display, BotAimMoveSppeed, BotDataList, BotPowerRange, BotTrophyDatas, BotZombieDifficulty,
           LoseRangeTrophy, NationalFlag, PatternGroup, PingPongZombieUpgrade, PvpGrenadeDmg, PvpLobby, PvpMapList,
           PvpTierZombieCorrectionValue, SeverDatas, TierDatas, TrophyDatas, WeaponLevelAtkDamage, WeaponUpgradeChance,
           WeaponUpgradeValue, WinningStreakRepeat, WinningStreakReward, WinRangeTrophy)
};

/// The PVP group of the game's tables, read from its sheets with the others on first use.
const cPVPTable& PVPTable();

}  // namespace nDataTables
