#pragma once

#include "data/enums/stages.h"
#include "data/enums/weapons.h"

/// What the weapon hand is doing.
ENUM(SHOOTING_STATE, IDLE, SHOOTING, RELOADING, GRENADE, FIRE_BOTTLE)

/// What the last shot hit, for the hit marker.
ENUM(AIM_HIT_CHECK, NO_HIT, NORMAL_HIT, WEAKPOINT_HIT)

/// Whether a bullet stops at the first thing that it hits.
ENUM(THROUGH_SHOT_STATE, NORMAL, THROUGH)

/// The lines that tell of the opponent's actions.
ENUM(PVP_ACTION_TEXT, CHANGE_WEAPON, RELOAD, UPGRADE, SKILL, RECOVERY, GRENADE, DAMAGE)

/// The groups in which a player's state is written to the room.
ENUM(PVP_SEND_DATA_TYPE, USE_WEAPON_TYPE, BULLET_REMAIN, WEAPON_UPGRADE_COUNT, KILL_POINT, MAKE_SCENARIO_ORDER,
     PLAYER_HP)

/// The weapon that a player brings for one group.
struct CarriedWeapon {
    eWeaponType WeaponType = eWeaponType::WT_None;
    int Level = 0;
    int Grade = 0;

    explicit operator bool() const { return WeaponType != eWeaponType::WT_None; }
};

/// One firing position of the player's path.
struct PLAYER_MOVE_DATA {
    int Move_Order = 0;
    int Move_Point_Index = 0;

    // Arriving here

    bool Moving_Angle_Change = false;  ///< Turns to the point's direction on the way.
    bool Angle_Change = false;         ///< Turns to it on arrival.
    float Angle_Speed = 0;
    float Control_Block_Time = 0;  ///< Seconds without aim or fire after arrival.

    // Leaving

    MOVE_CONDITION_TYPE Move_Condition_Type = MOVE_CONDITION_TYPE::DO_NOT_MOVE;
    float Move_Condition_1_Value = 0;  ///< Seconds, or kills since the battle began.
    float Move_Condition_2_Value = 0;  ///< The zombie index whose kills count.
    float Move_Delay_Time = 0;
    float Move_Speed = 0;
};
