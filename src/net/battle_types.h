#pragma once

#include "engine/core/math.h"
#include "engine/core/reflect.h"

/// A side of the battle. Single-player battles have only `AREA_A`.
ENUM(AREA_TYPE, NONE, AREA_A, AREA_B)

/// What did the damage. `DOT` is burning.
ENUM(WEAPON_TYPE, RIFLE, SHOTGUN, SMG, SNIPER, HMG, LAUNCHER, GRENADE, FIRE_BOTTLE, GAS_BOMB, DOT)

/// The style of a floating damage number.
ENUM(DAMAGE_NUM_KIND, NORMAL, CRITICAL, HEADSHOT, CRITICAL_HEADSHOT, BOMB, POISON, BURN, MISS, NPC)

/// The overlay that the HUD shows for a hit on the player.
ENUM(DAMAGE_EFFECT, LEFT_APPROACH, RIGHT_APPROACH, ANIMAL_APPROACH, THROW_1, THROW_2, BOMB, POISON)

/// What a thrown object does to the player that it strikes.
ENUM(DAMAGE_TYPE, NORMAL, POISON)
