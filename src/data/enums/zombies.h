#pragma once

// Zombies: their kinds and body parts, and how a stage sends them in. Sheets and saved games spell members by name, so
// no member is ever renamed, not even a misspelt one.

#include "engine/core/reflect.h"

namespace nDataTables {

// Declared before the members, as headers that only hold these values declare them (see ENUM_DECLARATION).
ENUM_DECLARATION(ZOMBIE_TYPE)
ENUM_DECLARATION(ZOMBIE_RESPAWN_CONDITION_TYPE)
ENUM_DECLARATION(RESPAWN_MAKE_TYPE)
ENUM_DECLARATION(ZOMBIE_ATK_TARGET)
ENUM_DECLARATION(eZombiePartType)

// clang-format off

ENUM(ZOMBIE_TYPE, None, WALKER, CRAWLER, THROWER, ANIMAL, BAT, BOMBER, SUICIDER, RUNNER, JUMPER, FALLER, BOSS_1, BOSS_2,
     BOSS_3, FALLER_THROW, FALLER_RUN)

/// What releases a spawn row.
ENUM(ZOMBIE_RESPAWN_CONDITION_TYPE, KILL_COUNT, TARGET_KILL_COUNT, PLAYER_MOVE_POINT, BOSS_ROAR)

/// How a zombie enters the field.
ENUM(RESPAWN_MAKE_TYPE, WALK, CRAWL, WANDER, DIRECT_FALL)

ENUM(ZOMBIE_ATK_TARGET, PLAYER, NPC, RANDOM)

ENUM(eZombiePartType, ZPT_None, ZPT_Head, ZPT_Body, ZPT_L_Hand, ZPT_R_Hand, ZPT_L_Leg, ZPT_R_Leg)

// clang-format on

}  // namespace nDataTables

// The game's classes are global and name these types on nearly every line.
using namespace nDataTables;
