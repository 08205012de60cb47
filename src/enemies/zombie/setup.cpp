/*
 * Readies a zombie for battle, both when it is first made and when an online one is set up again.
 * Zombie_Init drives everything: it stores the init data, resets the running state, derives health
 * and speeds from the table row, then lets Enter place the zombie and choose its first action
 * state. Later steps rely on earlier ones, so the calls can't be reordered freely. Offline the
 * spawn details come from the spawn row, online from the scenario step and the arena's points.
 */
#include "data/game_const.h"
#include "data/tables/zombie_rows.h"
#include "enemies/battle_director.h"
#include "enemies/battle_player.h"
#include "enemies/boss/boss.h"
#include "enemies/move_points.h"
#include "enemies/pvp_move_points.h"
#include "enemies/rules.h"
#include "enemies/zombie/mirror.h"
#include "enemies/zombie/zombie.h"
#include "engine/anim/animator.h"
#include "engine/anim/spline.h"
#include "engine/nav/agent.h"
#include "engine/physics/rigid_body.h"
#include "engine/render/mesh.h"
#include "engine/scene/template.h"
#include "engine/scene/time.h"
#include "engine/ui/image.h"

using namespace enemies;

REGISTER_COMPONENT(ZOMBIE_Script, Walker)

namespace {

constexpr float OnlineScale = 1.2f;
/// A wanderer that draws less than nothing sets off at once.
constexpr float LeastFirstWanderWait = -1;
constexpr float LongestFirstWanderWait = 2;

// A name that matches none of these, an empty one included, counts as an approach from the left.
DAMAGE_EFFECT DamageEffectNamed(std::string_view name) {
    if (name == "Attack_Melee_2") return DAMAGE_EFFECT::RIGHT_APPROACH;
    if (name == "Attack_Melee_3") return DAMAGE_EFFECT::ANIMAL_APPROACH;
    if (name == "Attack_Range_1") return DAMAGE_EFFECT::THROW_1;
    if (name == "Attack_Range_2") return DAMAGE_EFFECT::THROW_2;
    return DAMAGE_EFFECT::LEFT_APPROACH;
}

/// A row that a boss summons again has already lost its offset.
void TakeOffset(int& pointIndex, int offset) {
    // Works on the row itself, not on a copy. With an offset of 10000, 10003 becomes 3, and a
    // second call leaves 3 alone. This holds only while real indices stay below the offset.
    if (pointIndex >= offset) pointIndex -= offset;
}

}  // namespace

void ZOMBIE_Script::Zombie_Init(const ZOMBIE_INIT_DATA& data) {
    GamePlay_Script = data.GamePlay_Script;
    Target_Player_Script = data.Target_Player_Script;
    Zombie_Respawn_Data = data.Zombie_Respawn_Data;
    Zombie_Move_Point_Script_Area_A = data.Zombie_Move_Point_Script_Area_A;
    Move_Data_Script = data.Move_Data_Script;
    Zombie_Data = data.Zombie_Data;
    // emplace keeps an entry that is already there, so of two rows for the same part the first one
    // counts.
    for (const auto* part : data.Zombie_WeakPoint_Data) Zombie_WeakPoint_Data.emplace(part->ZombiePartType, part);
    Zombie_ID = data.Zombie_ID;
    Zombie_Index = Zombie_Data->ZombieIDX;
    Zombie_Type = Zombie_Data->ZOMBIETYPE;
    // Puts every field of the running state back to its default except the side and the crossing
    // count, which is read before the assignment overwrites it. It has to precede TakeStrength and
    // Enter, which fill in health and the action state.
    static_cast<ZombieState&>(*this) = {.Area_Type = data.Area_Type, .PVP_PingPong_Count = PVP_PingPong_Count};
    Owner().SetName(fmt::format("{}_{}", engine::EnumName(Area_Type), Zombie_Data->PrefabName));

    FindBodyParts();
    ResetBody();
    TakeStrength(data.Zombie_HP_Rate, data.Zombie_Atk_Rate);
    TakeSpeeds();
    Damage_Effect = DamageEffectNamed(Zombie_Data->PlayerBehitEffect);
    Animations.Animator_Hash_Init(*Zombie_Data);
    // Comes after TakeSpeeds, because it applies the Zombie_Move_Ani_Speed set there.
    Zombie_Ani_Operation_Check(true);
    Navi_Move_Stop();
    Enter();
    Atk_Target_Init();
    Atk_Target_Change_Time = 0;
    HP_UI_Init();
    Arrow_UI_Make();
    if (!IsOnlineBattle()) Hit_Pos_OJ = engine::Instantiate("2_GamePlay_Prefab/ZOMBIE_HIT_POS_OJ", Owner());
    // Offline it acts at once unless the battle is paused. Online it leaves set-up switched off.
    SetOperating(!IsOnlineBattle() && !GamePlay_Script->IsPaused());
}

void ZOMBIE_Script::Zombie_Ani_Operation_Check(bool check) {
    Animator_Speed_Init(check ? Zombie_Ani_Speed : 0);
    Animator_Move_Speed_Init(check ? Zombie_Move_Ani_Speed : 0);
}

bool ZOMBIE_Script::IsFaller() const {
    using enum ZOMBIE_TYPE;
    return Zombie_Type == FALLER || Zombie_Type == FALLER_THROW || Zombie_Type == FALLER_RUN;
}

bool ZOMBIE_Script::IsOnOwnSide() const {
    return Area_Type == GamePlay_Script->Player_Area_Type;
}

engine::Handle<BattlePlayer> ZOMBIE_Script::PlayerOf(AREA_TYPE side) const {
    return GamePlay_Script->PlayerOn(side);
}

void ZOMBIE_Script::FindBodyParts() {
    // The pairs hold references, so assigning to `part` below fills the member itself. If several
    // objects share a tag, the last one visited stays in the member, while all of them go into
    // Body_Parts.
    const std::pair<std::string_view, ObjectHandle&> partsByTag[] = {
        {"Head_OJ", AI_Target_Head_OJ},   {"Body_OJ", AI_Target_Body_OJ},   {"L_Arm_OJ", AI_Target_L_Arm_OJ},
        {"R_Arm_OJ", AI_Target_R_Arm_OJ}, {"L_Leg_OJ", AI_Target_L_Leg_OJ}, {"R_Leg_OJ", AI_Target_R_Leg_OJ}};
    Body_Parts.clear();
    for (engine::Object* object : Owner().Subtree()) {
        for (const auto& [tag, part] : partsByTag) {
            if (object->Tag() != tag) continue;
            part = object;
            Body_Parts.emplace_back(object);
        }
    }
    Ragdoll_Rigidbody = Owner().GetAllInChildren<physics::RigidBody>();
}

/// An online zombie is set up again each time that it changes sides.
void ZOMBIE_Script::ResetBody() {
    // exchange returns the old flag and sets it, so only the first online set-up enlarges the
    // body. Without it, a zombie set up twice would grow to 1.2 * 1.2 = 1.44 times its size.
    if (IsOnlineBattle() && !std::exchange(PVP_LocalScale_Check, true)) {
        Owner().SetLocalScale(Owner().LocalScale() * OnlineScale);
    }
    Show(Berserk_OJ, false);
    Show(Boss_Poison_OJ, true);
    Show(Burn_Effect_OJ, false);
    Show(Suicider_Effect_OJ, false);
    SetRagdoll(false);
    Die_Layer_Init("Default");
    Ragdoll_Hit = {};
    Ragdoll_Start_Check = Head_Shot_Die_Check = Dot_Damage_Die_Check = false;
    Destroy_Time = 0;
}

void ZOMBIE_Script::TakeStrength(float hpRate, float atkRate) {
    // The cast drops the fraction: a rate of 1.5 on 25 health gives 37.
    Zombie_HP_MAX = static_cast<int>(hpRate * Zombie_Data->Hp);
    Zombie_Atk_Power = atkRate * Zombie_Data->Atk;
    Zombie_Atk_Distance = Zombie_Data->AtkRange;
    if (IsOnlineBattle()) TakeOnlineStrength();
    // Set last, so that the zombie starts with full health after any online adjustment of the
    // maximum.
    Zombie_HP_NOW = Zombie_HP_MAX;
}

void ZOMBIE_Script::TakeSpeeds() {
    const float haste = IsDefenseBattle() ? GameConst::DEFENSE_ZOMBIE_MOVESPEED : 1;
    Zombie_Move_Speed = Zombie_Data->MoveSpd * haste;
    Zombie_Drop_Move_Speed = Zombie_Data->DropSpd * haste;
    Zombie_Move_Ani_Speed = Zombie_Data->MoveAniSpd * (IsDefenseBattle() ? GameConst::DEFENSE_ZOMBIE_MOVEANISPEED : 1);
    Navi_Move_Speed(Zombie_Move_Speed);
}

void ZOMBIE_Script::Enter() {
    using enum ZOMBIE_TYPE;
    // Jumpers and fallers take their position from a spline, so they return before PlaceAtStart.
    // They also skip the end of this method and keep their navigation stopped.
    if (Zombie_Type == JUMPER) return StartJumping();
    if (IsFaller()) return StartFalling();
    PlaceAtStart();
    switch (Zombie_Type) {
        case BOSS_1:
        case BOSS_2:
        case BOSS_3: StartBoss(); break;
        // Ignores the spawn kind here, so the action state stays as the reset left it.
        case BAT: break;
        case ANIMAL:
            if (SpawnKind() == RESPAWN_MAKE_TYPE::WANDER) StartWandering();
            break;
        case CRAWLER:
            StartBySpawnKind();
            Navi_Height_Shot_Init(true);
            Animator_Play(ZOMBIE_ANI_INDEX::ANI_MOVE);
            // Crawlers start hidden whatever their spawn kind.
            Skinned_Mesh_OJ_View(false);
            break;
        default: StartBySpawnKind();
    }
    if (SpawnKind() == RESPAWN_MAKE_TYPE::DIRECT_FALL) {
        Navi_Move_All_Stop();
    } else {
        Navi_Move_Resume();
    }
}

RESPAWN_MAKE_TYPE ZOMBIE_Script::SpawnKind() const {
    // The online check comes first because Zombie_Respawn_Data is empty online.
    return IsOnlineBattle() ? SpawnStep().Respawn_Make_Type : Zombie_Respawn_Data->Respawn_Make_Type;
}

engine::Object& ZOMBIE_Script::SpawnPoint() const {
    const NumberedPoints& points = IsOnlineBattle() ? GamePlay_Script->PVP_Move_Point_Script->PVP_Point_Data
                                                    : Zombie_Move_Point_Script_Area_A->Walk_Move_Data_Dic;
    const int number = IsOnlineBattle() ? OnlineStartPoint() : Zombie_Respawn_Data->Respawn_Point_Index;
    // An unknown number ends the set-up with an exception that names it.
    if (!points.contains(number)) throw std::out_of_range(fmt::format("the stage has no spawn point {}", number));
    return *points.at(number);
}

void ZOMBIE_Script::PlaceAtStart() {
    engine::Object& point = SpawnPoint();
    // Flattened, so that the zombie turns toward the player without tilting up or down.
    const Vec3 toPlayer = engine::Flattened(Target_Player_Script->Owner().Position() - point.Position());
    Owner().SetPosition(point.Position());
    Owner().SetRotation(IsOnlineBattle() ? point.Rotation() : engine::LookRotation(toPlayer));
    Direct_Fall_Target_OJ = point;
}

void ZOMBIE_Script::StartBySpawnKind() {
    switch (SpawnKind()) {
        case RESPAWN_MAKE_TYPE::WALK: break;
        case RESPAWN_MAKE_TYPE::CRAWL:
            Skinned_Mesh_OJ_View(false);
            Zombie_Action_State = State::RESPAWN_CRAWL_INIT;
            break;
        case RESPAWN_MAKE_TYPE::WANDER: StartWandering(); break;
        case RESPAWN_MAKE_TYPE::DIRECT_FALL:
            // Adds to the position that PlaceAtStart has just set, so it must run after it.
            // Direct_Fall_Target_OJ still refers to the point below.
            Owner().SetPosition(Owner().Position() + engine::AxisUp * GameConst::HEIGHT_DIRECT_FALL);
            Zombie_Action_State = State::DIRECT_FALL_INIT;
            break;
    }
}

void ZOMBIE_Script::StartWandering() {
    Wander_Target_Pos = SpawnPoint().Position();
    Wander_Wait_Time = engine::Random().Range(LeastFirstWanderWait, LongestFirstWanderWait);
    Zombie_Action_State = State::WANDER_INIT;
}

void ZOMBIE_Script::StartJumping() {
    if (IsOnlineBattle()) {
        const auto& routes = GamePlay_Script->PVP_Move_Point_Script->Jump_Move_Data;
        const auto route = std::ranges::find(routes, OnlineStartPoint(), &JUMP_MOVE_DATA::PVP_Point_Index);
        // The result is a position in the route list: if the third route has this start point, the
        // index is 2. When no route matches, the start point's number itself serves as the index.
        PVP_Jump_Move_Index = route != routes.end() ? static_cast<int>(route - routes.begin()) : OnlineStartPoint();
    } else {
        TakeOffset(Zombie_Respawn_Data->Respawn_Point_Index, ZOMBIE_RESPAWN_DATA::JumpPointOffset);
    }
    Navi_Move_All_Stop();
    // Must come before the next two lines, which read the start of the chosen spline.
    Jump_Path_Spline_Init(0);
    Owner().SetPosition(Jump_Path_Spline->PointAt(0));
    Owner().SetRotation(Upright(Jump_Path_Spline->RotationAt(0)));
    Zombie_Action_State = State::JUMP_INIT;
}

void ZOMBIE_Script::StartFalling() {
    TakeOffset(Zombie_Respawn_Data->Respawn_Point_Index, ZOMBIE_RESPAWN_DATA::FallPointOffset);
    // Needs the spawn row and Move_Data_Script, both of which are empty online. A row index of
    // 1002 has become 2 by now.
    const FALL_MOVE_DATA& ledge = Move_Data_Script->Fall_Move_Data.at(Zombie_Respawn_Data->Respawn_Point_Index);
    Navi_Move_All_Stop();
    Zombie_Fall_Time = ledge.Fall_Time;
    Fall_Path_Spline = ledge.Fall_Creator;
    Fall_Path_Spline_Move(0);
    Zombie_Action_State = State::FALL_INIT;
}

void ZOMBIE_Script::StartBoss() {
    Boss_Script = Owner().Get<BossBehaviour>();
    // The boss receives a zombie that already has its strength, speeds and place, but not yet its
    // attack target or health bar.
    Boss_Script->Boss_Zombie_Init(*this);
    // Replaces the table's AtkRange that TakeStrength stored, so Enter has to run after it.
    Zombie_Atk_Distance = Boss_Script->Boss_Data.Atk_Distance;
}
