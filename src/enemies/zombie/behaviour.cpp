/*
 * Runs a zombie's frame: one step of its state machine, then the data for the other device, the
 * boss's own logic, burning, health display and mesh reveal. Each state hands over by assigning
 * Zombie_Action_State, and the new state is first acted on in the next step. Steps with an INIT
 * state use it for one-time work such as starting clips, so that the state after it can run every
 * frame. Timers are shared between states and must be reset by whoever leaves or enters them.
 */
#include "data/game_const.h"
#include "data/tables/zombie_rows.h"
#include "enemies/battle_director.h"
#include "enemies/boss/boss.h"
#include "enemies/rules.h"
#include "enemies/zombie/mirror.h"
#include "enemies/zombie/zombie.h"
#include "engine/anim/animator.h"
#include "engine/nav/agent.h"
#include "engine/scene/time.h"
#include "foundation/debug.h"
#include "net/timers.h"

using namespace enemies;
using enum ZOMBIE_ANI_INDEX;
using enum ZOMBIE_ACTION_STATE;

namespace {

constexpr float TurnSpeed = 2;
constexpr float FlinchTime = 2;
constexpr float TargetChangeTime = 2;
// Counted from the moment the tumble ends; until it is over, a killed faller dies as a ragdoll.
constexpr float GetUpAfterTumbleTime = 4;
constexpr float GetUpAfterDropTime = 2;
constexpr int FirstGrowlPercent = 51;

/// Whether the bot may pick a zombie in this state; some states leave the answer as it was. A switch, since every zombie
/// asks at every frame.
std::optional<bool> IsFairGameForBot(ZOMBIE_ACTION_STATE state) {
    switch (state) {
        case PVP_CRAWL_PINGPONG_MOVE:
        case JUMP_NEXT_INIT:
        case JUMP_ATK_FORWARD:
        case JUMP_ATK_BACK:
        case MOVE:
        case ATK:
        case ATK_SUICIDER:
        case ATK_CHANGE:
        case WAIT: return true;
        case PVP_CRAWL_MOVE_INIT:
        case PVP_CRAWL_CENTER_MOVE:
        case PVP_CRAWL_RISE:
        case JUMP_INIT:
        case JUMP_MOVE:
        case DIRECT_FALL_INIT:
        case DIRECT_FALL:
        case DIRECT_FALL_END:
        case MOVE_INIT:
        case DIE_ANI_INIT:
        case DIE_ANI: return false;
        // The previous answer stays. A zombie killed while in MOVE remains a valid pick through
        // DIE_ANI_WAIT and stops being one at DIE_ANI_INIT.
        default: return {};
    }
}

}  // namespace

void ZOMBIE_Script::Update() {
    // With this off the whole zombie stands still: its states, burning and sending all pause
    // together.
    if (!Operation_Check) return;
    // The state step comes before sending, so what goes out reflects this frame's decisions.
    // Burning comes after it, so a death by fire is acted on in a later step.
    Zombie_Operation();
    Mirror->PVP_Send_Data_Operation();
    if (Boss_Script) Boss_Script->Boss_Operation();
    Dot_Damage_Operation();
    HP_Operation();
    Skinned_Mesh_OJ_Operation();
}

void ZOMBIE_Script::Zombie_Operation() {
    // Bosses are driven by Boss_Operation instead, and a mirrored zombie must not decide for
    // itself, or the two devices would drift apart.
    if (Boss_Script || Mirror->IsRunElsewhere()) return;
    AI_Atk_Tartget_Search_OK = IsFairGameForBot(Zombie_Action_State).value_or(AI_Atk_Tartget_Search_OK);
    switch (Zombie_Action_State) {
        case IDLE: Zombie_Action_State = MOVE_INIT; break;

        case PVP_CRAWL_MOVE_INIT: BeginCrossing(); break;
        case PVP_CRAWL_CENTER_MOVE: CrawlAcross(); break;
        case PVP_CRAWL_RISE: RiseAfterCrossing(); break;
        case PVP_CRAWL_PINGPONG_MOVE: WalkToTurningPoint(); break;

        case RESPAWN_CRAWL_INIT: BeginCrawl(); break;
        case RESPAWN_CRAWL: Crawl(); break;

        case WANDER_INIT: BeginWander(); break;
        case WANDER: Wander(); break;
        case WANDER_WAIT:
            if (RunsOut(Wander_Wait_Time)) Zombie_Action_State = WANDER_INIT;
            break;

        case JUMP_INIT:
            Jump_Path_Spline_Move(Jump_Path_Distance);
            Animator_Play(ANI_RISE_1);
            NextJumpStep(0);
            Zombie_Action_State = JUMP_MOVE;
            break;
        case JUMP_MOVE: JumpCloser(); break;
        case JUMP_NEXT_INIT: TakeNextJump(); break;
        case JUMP_ATK_FORWARD: LeapAtTarget(); break;
        case JUMP_ATK_BACK: LeapBack(); break;

        case FALL_INIT:
            Animator_Play(ANI_MOVE);
            Zombie_Action_State = FALL_POINT_MOVE;
            break;
        case FALL_POINT_MOVE: WalkOffLedge(); break;
        case FALL_START: Tumble(); break;
        case FALL_END:
            // Fall_Path_Distance serves as a clock here. DiesAsRagdoll reads the flag to tell
            // whether a faller is back on its feet.
            Fall_End_Check = Elapsed(Fall_Path_Distance, GetUpAfterTumbleTime);
            if (Fall_End_Check) Zombie_Action_State = MOVE_INIT;
            break;

        case DIRECT_FALL_INIT: BeginDirectFall(); break;
        case DIRECT_FALL: DirectFall(); break;
        case DIRECT_FALL_END:
            if (Elapsed(Direct_Fall_Time, GetUpAfterDropTime)) Zombie_Action_State = MOVE_INIT;
            break;

        case MOVE_INIT: BeginChase(); break;
        case MOVE: Chase(); break;
        case ATK: Attack(); break;
        case ATK_SUICIDER: CountDown(); break;
        // A pause after the target civilian has died, before the zombie goes for the next target.
        case ATK_CHANGE:
            if (Elapsed(Atk_Target_Change_Time, TargetChangeTime)) Zombie_Action_State = MOVE_INIT;
            break;
        case WAIT: Recover(); break;

        // Killed, but not yet falling: the zombie holds here until Die_Ani_Start or
        // Zombie_Die_Wait_Check moves it on.
        case DIE_ANI_WAIT: break;
        case DIE_ANI_INIT: BeginDeath(); break;
        case DIE_ANI: LieDead(); break;
    }
}

void ZOMBIE_Script::BeginChase() {
    // A blow still pending from an earlier attack must not land during the chase.
    Atk_Coroutine_Stop();
    Navi_Move_Resume();
    Navi_Move_Speed(Zombie_Move_Speed);
    // A suicider runs from the start, while a runner walks until Chase finds the target within
    // RunDistance.
    Animator_Play(Zombie_Type == ZOMBIE_TYPE::SUICIDER ? ANI_RUN : ANI_MOVE);
    PlaySound(engine::Random().Range(0, 100) < FirstGrowlPercent ? "Zombie_Idle_1" : "Zombie_Idle_2");
    Zombie_Action_State = MOVE;
}

void ZOMBIE_Script::Chase() {
    // Done before the destination is set, so that a newly chosen civilian is followed in this same
    // frame.
    Npc_Atk_TargetReset();
    Navi_End_Pos_Init(Atk_Target_OJ_Return().Position());
    const float distance = Target_Distance();
    // Once running, the zombie keeps its speed even if the target gets farther away again; only
    // BeginChase brings back the walk. The exchange starts the run clip on the first such frame
    // and not on the following ones.
    if (IsRunner() && distance <= Zombie_Data->RunDistance) {
        Navi_Move_Speed(Zombie_Data->RunSpd);
        if (!std::exchange(Run_Move_Check, true)) Animator_Play(ANI_RUN);
    }
    if (distance > Zombie_Atk_Distance_Return(1)) return;
    Navi_Move_Stop();
    Animator_Play(ANI_IDLE);
    // Zero means two things next: Attack swings without delay, and CountDown recognises its first
    // frame.
    Zombie_Atk_Time = 0;
    Zombie_Action_State = Zombie_Type == ZOMBIE_TYPE::SUICIDER ? ATK_SUICIDER : ATK;
}

void ZOMBIE_Script::Recover() {
    Atk_Coroutine_Stop();
    Navi_Move_Stop();
    // In defence battles the two seconds are scaled: a factor of 0.5 would make the flinch last
    // one second.
    if (!Elapsed(Zombie_Wait_Time, FlinchTime * (IsDefenseBattle() ? GameConst::DEFENSE_ZOMBIE_BEHITANI : 1))) return;
    Zombie_Atk_Time = 0;
    // The chase starts over with the walk clip, so a runner must be free to start its run clip
    // again.
    Run_Move_Check = false;
    Zombie_Action_State = MOVE_INIT;
}

void ZOMBIE_Script::Zombie_Wander_Check(AREA_TYPE area) {
    const bool wandering = Zombie_Action_State == WANDER || Zombie_Action_State == WANDER_WAIT;
    // A hit on one zombie of a side sends that side's wanderers into the chase; zombies in other
    // states carry on undisturbed.
    if (area == Area_Type && wandering) Zombie_Action_State = MOVE_INIT;
}

BOSS_ACTION_STATE ZOMBIE_Script::Boss_Action_State_Return() const {
    // Ordinary zombies answer IDLE, so callers can compare boss states without first checking for
    // a boss.
    return Boss_Script ? Boss_Script->Boss_Action_State : BOSS_ACTION_STATE::IDLE;
}

void ZOMBIE_Script::Animator_Play(ZOMBIE_ANI_INDEX index) {
    // Routing clips through here keeps the other device in step; a clip played directly on
    // Animations would be seen on this one only.
    Mirror->PVP_Animator_Play(index);
    Animations.Play(*Animator_Component, index);
}

void ZOMBIE_Script::Animator_ALL_Trigger_Reset() {
    Animations.ResetTriggers(*Animator_Component);
}

void ZOMBIE_Script::Animator_Move_Speed_Init(float Animator_Move_Speed) {
    Animator_Component->SetFloat("Ani_Move_Speed", Animator_Move_Speed);
}

void ZOMBIE_Script::Animator_Component_Init(bool _enabled) {
    Animator_Component->SetEnabled(_enabled);
}

void ZOMBIE_Script::Navi_End_Pos_Init(Vec3 Target_Pos) {
    // A refused destination means that the zombie is off the walkable area. It is reported and
    // then moved, and the destination is asked for again at the caller's next step.
    if (Navi_Agent_Component->SetDestination(Target_Pos)) return;
    const std::string report = fmt::format(
        "네비게이션 영역 밖에 있다, Zombie_ID = {}, Zombie_Index = {}, Zombie_Prefab_Name = {}, "
        "Zombie_Type = {}, this.transform.name = {}",
        Zombie_ID, Zombie_Index, Zombie_Data->PrefabName, engine::EnumName(Zombie_Type), Owner().Name());
    // Against a person, it may be the other device that put it there.
    IsAgainstPerson(*GamePlay_Script) ? Debug::LogWarning(report) : Debug::LogError(report);
    // The first other zombie in the map lends its position, on the assumption that it stands on
    // walkable ground. A zombie that is alone stays where it is.
    for (const auto& [id, other] : GamePlay_Script->Zombie_Script) {
        if (other && id != Zombie_ID) return Owner().SetPosition(other->Owner().Position());
    }
}

void ZOMBIE_Script::Target_LookAt() {
    Target_LookAt(Atk_Target_OJ_Return());
}

void ZOMBIE_Script::Target_LookAt(const engine::Object& Target) {
    TurnToward(Target.Position(), TurnSpeed);
}
