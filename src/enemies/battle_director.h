#pragma once

#include <string_view>
#include <vector>

#include "enemies/director_types.h"
#include "engine/core/ordered_map.h"
#include "net/battle_types.h"
#include "net/shared_director.h"

class BattlePlayer;
class NPC_Script;
class PVP_MOVE_POINT_Script;
class ZOMBIE_Script;

/// What zombies, bosses, civilians and their effects see of the director of a battle: its state, the actors and the
/// arena, and the few things that they tell it. The director is built on it.
class BattleDirector : public SharedDirector {
public:
    using ObjectHandle = engine::Handle<engine::Object>;

    bool IsPaused() const {
        return GamePlay_State == GAMEPLAY_STATE::GAME_PAUSE_INIT || GamePlay_State == GAMEPLAY_STATE::GAME_PAUSE;
    }

    // ---- The players

    /// This device's own; empty until the battle is set up.
    virtual engine::Handle<BattlePlayer> OwnPlayer() const = 0;
    /// The other side's, online.
    virtual engine::Handle<BattlePlayer> OpponentPlayer() const = 0;
    virtual engine::Handle<BattlePlayer> PlayerOn(AREA_TYPE side) const = 0;

    // ---- What the actors tell it

    void Zombie_Dictionary_Remove(int zombieId) { Zombie_Script.erase(zombieId); }
    /// This frame's kill is not one to replay.
    virtual void Normal_Clear_Check_Init() = 0;
    virtual void Zombie_Wander_Check(AREA_TYPE area) = 0;
    /// Queues every spawn row whose condition holds.
    virtual void Zombie_Make_Condition_Check() = 0;
    /// Moves on to the rows that the next roar summons.
    virtual void Boss_Roar_Zombie_Count_Init() = 0;
    /// A civilian's health, for the HUD.
    virtual void ShowNpcHealth(int slot, float hpMax, float hpNow) = 0;

    // ---- The screen

    /// The reticle's centre, in pixels.
    virtual engine::Vec2 ReticleCentre() const = 0;
    /// Puts a template on the camera canvas, or on the overlay canvas above it.
    virtual ObjectHandle Prefab_Load(std::string_view path) const = 0;
    virtual ObjectHandle Prefab_Load_Overlay(std::string_view path) const = 0;

    GAMEPLAY_STATE GamePlay_State = GAMEPLAY_STATE::IDLE;
    PVP_GAMEPLAY_STATE PVP_GamePlay_State = PVP_GAMEPLAY_STATE::PVP_IDLE_INIT;

    AREA_TYPE Player_Area_Type = AREA_TYPE::AREA_A;
    engine::OrderedMap<int, engine::Handle<ZOMBIE_Script>> Zombie_Script;  ///< By `Zombie_ID`.
    engine::OrderedMap<int, engine::Handle<NPC_Script>> Npc_Script;
    std::vector<ObjectHandle> Boss_Berserk_Pos_OJ;

    bool PVP_AI_Check = false;             ///< The opponent is the bot.
    bool PVP_AI_Pos_Change_Check = false;  ///< The sides' points are swapped in this bot match.
    bool Friend_Match_Check = false;
    engine::Handle<PVP_MOVE_POINT_Script> PVP_Move_Point_Script;
    std::vector<PVP_SCENARIO_DATA> PVP_Scenario_Data;
};
