#pragma once

#include <string>
#include <tuple>
#include <vector>

#include "engine/core/reflect.h"

namespace nDataTables {

ENUM_DECLARATION(ZOMBIE_TYPE)
ENUM_DECLARATION(eZombiePartType)

struct cZombieType_Display;
struct cZombie_PartsBehitDmg;

/// A zombie before the stage's factors. Rows 1 to 3 are the bosses.
struct cZombie_Attribute {
    int ZombieIDX = 0;
    ZOMBIE_TYPE ZOMBIETYPE{};
    std::string PrefabName;
    int ZombieNameStringKey = 0;
    int ZombieExplainStringKey = 0;
    int PartsBehitDmgRateGroup = 0;
    int Atk = 0;
    int Hp = 0;
    float MoveSpd = 0;
    float BehitAniaccumHP = 0;  ///< Share of its hit points that makes it flinch.
    float AtkRange = 0;
    float AtkDelayTime = 0;
    float AtkFeedbackDelayTime = 0;  ///< Seconds from wind-up to damage.
    float AtkObjHpRate = 0;          ///< Hit points of what it throws, as a share of its own.
    float AtkObjMoveSpd = 0;
    float BombArea = 0;
    float BombDmgRate = 0;        ///< Blast damage to the player, times Atk.
    float ZombieBombDmgRate = 0;  ///< Blast damage to zombies, times its hit points.
    float SuicideReadyTime = 0;
    int BombSmokeEffect = 0;
    float RunDistance = 0;
    float RunSpd = 0;
    float JumpSpd = 0;
    float DropSpd = 0;
    std::string PlayerBehitEffect;
    int MoveAni = 0;  ///< 0 picks one at random.
    float MoveAniSpd = 0;
    int AttackAni = 0;
    int DeadAni = 0;
    int HeadShotDeadAni = 0;
    int AtkObjPrefab = 0;
    FIELDS(ZombieIDX, ZOMBIETYPE, PrefabName, ZombieNameStringKey, ZombieExplainStringKey, PartsBehitDmgRateGroup, Atk,
           Hp, MoveSpd, BehitAniaccumHP, AtkRange, AtkDelayTime, AtkFeedbackDelayTime, AtkObjHpRate, AtkObjMoveSpd,
           BombArea, BombDmgRate, ZombieBombDmgRate, SuicideReadyTime, BombSmokeEffect, RunDistance, RunSpd, JumpSpd,
           DropSpd, PlayerBehitEffect, MoveAni, MoveAniSpd, AttackAni, DeadAni, HeadShotDeadAni, AtkObjPrefab)

    auto Key() const { return std::tie(ZombieIDX); }
    static auto References();
};

/// A member of a group that defense waves pick from.
struct cZombie_Group_Index {
    int ZombieGroupIDX = 0;
    int ZombieIDX = 0;
    FIELDS(ZombieGroupIDX, ZombieIDX)

    auto Key() const { return std::tie(ZombieGroupIDX); }
    static auto References();
};

/// How a zombie takes hits on one body part.
struct cZombie_PartsBehitDmg {
    int PartsBehitDmgRateGroup = 0;
    eZombiePartType ZombiePartType{};
    bool IsWeakPoint = false;
    float DmgRate = 0;  ///< Added: 0 is normal, 0.5 half as much again.
    FIELDS(PartsBehitDmgRateGroup, ZombiePartType, IsWeakPoint, DmgRate)

    auto Key() const { return std::tie(PartsBehitDmgRateGroup, ZombiePartType); }
};

/// The name of a zombie kind, as a key in "name".
struct cZombieType_Display {
    ZOMBIE_TYPE ZOMBIETYPE{};
    int ZombieNameStringKey = 0;
    FIELDS(ZOMBIETYPE, ZombieNameStringKey)

    auto Key() const { return std::tie(ZOMBIETYPE); }
    static auto References();
};

}  // namespace nDataTables
