/*
 * Sets up a zombie created over the network and puts it back into action when a device rejoins a
 * match. Creation waits for the opponent, checks the data received, loads the room's record if
 * there is one, and then initializes the zombie for the side it is on now. Area_Type is that
 * current side, while Original_Area_Type stays with the side it was created for and decides its
 * spawn data. A saved state is copied over the fresh one only if CanResume accepts it; Resume then
 * restores what the record does not bring back by itself, such as animation and navigation.
 */
#include "data/game_const.h"
#include "data/tables/pvp.h"
#include "data/tables/zombie.h"
#include "enemies/battle_director.h"
#include "enemies/battle_player.h"
#include "enemies/move_points.h"
#include "enemies/pvp_move_points.h"
#include "enemies/rules.h"
#include "enemies/zombie/mirror.h"
#include "enemies/zombie/zombie.h"
#include "engine/anim/animator.h"
#include "engine/core/log.h"
#include "net/bot_profile.h"
#include "net/net_view.h"

using namespace enemies;
using enum AREA_TYPE;
using enum ZOMBIE_ACTION_STATE;
using Ani = ZOMBIE_ANI_INDEX;

namespace {

/// Out of sight, until both players exist.
constexpr engine::Vec3 ParkingPlace{0, 1000, 0};
constexpr float PlayerPollInterval = 0.1f;
constexpr int FirstIdOfSideB = 100000;

// Both ends count, and the test relies on the order of the enumerators. A state inserted into or
// moved out of a range changes what CanResume refuses.
bool IsWithin(ZOMBIE_ACTION_STATE state, ZOMBIE_ACTION_STATE first, ZOMBIE_ACTION_STATE last) {
    return first <= state && state <= last;
}

}  // namespace

// ---- Creation

void ZOMBIE_Script::OnNetworkInstantiate_AI(const rooms::Values& InstantiationData) {
    GamePlay_Script = engine::FindComponent<BattleDirector>();
    Owner().SetPosition(ParkingPlace);
    Run(Room_Init_IEnumerator(InstantiationData));
}

// Takes the data by value because the routine is suspended while it waits, and a reference could
// outlive the caller's data.
engine::Routine ZOMBIE_Script::Room_Init_IEnumerator(rooms::Values InstantiationData) {
    // The director chooses the opponent once both players are there.
    while (!GamePlay_Script->OpponentPlayer()) {
        co_await engine::Seconds(PlayerPollInterval);
    }
    if (TakeCreationData(InstantiationData)) {
        Join();
    } else {
        engine::LogWarning("a zombie with bad creation data was dropped");
        engine::Destroy(Owner());
    }
}

bool ZOMBIE_Script::TakeCreationData(const rooms::Values& InstantiationData) {
    const auto values = Unpack<int, int, int, int>(InstantiationData);
    if (!values) return false;
    const auto [id, side, index, order] = *values;
    // The side follows from the id and must match the one sent: 99999 belongs to A, 100000 to B.
    const AREA_TYPE area = id < FirstIdOfSideB ? AREA_A : AREA_B;
    const auto& steps = GamePlay_Script->PVP_Scenario_Data;
    // The bounds of order are tested before it is used as an index.
    if (id < 0 || side != engine::ToInt(area) || order < 0 || order >= std::ssize(steps) ||
        steps[order].ZombieIDX != index) {
        return false;
    }
    const NetView& view = *Owner().Get<NetView>();
    // At creation the view must belong to the device whose player has that side.
    if (view.IsShared() && view.IsMine() != (area == GamePlay_Script->Player_Area_Type)) return false;
    // Each spawn step makes one zombie a side, under an id of its own; more would only weigh on this device.
    const auto isTaken = [&, id = id, order = order](const auto& entry) {
        const auto& [otherId, other] = entry;
        // Compares the original side, since a zombie that has crossed over still fills the spawn
        // step it came from.
        return other && other != this &&
               (otherId == id || (other->Original_Area_Type == area && other->PVP_Scenario_Order == order));
    };
    if (std::ranges::any_of(GamePlay_Script->Zombie_Script, isTaken)) return false;

    // Written only after the last check, so a refused zombie leaves these fields untouched.
    Zombie_ID = id;
    Area_Type = Original_Area_Type = area;
    Zombie_Index = index;
    PVP_Scenario_Order = order;
    return true;
}

/// Sets it up for the first time on this device: as the room remembers it, if it does.
void ZOMBIE_Script::Join() {
    const std::optional<ZombieMirror::Saved> saved = Mirror->PVP_RoomInfo_Zombie_Data_Load();
    if (saved) {
        // Needed before Room_Init, which chooses the target by the side; the number of crossings
        // feeds TakeOnlineStrength.
        Area_Type = saved->State.Area_Type;
        PVP_PingPong_Count = saved->State.PVP_PingPong_Count;
    }
    Room_Init();
    // If the state cannot be resumed, the zombie keeps its side and its crossings but otherwise
    // stays as Room_Init made it.
    if (saved && CanResume(saved->State)) {
        // Must follow Room_Init, whose fresh values, health among them, would otherwise replace
        // the saved ones.
        static_cast<ZombieState&>(*this) = saved->State;
        Owner().SetPosition(saved->Position);
        Owner().SetRotation(glm::normalize(saved->Rotation));
        Resume();
    }
    // Comes after the last change of place, so that a follower rests where it was put.
    Mirror->HoldPose();
    Mirror->PVP_HP_Sync();
}

void ZOMBIE_Script::Room_Init() {
    GamePlay_Script->Zombie_Script[Zombie_ID] = this;
    const auto target = PlayerOf(Area_Type);
    const cZombie_Attribute& row = ZombieTable().Zombie_Attribute.Get(Zombie_Index);
    const auto& correction = PVPTable().PvpTierZombieCorrectionValue.GetOrLast(MatchTier(*target));
    Zombie_Init({.Zombie_ID = Zombie_ID,
                 .Zombie_Data = &row,
                 .Zombie_WeakPoint_Data = ZombieTable().Zombie_PartsBehitDmg.All(row.PartsBehitDmgRateGroup),
                 .Zombie_Atk_Rate = correction.ZombieATKRate,
                 .Zombie_HP_Rate = correction.ZombieHPRate,
                 .GamePlay_Script = GamePlay_Script,
                 .Target_Player_Script = target,
                 .Area_Type = Area_Type});
    if (GamePlay_Script->PVP_AI_Check) TakeBotAim();
    // The pose comes from the other device, and navigation of its own would pull against it.
    if (Mirror->IsRunElsewhere()) Navi_Move_Stop();
    SetOperating(true);
}

eBattleModeTierType ZOMBIE_Script::MatchTier(const BattlePlayer& target) const {
    if (!GamePlay_Script->Friend_Match_Check) return target.CHAR_TIER;
    // In a friend match both sides get the average tier, rounded down: tiers 3 and 6 give 4.
    // Otherwise the target's own tier counts.
    const int sum = engine::ToInt(GamePlay_Script->PlayerOn(AREA_TYPE::AREA_A)->CHAR_TIER) +
                    engine::ToInt(GamePlay_Script->PlayerOn(AREA_TYPE::AREA_B)->CHAR_TIER);
    return static_cast<eBattleModeTierType>(sum / 2);
}

void ZOMBIE_Script::TakeOnlineStrength() {
    PVP_Kill_Point = SpawnStep().Kill_Point;
    PVP_HeadShot_Kill_Point = SpawnStep().HeadShot_Kill_Point;
    if (PVP_PingPong_Count < 1) return;
    const auto& upgrades = PVPTable().PingPongZombieUpgrade;
    // Takes a row whose limit covers the count. With limits 2 and 5, a count of 3 uses the row for
    // 5, and a count of 9 falls back to the last row.
    const auto* fitting = upgrades.FindIf([&](const auto& row) { return row.PingPongMaxCount >= PVP_PingPong_Count; });
    const cPingPongZombieUpgrade& upgrade = fitting ? *fitting : upgrades.back();
    // The rate is an addition, not a factor: 200 health at a rate of 0.25 becomes 250. Fractions
    // are cut off.
    Zombie_HP_MAX = static_cast<int>(Zombie_HP_MAX + upgrade.ZombieHPRate * Zombie_HP_MAX);
    Zombie_Atk_Power += upgrade.ZombieATKRate * Zombie_Atk_Power;
    PVP_Kill_Point_Plus = upgrade.KillPointAddValue;
    PVP_HeadShot_Kill_Point_Plus = upgrade.HeadShotKillPointAddValue;
}

void ZOMBIE_Script::TakeBotAim() {
    const auto& row = PVPTable().BotZombieDifficulty.Get(BotProfile::Current().Bot_Difficulty_Type, Zombie_Type);
    AI_Atk_Change_Time = row.AttackTransitionTime;
    AI_Atk_Priority = row.ZombieAttackPriority;
    AI_Target_Point = {row.ZPT_Head, row.ZPT_Body, row.ZPT_L_Hand, row.ZPT_R_Hand, row.ZPT_L_Leg, row.ZPT_R_Leg};
}

const PVP_SCENARIO_DATA& ZOMBIE_Script::SpawnStep() const {
    return GamePlay_Script->PVP_Scenario_Data.at(PVP_Scenario_Order);
}

int ZOMBIE_Script::OnlineStartPoint() const {
    // A crossing does not change the start point, which belongs to the side of creation.
    return Original_Area_Type == AREA_A ? SpawnStep().StartPointIDX_Area_A : SpawnStep().StartPointIDX_Area_B;
}

// ---- Rejoining

bool ZOMBIE_Script::CanResume(const ZombieState& saved) const {
    const State state = saved.Zombie_Action_State;
    // Strolls and ledge falls are not picked up again, whatever the type.
    if (IsWithin(state, WANDER_INIT, WANDER_WAIT) || IsWithin(state, FALL_INIT, FALL_END)) return false;
    // These crawling states make sense only for a zombie that crosses between the sides.
    if (IsWithin(state, PVP_CRAWL_MOVE_INIT, PVP_CRAWL_PINGPONG_MOVE)) return IsPingPong();
    if (Zombie_Type != ZOMBIE_TYPE::JUMPER) return !IsWithin(state, JUMP_INIT, JUMP_ATK_BACK);
    // The index must fit this zombie's route, because Resume fetches the spline with it: a route
    // of three accepts 0 to 2.
    return !IsWithin(state, DIRECT_FALL_INIT, DIRECT_FALL_END) && saved.Jump_Path_Spline_Index >= 0 &&
           saved.Jump_Path_Spline_Index < std::ssize(JumpRoute().Jump_Creator);
}

void ZOMBIE_Script::Resume() {
    if (Zombie_Action_State == DIE_ANI && !SpawnStep().Is_PingPong) {
        // A corpse that will not cross over is finished off: the follower shows the ragdoll, and
        // the device that runs it removes it.
        return Mirror->IsRunElsewhere() ? Ragdoll_Start() : Mirror->Network_Destroy();
    }
    if (Zombie_Type == ZOMBIE_TYPE::JUMPER) {
        // The index has to be turned into a spline first, since the move reads its position from
        // that spline.
        Jump_Path_Spline_Init(Jump_Path_Spline_Index);
        Jump_Path_Spline_Move(Jump_Path_Distance);
    }
    if (!Mirror->IsRunElsewhere()) return ResumeOwnAction();
    // A thrower's last attack is not played again on the follower.
    const bool threw = Zombie_Type == ZOMBIE_TYPE::THROWER && PVP_Last_Play_Ani_Index == Ani::ANI_ATK;
    if (!threw) Animations.PlayMirrored(*Animator_Component, PVP_Last_Play_Ani_Index);
}

void ZOMBIE_Script::ResumeOwnAction() {
    // A zombie saved in the middle of a state does not pass through the one that prepared it, so
    // navigation, speed and animation are set up here. States without a case need nothing of the
    // kind and simply carry on.
    switch (Zombie_Action_State) {
        case PVP_CRAWL_MOVE_INIT:
        case PVP_CRAWL_CENTER_MOVE:
            Navi_Move_Resume();
            Animator_Play(Ani::ANI_CRAWL_MOVE);
            break;
        case DIE_ANI:
            // Any other corpse is removed in its next step.
            if (IsPingPong()) Animator_Play(Ani::ANI_CRAWL_MOVE);
            break;
        case PVP_CRAWL_RISE: Animator_Play(Ani::ANI_RISE_1); break;
        case RESPAWN_CRAWL_INIT:
        // Unlike BeginCrawl, this leaves the saved state as it is.
        case RESPAWN_CRAWL: CrawlAtTarget(); break;
        case JUMP_MOVE:
        case JUMP_ATK_FORWARD:
        case JUMP_ATK_BACK: Animator_Play(Ani::ANI_JUMP_START); break;
        case DIRECT_FALL_INIT:
        // The drop moves the zombie by hand, so navigation has to stay out of it.
        case DIRECT_FALL: Navi_Move_All_Stop(); break;
        case DIRECT_FALL_END:
            // Cleared as DirectFall does on landing, since the field held the speed of the drop.
            Direct_Fall_Time = 0;
            Animator_Play(Ani::ANI_DIRECT_FALL_RISE);
            break;
        case MOVE_INIT:
        case MOVE:
            Navi_Move_Resume();
            if (IsRunner()) Navi_Move_Speed(Zombie_Data->RunSpd);
            Animator_Play(IsRunner() || Zombie_Type == ZOMBIE_TYPE::SUICIDER ? Ani::ANI_RUN : Ani::ANI_MOVE);
            break;
        case PVP_CRAWL_PINGPONG_MOVE:
            Navi_Move_Resume();
            Animator_Play(Ani::ANI_MOVE);
            break;
        case ATK_SUICIDER: Animator_Play(Ani::ANI_ATK); break;
        default: break;
    }
}
