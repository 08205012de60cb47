/*
 * Walks a civilian along the steps of his path data. Npc_Move_Point_Init places him on the first
 * point; Auto_Move_Condition_Operation then tests whether he may leave, Next_Move_Start picks the
 * next point, and the SetOff routine starts the walk, which FollowPath ends on arrival.
 * Move_Operation_Check is true from departure to arrival and keeps a second departure from
 * starting meanwhile.
 */
#include "enemies/battle_director.h"
#include "enemies/npc/npc.h"
#include "enemies/path_condition.h"
#include "enemies/rules.h"
#include "engine/nav/agent.h"
#include "engine/scene/time.h"

namespace {

constexpr float ArrivalDistance = 0.5f;
constexpr float StandUpTime = 0.5f;

/// Counts the seconds down to 0; true when they were already spent.
bool IsSpent(float& seconds) {
    // Tested before the subtraction, so the call that reaches 0 still returns false: 0.05 s at
    // 0.02 s a frame gives true on the fourth call.
    if (seconds <= 0) return true;
    seconds = std::max(seconds - engine::Time::Delta(), 0.f);
    return false;
}

/// The end of the names of the gait's two states; empty for an unknown gait.
std::string GaitNamed(std::string_view moveAni) {
    if (moveAni == "Walk") return "WALK";
    if (moveAni == "Run") return "RUN";
    return moveAni == "Atk_Run" ? "ATK_RUN" : "";
}

}  // namespace

void NPC_Script::Npc_Move_Point_Init() {
    Move_Operation_Check = false;
    Move_Order = 0;
    Move_Target_OJ = Npc_Init_Data.Move_Point_OJ.at(CurrentStep().Move_Point_Index);
    Owner().SetPosition(Move_Target_OJ->Position());
    Owner().SetRotation(Move_Target_OJ->Rotation());
    Navi_Move_Speed(CurrentStep().Move_Speed);
    Navi_Move_Resume();
}

void NPC_Script::Condition_Count_Init(int kills, int zombieIndex) {
    const MOVE_CONDITION_TYPE condition = CurrentStep().Move_Condition_Type;
    // A kill counts only while the current step waits for that sort of kill; kills made under
    // another condition are not added later.
    if (condition == MOVE_CONDITION_TYPE::KILL_COUNT) Zombie_Kill_Count += kills;
    if (condition == MOVE_CONDITION_TYPE::TARGET_KILL_COUNT) Zombie_Kill_Target_Count[zombieIndex] += kills;
}

void NPC_Script::FollowPath() {
    if (Move_Operation_Check && IsSpent(Move_Delay_Time) && DistanceTo(Move_Target_OJ->Position()) <= ArrivalDistance) {
        Arrive();
    }
}

void NPC_Script::Arrive() {
    Move_Operation_Check = false;
    const std::string& standby = CurrentStep().Standby_Ani;
    Npc_Atk_State = standby == "Atk" ? NPC_ATK_STATE::SEARCH_INIT : NPC_ATK_STATE::IDLE;
    if (standby == "Idle") CROSS_FADE_Init("NPC_IDLE");
    if (standby == "Hide") CROSS_FADE_Init("NPC_SIT");
    if (standby == "Atk") CROSS_FADE_Init("NPC_ATK_IDLE");
    // Move_Operation_Check must already be cleared here, or the call would refuse to start the
    // next step. Navigation stops only if no step follows at once.
    if (!Auto_Move_Condition_Operation()) Navi_Move_Stop();
}

bool NPC_Script::Auto_Move_Condition_Operation() {
    // With 3 steps, Move_Order 2 gives 3 >= 3, so the last point is never left.
    const bool atLastStep = Move_Order + 1 >= std::ssize(Npc_Init_Data.Move_Data_Script);
    if (Move_Operation_Check || atLastStep) return false;
    if (!ConditionOf(CurrentStep()).Holds(Zombie_Kill_Count, Zombie_Kill_Target_Count, *GamePlay_Script)) return false;
    Next_Move_Start();
    return true;
}

void NPC_Script::Next_Move_Start() {
    Move_Operation_Check = true;
    // Speed and delay are taken before the increment, while the step being left is still current;
    // the point is looked up after it.
    Move_Speed = CurrentStep().Move_Speed;
    Move_Delay_Time = CurrentStep().Move_Delay_Time;
    ++Move_Order;
    Move_Target_OJ = Npc_Init_Data.Move_Point_OJ.at(CurrentStep().Move_Point_Index);
    Npc_Atk_State = NPC_ATK_STATE::IDLE;
    Run(SetOff());
}

engine::Routine NPC_Script::SetOff() {
    // From any state but NPC_IDLE, a "Run" step plays NPC_STANDUP_RUN, and the agent is held back
    // 0.5 s.
    const bool standing = Cross_Fade_Hash == "NPC_IDLE";
    const std::string gait = GaitNamed(CurrentStep().Move_Ani);
    if (!gait.empty()) CROSS_FADE_Init((standing ? "NPC_" : "NPC_STANDUP_") + gait);
    co_await engine::Seconds(standing ? 0 : StandUpTime);
    Navi_Move_Speed(Move_Speed);
    Navi_Move_Resume();
    Navi_Agent_Component->SetDestination(Move_Target_OJ->Position());
}
