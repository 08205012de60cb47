#pragma once

#include <string>
#include <tuple>
#include <vector>

#include "engine/core/reflect.h"

namespace nDataTables {

ENUM_DECLARATION(eItemType)
ENUM_DECLARATION(eWeaponGroupType)
ENUM_DECLARATION(eWeaponRarityType)
ENUM_DECLARATION(eWeaponType)
ENUM_DECLARATION(eZombiePartType)

struct cItem;
struct cStage_Clear;
struct cStage_ZombieScenario;
struct cWeapon_Group;
struct cWeapon_PartsHitDmg;
struct cWeapon_Rarity;
struct cWeapon_Sound;

/// A weapon: its looks, pieces and handling.
struct cWeapon_Attribute {
    eWeaponType WeaponType{};
    eWeaponGroupType WeaponGroupType{};
    eWeaponRarityType WeaponRarityType{};
    int WeaponName = 0;  ///< Key in "name".
    std::string WeaponSimpleImg;
    std::string WeaponPrefab;  ///< The number of its battle model.
    std::string WeaponUIPrefab;
    eItemType PieceItemType{};
    int NeedPieceItemTypeValue = 0;  ///< Pieces it takes to build it.
    int OderID = 0;
    int PartsHitDmgRateGroup = 0;
    float DefaultAim = 0;
    float MaxAim = 0;
    float RecoverAim = 0;
    float Recoil = 0;  ///< Camera shake per shot.
    float Recoil_PVP = 0;
    int BeadCount = 0;  ///< Pellets per shot.
    FIELDS(WeaponType, WeaponGroupType, WeaponRarityType, WeaponName, WeaponSimpleImg, WeaponPrefab, WeaponUIPrefab,
           PieceItemType, NeedPieceItemTypeValue, OderID, PartsHitDmgRateGroup, DefaultAim, MaxAim, RecoverAim, Recoil,
           Recoil_PVP, BeadCount)

    auto Key() const { return std::tie(WeaponType); }
    static auto References();
};

/// A grade's level cap, and what leaving it costs (nothing at the top grade).
struct cWeapon_Grade {
    eWeaponRarityType WeaponRarityType{};
    int Grade = 0;
    int PieceItemTypeValue = 0;
    int MoneyValue = 0;
    int LimitLv = 0;
    FIELDS(WeaponRarityType, Grade, PieceItemTypeValue, MoneyValue, LimitLv)

    auto Key() const { return std::tie(WeaponRarityType, Grade); }
};

/// A weapon group. The ExpMode columns set up its trial battle.
struct cWeapon_Group {
    eWeaponGroupType WeaponGroupType{};
    eItemType LvupItemType{};
    std::string AimPrefabName;
    std::string BulletIconImg;
    int WeaponGroupTypeName = 0;
    std::string ExpModeScene;
    std::string ExpModePatternIDX;
    int ExpModeClearIDX = 0;
    float ExpModeZombieATKRate = 0;
    float ExpModeZombieHPRate = 0;
    int ExpModeCharacterGrade = 0;
    int ExpModeCharaterLv = 0;
    int ExpModeWeaponGrade = 0;
    int ExpModeWeaponLv = 0;
    FIELDS(WeaponGroupType, LvupItemType, AimPrefabName, BulletIconImg, WeaponGroupTypeName, ExpModeScene,
           ExpModePatternIDX, ExpModeClearIDX, ExpModeZombieATKRate, ExpModeZombieHPRate, ExpModeCharacterGrade,
           ExpModeCharaterLv, ExpModeWeaponGrade, ExpModeWeaponLv)

    auto Key() const { return std::tie(WeaponGroupType); }
    static auto References();
};

/// What leaving a level costs (nothing at the top level).
struct cWeapon_Lv {
    eWeaponRarityType WeaponRarityType{};
    int Lv = 0;
    int LvupItemTypeValue = 0;
    int MoneyValue = 0;
    int MoneyValue_MNG = 0;
    int MoneyValue_AT = 0;
    FIELDS(WeaponRarityType, Lv, LvupItemTypeValue, MoneyValue, MoneyValue_MNG, MoneyValue_AT)

    auto Key() const { return std::tie(WeaponRarityType, Lv); }
};

/// A weapon's damage factor on one body part.
struct cWeapon_PartsHitDmg {
    int PartsHitDmgRateGroup = 0;
    eZombiePartType ZombiePartType{};
    float DmgRate = 0;
    FIELDS(PartsHitDmgRateGroup, ZombiePartType, DmgRate)

    auto Key() const { return std::tie(PartsHitDmgRateGroup, ZombiePartType); }
};

/// The name, badge and colours of a rarity.
struct cWeapon_Rarity {
    eWeaponRarityType WeaponRarityType{};
    int WeaponRarityName = 0;
    std::string WeaponRarityNameImg;
    std::string WeaponRarityBackGoundColor;
    std::string WeaponRarityGaugeColor;
    FIELDS(WeaponRarityType, WeaponRarityName, WeaponRarityNameImg, WeaponRarityBackGoundColor, WeaponRarityGaugeColor)

    auto Key() const { return std::tie(WeaponRarityType); }
};

/// A weapon's sounds.
struct cWeapon_Sound {
    eWeaponType WeaponType{};
    std::string Sound_Fire;
    std::string Sound_Pump;
    std::string Sound_Reload;
    float Cycle_Reload = 0;  ///< Seconds between repeats of the reload sound.
    std::string Sound_Ready;
    FIELDS(WeaponType, Sound_Fire, Sound_Pump, Sound_Reload, Cycle_Reload, Sound_Ready)

    auto Key() const { return std::tie(WeaponType); }
};

/// The attack and power that a grade adds, and a main weapon's critical chance.
struct cWeapon_Stats_Grade {
    eWeaponType WeaponType{};
    int Grade = 0;
    float CriChance = 0;  ///< A fraction.
    int Atk_PVE = 0;
    int Atk_PVP = 0;
    float FR = 0;
    int ClipSize = 0;
    float IncreaseAim = 0;
    float Reload = 0;
    float CriDmg = 0;
    int Power_PVE = 0;
    int Power_PVP = 0;
    FIELDS(WeaponType, Grade, CriChance, Atk_PVE, Atk_PVP, FR, ClipSize, IncreaseAim, Reload, CriDmg, Power_PVE,
           Power_PVP)

    auto Key() const { return std::tie(WeaponType, Grade); }
};

/// A weapon's battle figures at one level.
struct cWeapon_Stats_Lv {
    eWeaponType WeaponType{};
    int Level = 0;
    float CriChance = 0;  ///< A fraction, used by defense weapons only.
    int Atk_PVE = 0;
    int Atk_PVP = 0;
    float FR = 0;  ///< Speed factor of the firing clip.
    int ClipSize = 0;
    float IncreaseAim = 0;
    float Reload = 0;  ///< Seconds.
    float CriDmg = 0;  ///< A multiplier, such as 1.5.
    int Power_PVE = 0;
    int Power_PVP = 0;
    FIELDS(WeaponType, Level, CriChance, Atk_PVE, Atk_PVP, FR, ClipSize, IncreaseAim, Reload, CriDmg, Power_PVE,
           Power_PVP)

    auto Key() const { return std::tie(WeaponType, Level); }
};

/// The figures that the weapon screens show.
struct cWeapon_Stats_Lv_Display {
    eWeaponType WeaponType{};
    int Level = 0;
    float Atk_PVE = 0;
    float Atk_PVP = 0;
    float FR = 0;  ///< Rounds a minute.
    float ClipSize = 0;
    float IncreaseAim = 0;
    float Reload = 0;
    float CriDmg = 0;  ///< Percent.
    FIELDS(WeaponType, Level, Atk_PVE, Atk_PVP, FR, ClipSize, IncreaseAim, Reload, CriDmg)

    auto Key() const { return std::tie(WeaponType, Level); }
};

}  // namespace nDataTables
