#pragma once

#include <string>
#include <tuple>
#include <vector>

#include "data/span.h"
#include "engine/core/reflect.h"

namespace nDataTables {

ENUM_DECLARATION(RESPAWN_MAKE_TYPE)
ENUM_DECLARATION(ZOMBIE_TYPE)
ENUM_DECLARATION(eBattleModeTierType)
ENUM_DECLARATION(eBotDifficultyType)
ENUM_DECLARATION(eCharacterType)
ENUM_DECLARATION(eLanguageType)
ENUM_DECLARATION(eMatchingServerType)
ENUM_DECLARATION(ePvpLobbyType)
ENUM_DECLARATION(eWeaponGroupType)
ENUM_DECLARATION(eWeaponType)

struct cCharacter_Stats;
struct cNationalFlag;
struct cPvpMapList;
struct cWeapon_Attribute;
struct cWeapon_Stats_Grade;
struct cWeapon_Stats_Lv;
struct cWinningStreakRepeat;
struct cWinningStreakReward;
struct cZombie_Attribute;

/// What a win pays in a tier.
struct cBasicReward {
    eBattleModeTierType BattleModeTierType{};
    int MoneyReward = 0;
    int PvpCoinReward = 0;
    int PvpCoinAdsReward = 0;
    FIELDS(BattleModeTierType, MoneyReward, PvpCoinReward, PvpCoinAdsReward)

    auto Key() const { return std::tie(BattleModeTierType); }
};

/// A name and country that a bot can appear under.
struct cBot_Display {
    int index = 0;
    std::string BotNickname;
    std::string NationalFlagImage;  ///< A country code of NationalFlag.
    FIELDS(index, BotNickname, NationalFlagImage)

    auto Key() const { return std::tie(index); }
    static auto References();
};

/// How quickly a bot aims.
struct cBotAimMoveSppeed {
    eBotDifficultyType BotDifficultyType{};
    float AIM_MOVE = 0;
    float WaitTime = 0;  ///< Seconds before it opens fire.
    FIELDS(BotDifficultyType, AIM_MOVE, WaitTime)

    auto Key() const { return std::tie(BotDifficultyType); }
};

/// A bot's loadout, in order of power. The slots are rifle, shotgun and machine gun.
struct cBotDataList {
    int BotIdx = 0;
    int BotTotalPower = 0;
    eWeaponGroupType MainWeaponGroupType{};
    eWeaponType WeaponSlot1{};
    eWeaponType WeaponSlot2{};
    eWeaponType WeaponSlot3{};
    int WeaponSlot1Lv = 0;
    int WeaponSlot2Lv = 0;
    int WeaponSlot3Lv = 0;
    int WeaponSlot1Grade = 0;
    int WeaponSlot2Grade = 0;
    int WeaponSlot3Grade = 0;
    eCharacterType CharacterType{};
    int ChracterLv = 0;
    int ChracterGrade = 0;
    int Grenade_Item = 0;
    int HealKit_Item = 0;
    float AR_Atk_Per = 0;
    float SG_Atk_Per = 0;
    float MG_Atk_Per = 0;
    FIELDS(BotIdx, BotTotalPower, MainWeaponGroupType, WeaponSlot1, WeaponSlot2, WeaponSlot3, WeaponSlot1Lv,
           WeaponSlot2Lv, WeaponSlot3Lv, WeaponSlot1Grade, WeaponSlot2Grade, WeaponSlot3Grade, CharacterType,
           ChracterLv, ChracterGrade, Grenade_Item, HealKit_Item, AR_Atk_Per, SG_Atk_Per, MG_Atk_Per)

    auto Key() const { return std::tie(BotIdx); }
    static auto References();
};

/// The bot that a win streak earns.
struct cBotPowerRange {
    eBotDifficultyType BotDifficultyType{};
    int UserWinningStreakMinValue = 0;
    int UserWinningStreakMaxValue = 0;
    float BotPowerRangeMinPer = 0;  ///< Percent of the player's power.
    float BotPowerRangeMaxPer = 0;
    FIELDS(BotDifficultyType, UserWinningStreakMinValue, UserWinningStreakMaxValue, BotPowerRangeMinPer,
           BotPowerRangeMaxPer)

    Span Range() const { return {UserWinningStreakMinValue, UserWinningStreakMaxValue}; }
};

/// A bot's trophies, as offsets from the player's.
struct cBotTrophyDatas {
    eBotDifficultyType BotDifficultyType{};
    int TrophyRangeMinValue = 0;
    int TrophyRangeMaxValue = 0;
    FIELDS(BotDifficultyType, TrophyRangeMinValue, TrophyRangeMaxValue)

    auto Key() const { return std::tie(BotDifficultyType); }
};

/// How a bot fights one kind of zombie. The six aim chances are percentages.
struct cBotZombieDifficulty {
    eBotDifficultyType BotDifficultyType{};
    ZOMBIE_TYPE ZOMBIETYPE{};
    float AttackTransitionTime = 0;  ///< Seconds of firing before it tries a skill or grenade.
    int ZombieAttackPriority = 0;    ///< Lowest first.
    float ZPT_Head = 0;
    float ZPT_Body = 0;
    float ZPT_L_Hand = 0;
    float ZPT_R_Hand = 0;
    float ZPT_L_Leg = 0;
    float ZPT_R_Leg = 0;
    FIELDS(BotDifficultyType, ZOMBIETYPE, AttackTransitionTime, ZombieAttackPriority, ZPT_Head, ZPT_Body, ZPT_L_Hand,
           ZPT_R_Hand, ZPT_L_Leg, ZPT_R_Leg)

    auto Key() const { return std::tie(BotDifficultyType, ZOMBIETYPE); }
};

/// The loser's trophy correction, by the gap between the two sides.
struct cLoseRangeTrophy {
    int LoseRangeMinValue = 0;
    int LoseRangeMaxValue = 0;
    int TrophyPlus = 0;   ///< Added for the side that had fewer.
    int TrophyMinus = 0;  ///< Added for the side that had more.
    FIELDS(LoseRangeMinValue, LoseRangeMaxValue, TrophyPlus, TrophyMinus)

    Span Range() const { return {LoseRangeMinValue, LoseRangeMaxValue}; }
};

/// A country's flag. The code "KALDORANT" is the fallback.
struct cNationalFlag {
    std::string CountryCode;
    std::string NationalFlagImage;
    FIELDS(CountryCode, NationalFlagImage)

    auto Key() const { return std::tie(CountryCode); }
};

/// A spawn row of an arena.
struct cPatternGroup {
    int PvpPatternGroup = 0;
    int PvpScenarioOder = 0;
    int ZombieIDX = 0;
    int ZombieSpawnTotalKillCount = 0;  ///< Both sides' kills together.
    RESPAWN_MAKE_TYPE RespawnActionType{};
    int AZombieStartPointIDX = 0;
    int BZombieStartPointIDX = 0;
    float RespawnDelayTime = 0;
    int APingPongPointIDX = 0;
    int APingPongPointNextIDX = 0;
    int BPingPongPointIDX = 0;
    int BPingPongPointNextIDX = 0;
    bool IsPingPong = false;  ///< Crosses to the other side when killed.
    float KillPoint = 0;
    float HeadShotKillPoint = 0;
    int WarningAlarm = 0;
    FIELDS(PvpPatternGroup, PvpScenarioOder, ZombieIDX, ZombieSpawnTotalKillCount, RespawnActionType,
           AZombieStartPointIDX, BZombieStartPointIDX, RespawnDelayTime, APingPongPointIDX, APingPongPointNextIDX,
           BPingPongPointIDX, BPingPongPointNextIDX, IsPingPong, KillPoint, HeadShotKillPoint, WarningAlarm)

    auto Key() const { return std::tie(PvpPatternGroup, PvpScenarioOder); }
    static auto References();
};

/// What a zombie gains by crossing sides. The rates are added fractions.
struct cPingPongZombieUpgrade {
    int PingPongMaxCount = 0;
    float ZombieATKRate = 0;
    float ZombieHPRate = 0;
    float KillPointAddValue = 0;
    float HeadShotKillPointAddValue = 0;
    FIELDS(PingPongMaxCount, ZombieATKRate, ZombieHPRate, KillPointAddValue, HeadShotKillPointAddValue)

    auto Key() const { return std::tie(PingPongMaxCount); }
};

/// Grenade damage by the number of upgrades bought.
struct cPvpGrenadeDmg {
    int WeaponLvTotal = 0;
    int GrenadeDmg = 0;
    FIELDS(WeaponLvTotal, GrenadeDmg)

    auto Key() const { return std::tie(WeaponLvTotal); }
};

/// A band of trophies whose players meet each other.
struct cPvpLobby {
    ePvpLobbyType PvpLobbyType{};
    int LobbyMinTrophy = 0;
    int LobbyMaxTrophy = 0;
    float BotMatchingTimeSec = 0;  ///< How long to search before a bot steps in.
    int PvpMapGroupIDX = 0;
    int BotTotalPowerMin = 0;
    int BotTotalPowerMAX = 0;
    FIELDS(PvpLobbyType, LobbyMinTrophy, LobbyMaxTrophy, BotMatchingTimeSec, PvpMapGroupIDX, BotTotalPowerMin,
           BotTotalPowerMAX)

    Span Range() const { return {LobbyMinTrophy, LobbyMaxTrophy}; }
    static auto References();
};

/// An arena in a lobby's rotation.
struct cPvpMapList {
    int PvpMapIDX = 0;
    int PvpMapGroupIDX = 0;
    std::string Scene;
    int PvpPatternGroup = 0;
    float Mapchance = 0;  ///< Weight within the group.
    FIELDS(PvpMapIDX, PvpMapGroupIDX, Scene, PvpPatternGroup, Mapchance)

    auto Key() const { return std::tie(PvpMapIDX, PvpMapGroupIDX); }
    static auto References();
};

/// Factors on the arena's zombies in a tier.
struct cPvpTierZombieCorrectionValue {
    eBattleModeTierType BattleModeTierType{};
    float ZombieATKRate = 0;
    float ZombieHPRate = 0;
    FIELDS(BattleModeTierType, ZombieATKRate, ZombieHPRate)

    auto Key() const { return std::tie(BattleModeTierType); }
};

/// A language that a matchmaking region serves.
struct cSeverDatas {
    eMatchingServerType MatchingServerType{};
    eLanguageType UsableLanguage{};
    FIELDS(MatchingServerType, UsableLanguage)

    auto Key() const { return std::tie(MatchingServerType, UsableLanguage); }
};

/// A tier and its trophies.
struct cTierDatas {
    eBattleModeTierType BattleModeTierType{};
    int TierName = 0;
    std::string IconName;
    int MinTrophy = 0;
    int MaxTrophy = 0;
    FIELDS(BattleModeTierType, TierName, IconName, MinTrophy, MaxTrophy)

    auto Key() const { return std::tie(BattleModeTierType); }
    static auto References();
    Span Range() const { return {MinTrophy, MaxTrophy}; }
};

/// The base trophy change, by the gap between the two sides. Values carry their sign.
struct cTrophyDatas {
    int TrophyMin = 0;
    int TrophyMax = 0;
    int WinTrophyPlus = 0;
    int LoseTrophyMinus = 0;
    FIELDS(TrophyMin, TrophyMax, WinTrophyPlus, LoseTrophyMinus)

    Span Range() const { return {TrophyMin, TrophyMax}; }
};

/// The attack that an upgrade level adds, as a fraction.
struct cWeaponLevelAtkDamage {
    int WeaponLv = 0;
    float AssaultRifleAtkPer = 0;
    float ShotGunAtkPer = 0;
    float MachineGunAtkPer = 0;
    std::string BackGroundColorCode;
    FIELDS(WeaponLv, AssaultRifleAtkPer, ShotGunAtkPer, MachineGunAtkPer, BackGroundColorCode)

    auto Key() const { return std::tie(WeaponLv); }
};

/// The chance of upgrading a group that is ahead of the lowest one.
struct cWeaponUpgradeChance {
    int GradeDifference = 0;
    float UpgradeChance = 0;  ///< Percent.
    FIELDS(GradeDifference, UpgradeChance)

    auto Key() const { return std::tie(GradeDifference); }
};

/// The price of the next upgrade. Row n applies after n upgrades.
struct cWeaponUpgradeValue {
    int WeaponLvTotal = 0;
    int KillPointValue = 0;
    std::string KillGaugeColorCode;
    FIELDS(WeaponLvTotal, KillPointValue, KillGaugeColorCode)

    auto Key() const { return std::tie(WeaponLvTotal); }
};

/// Gold for every n-th win in a row.
struct cWinningStreakRepeat {
    eBattleModeTierType BattleModeTierType{};
    int WinningStreakRepeat = 0;  ///< That n. 0 never pays.
    int GoldReward = 0;
    FIELDS(BattleModeTierType, WinningStreakRepeat, GoldReward)

    auto Key() const { return std::tie(BattleModeTierType); }
};

/// Extra money for a streak. A tier's last row serves longer ones.
struct cWinningStreakReward {
    eBattleModeTierType BattleModeTierType{};
    int WinningStreak = 0;
    int MoneyAddReward = 0;
    FIELDS(BattleModeTierType, WinningStreak, MoneyAddReward)

    auto Key() const { return std::tie(BattleModeTierType, WinningStreak); }
};

/// The winner's trophy correction, by the gap between the two sides.
struct cWinRangeTrophy {
    int WinRangeMinValue = 0;
    int WinRangeMaxValue = 0;
    int TrophyPlus = 0;   ///< Added for the side that had fewer.
    int TrophyMinus = 0;  ///< Added for the side that had more.
    FIELDS(WinRangeMinValue, WinRangeMaxValue, TrophyPlus, TrophyMinus)

    Span Range() const { return {WinRangeMinValue, WinRangeMaxValue}; }
};

}  // namespace nDataTables
