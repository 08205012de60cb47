#pragma once

#include <map>
#include <string>
#include <vector>

#include "enemies/walker.h"
#include "engine/core/reflect.h"
#include "net/battle_types.h"

namespace nDataTables {
ENUM_DECLARATION(MOVE_CONDITION_TYPE)
}  // namespace nDataTables
using namespace nDataTables;

class BattleDirector;
class ZOMBIE_Script;
namespace ui {
class Image;
}

/// `ATK_MOVE` is taking aim.
ENUM(NPC_ATK_STATE, IDLE, SEARCH_INIT, SEARCH, ATK_MOVE, ATK, DAMAGE)

/// One step of a civilian's path. The condition, delay and speed govern leaving its point.
struct NPC_MOVE_DATA {
    int Move_Order = 0;
    int Move_Point_Index = 0;
    bool Angle_Change = false;
    MOVE_CONDITION_TYPE Move_Condition_Type{};
    float Move_Condition_1_Value = 0;  ///< Seconds or kills.
    float Move_Condition_2_Value = 0;  ///< The `ZombieIDX` whose kills count.
    std::string Standby_Ani;           ///< At the point: "Idle", "Hide" or "Atk".
    std::string Move_Ani;              ///< On the way to it: "Walk", "Run" or "Atk_Run".
    float Move_Delay_Time = 0;
    float Move_Speed = 0;
    float Angle_Speed = 0;
};

struct NPC_INIT_DATA {
    int Index = 0;  ///< Also its slot on the HUD.
    int Npc_HP_Max = 0;
    int Npc_HP_Now = 0;
    float Npc_Ani_Speed = 1;
    std::string Npc_PrefabName;
    std::vector<NPC_MOVE_DATA> Move_Data_Script;
    std::vector<engine::Handle<engine::Object>> Move_Point_OJ;
};

/// A civilian whom the player must keep alive. It follows a path, and at each point idles, hides or shoots; its shots
/// make zombies flinch but never hurt them.
class NPC_Script : public Walker {
public:
    void Npc_Init(engine::Handle<BattleDirector> director, const NPC_INIT_DATA& data);
    void Npc_Operation_Check(bool check) { SetOperating(check); }
    void Npc_Ani_Operation_Check(bool check) { Animator_Speed_Init(check ? 1 : 0); }
    /// Counts the player's kills toward the condition of the present step.
    void Condition_Count_Init(int kills, int zombieIndex);
    void Npc_Damage_Operation(float damage, DAMAGE_EFFECT effect);

    int Npc_Index = 0;
    int Npc_HP_Max = 0;
    int Npc_HP_Now = 0;
    int Move_Order = 0;  ///< The step that it stands at or walks to.
    NPC_ATK_STATE Npc_Atk_State = NPC_ATK_STATE::IDLE;

private:
    void Update() override;

    // ---- Path (path.cpp)

    void Npc_Move_Point_Init();
    void FollowPath();
    void Arrive();
    /// True when it sets off.
    bool Auto_Move_Condition_Operation();
    void Next_Move_Start();
    engine::Routine SetOff();
    NPC_MOVE_DATA& CurrentStep() { return Npc_Init_Data.Move_Data_Script.at(Move_Order); }

    // ---- Shooting (shooting.cpp)

    void Npc_Atk_Operation();
    void Target_Search();
    /// Turns toward the target; without a live one it goes back to searching and answers false.
    bool FaceTarget();
    void Aim();
    void Shoot();

    // ---- Body (npc.cpp)

    void Die();
    void HP_Operation();
    /// Only the last request of a frame is played.
    void CROSS_FADE_Init(std::string state);
    void ApplyCrossFade();

    engine::OptionalHandle<engine::Object> HP_Bar_Pos_OJ;
    engine::OptionalHandle<engine::Object> HP_UI_OJ;
    engine::OptionalHandle<ui::Image> HP_Bar_Img;
    engine::Handle<engine::Object> Shot_Start_Pos_OJ;
    FIELDS(HP_Bar_Pos_OJ, HP_UI_OJ, HP_Bar_Img, Shot_Start_Pos_OJ)

    engine::Handle<BattleDirector> GamePlay_Script;
    NPC_INIT_DATA Npc_Init_Data;

    bool Move_Operation_Check = false;  ///< On the way to `Move_Target_OJ`.
    engine::Handle<engine::Object> Move_Target_OJ;
    float Move_Speed = 0;
    float Move_Delay_Time = 0;
    int Zombie_Kill_Count = 0;
    std::map<int, int> Zombie_Kill_Target_Count;  ///< By `ZombieIDX`.

    engine::Handle<ZOMBIE_Script> Target_Zombie_Script;
    float Research_Time = 0;
    float Shot_Time = 0;
    float Damage_Time = 0;

    bool Cross_Fade_Check = false;
    std::string Cross_Fade_Hash;  ///< The state last asked for.
};
