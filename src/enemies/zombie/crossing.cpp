/*
 * Lets an online zombie that was killed return as an enemy on the other side. Zombie_Switch_Init
 * changes its side and restores it, after which it crawls across the middle, rises, walks to its
 * turning point and starts an ordinary chase. NextCrossingState makes the steps between, clearing
 * their shared clock and saving the state for the room.
 */
#include "data/game_const.h"
#include "data/tables/zombie_rows.h"
#include "enemies/battle_director.h"
#include "enemies/pvp_move_points.h"
#include "enemies/rules.h"
#include "enemies/zombie/mirror.h"
#include "enemies/zombie/zombie.h"
#include "net/timers.h"

using namespace enemies;
using enum AREA_TYPE;
using enum ZOMBIE_ANI_INDEX;

namespace {

constexpr float RiseTime = 2;
constexpr float TurningPointArrival = 1;

}  // namespace

bool ZOMBIE_Script::IsPingPong() const {
    // The online test comes first, so the spawn step is read only in online battles.
    return IsOnlineBattle() && SpawnStep().Is_PingPong;
}

void ZOMBIE_Script::Zombie_Switch_Init() {
    // The count goes up by one with each crossing.
    ChangeSides(PVP_PingPong_Count + 1);
    Mirror->HandOver();
}

/// Both devices do this, so that they agree on its new strength.
void ZOMBIE_Script::ChangeSides(int count) {
    // Kept across Room_Init and put back after it, so the crossing starts where the corpse lay.
    const Vec3 position = Owner().Position();
    const engine::Quat rotation = Owner().Rotation();
    // Must change before Room_Init and the sync, which then work for the new side.
    Area_Type = Area_Type == AREA_A ? AREA_B : AREA_A;
    PVP_PingPong_Count = count;
    Room_Init();
    Owner().SetPosition(position);
    Owner().SetRotation(rotation);
    // A head shot hides the head, so it has to be shown again.
    Show(Head_OJ, true);
    Skinned_Mesh_OJ_View(true);
    Zombie_Action_State = State::PVP_CRAWL_MOVE_INIT;
    Mirror->HoldPose();
    Mirror->PVP_HP_Sync();
}

void ZOMBIE_Script::NextCrossingState(State next) {
    PVP_Crawl_Ani_Time = 0;
    Zombie_Action_State = next;
    Mirror->PVP_RoomInfo_Zombie_Data_Save();
}

void ZOMBIE_Script::BeginCrossing() {
    Navi_Move_Resume();
    Animator_Play(ANI_CRAWL_MOVE_CROSS_FADE);
    NextCrossingState(State::PVP_CRAWL_CENTER_MOVE);
}

void ZOMBIE_Script::CrawlAcross() {
    Navi_Move_Speed(Zombie_Move_Speed * GameConst::PVP_ZOMBIE_MOVE_SPEED_INCREASE);
    Navi_End_Pos_Init(PingPongPoint());
    // The middle line ends the crawl, not arrival at the point.
    if (!HasCrossed()) return;
    Navi_Move_Stop();
    Animator_Play(ANI_RISE_1);
    NextCrossingState(State::PVP_CRAWL_RISE);
}

void ZOMBIE_Script::RiseAfterCrossing() {
    if (!Elapsed(PVP_Crawl_Ani_Time, RiseTime)) return;
    Navi_Move_Resume();
    // Replaces the crawl speed, which CrawlAcross had scaled.
    Navi_Move_Speed(IsRunner() ? Zombie_Data->RunSpd : Zombie_Move_Speed);
    Animator_Play(IsRunner() ? ANI_RUN : ANI_MOVE);
    NextCrossingState(State::PVP_CRAWL_PINGPONG_MOVE);
}

void ZOMBIE_Script::WalkToTurningPoint() {
    Navi_End_Pos_Init(PingPongPoint());
    if (DistanceTo(PingPongPoint()) <= TurningPointArrival) NextCrossingState(State::MOVE_INIT);
}

engine::Vec3 ZOMBIE_Script::PingPongPoint() const {
    const PVP_SCENARIO_DATA& step = SpawnStep();
    const bool home = Area_Type == Original_Area_Type;
    // The point depends on the side of origin and on whether it is there now: one from AREA_A uses
    // PongPointIDX_Area_A at home and PongPointIDX_Next_Area_A after crossing.
    const int number = Original_Area_Type == AREA_A ? (home ? step.PongPointIDX_Area_A : step.PongPointIDX_Next_Area_A)
                                                    : (home ? step.PongPointIDX_Area_B : step.PongPointIDX_Next_Area_B);
    return GamePlay_Script->PVP_Move_Point_Script->PVP_Point_Data.at(number)->Position();
}

/// Side A's half of the arena lies below z = 0, unless a bot match has swapped the halves.
bool ZOMBIE_Script::HasCrossed() const {
    const bool swapped = GamePlay_Script->PVP_AI_Check && GamePlay_Script->PVP_AI_Pos_Change_Check;
    const float z = Owner().Position().z;
    // Without a swap, a zombie now on AREA_A has crossed at z = -0.5, and one on AREA_B at z =
    // 0.5. Zero counts for both.
    return (Area_Type == AREA_A) != swapped ? z <= 0 : z >= 0;
}
