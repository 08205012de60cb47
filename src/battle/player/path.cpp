/*
 * Takes a player along the points of his path and turns him on the way and on arrival.
 * Move_Data_Init has to build the steps and points before Player_Move_Point_Init places the player
 * on the first. From then on Auto_Move_Condition_Operation starts the next step when the current
 * one's condition holds, Auto_Move_Operation walks, and Arrive ends the walk. The animation
 * component is enabled only for the walk, and its state also tells the other methods whether a
 * walk has begun.
 */
#include "battle/director/director.h"
#include "battle/player/move_point.h"
#include "battle/player/player.h"
#include "data/enums/modes.h"
#include "data/tables/scenario.h"
#include "enemies/path_condition.h"
#include "enemies/pvp_move_points.h"
#include "engine/anim/clip_player.h"
#include "engine/scene/time.h"
#include "foundation/sound_manager.h"
#include "net/battle_mode.h"

REGISTER_COMPONENT(PLAYER_MOVE_POINT_Script)

namespace {

using engine::Time::Delta;

constexpr std::string_view WalkClip = "PlayCam_Walk";
constexpr float SamePlace = 0.00001f;
constexpr float TurnDoneDegrees = 0.05f;
constexpr float WalkingTurnFactor = 1.5f;
constexpr float CameraSettleRate = 2;
constexpr float CameraAtRest = 0.01f;

// On the first two maps each side starts looking a little down and to the left.
constexpr engine::Vec3 ArenaAimA{5, -6, 0};
constexpr engine::Vec3 ArenaAimB{5, -4, 0};

PLAYER_MOVE_DATA StepOf(const cStage_PlayerScenario& row) {
    return {
        .Move_Order = row.ScenarioOder,
        .Move_Point_Index = row.PlayerMovePointIDX,
        .Moving_Angle_Change = row.MovingAngleChange,
        .Angle_Change = row.UseAngleChange,
        .Angle_Speed = row.Angle_Speed,
        .Control_Block_Time = row.Control_Block_Time,
        .Move_Condition_Type = row.MoveConditionType,
        .Move_Condition_1_Value = static_cast<float>(row.MoveConditionTypeV1),
        .Move_Condition_2_Value = static_cast<float>(row.MoveConditionTypeV2),
        .Move_Delay_Time = row.MoveDelayTime,
        .Move_Speed = row.MoveSpeed,
    };
}

// The limits belong to the faster side: 1.5 already gets the second period and 2.5 the third.
// FootstepSound has its own limits in GameConst, so changing one set does not move the other.
float FootstepPeriod(float speed) {
    constexpr float Stroll = 1.5f;
    constexpr float Walk = 2.5f;
    if (speed < Stroll) return GameConst::SOUND_PLAYER_MOVE1_CYCLE_SEC;
    return speed < Walk ? GameConst::SOUND_PLAYER_MOVE2_CYCLE_SEC : GameConst::SOUND_PLAYER_MOVE3_CYCLE_SEC;
}

std::string_view FootstepSound(float speed) {
    if (speed < GameConst::PLAYERMOVE_SPD_SECTION_1) return "Player_Move1";
    return speed < GameConst::PLAYERMOVE_SPD_SECTION_2 ? "Player_Move2" : "Player_Move3";
}

}  // namespace

/// An online player has a path of one step, which it never leaves.
void PLAYER_Script::Player_Angle_Init() {
    Char_Rotation_Speed_Init();
    Player_Char_OJ_Rotation = Player_Char_OJ->LocalRotation();
    if (BattleMode() == eModeType::MT_Scenario) {
        const float pitch =
            ScenarioTable().Stage_PlayerScenario.Get(GamePlay_Script->Scenario_Pattern_IDX).Player_X_value;
        // A pitch of 0 in the table means that the rig keeps the rotation it was placed with.
        if (pitch != 0) Player_Char_OJ_Rotation = engine::FromEuler(pitch, 0, 0);
    } else if (IsOnlineBattle() && (GamePlay_Script->PVP_Map_IDX == 1 || GamePlay_Script->PVP_Map_IDX == 2)) {
        Player_Char_OJ_Rotation = engine::FromEuler(Area_Type == AREA_TYPE::AREA_B ? ArenaAimB : ArenaAimA);
    }
    // For the other players the rotation is only stored, and their rig is not turned here.
    if (IsOwn()) Player_Char_OJ->SetLocalRotation(Player_Char_OJ_Rotation);
}

void PLAYER_Script::Move_Data_Init() {
    if (IsOnlineBattle()) {
        const PVP_MOVE_POINT_Script& arena = *GamePlay_Script->PVP_Move_Point_Script;
        const bool swapped = GamePlay_Script->PVP_AI_Check && GamePlay_Script->PVP_AI_Pos_Change_Check;
        Move_Data_Script = {PLAYER_MOVE_DATA()};
        // The two conditions cancel out. Side A starts at A and side B at B; when the bot's battle
        // is swapped, A gives true != true, so side A starts at B and side B at A.
        Move_Point_OJ = {(Area_Type == AREA_TYPE::AREA_A) != swapped ? arena.Player_Start_Pos_A
                                                                     : arena.Player_Start_Pos_B};
        return;
    }
    for (const auto* row : ScenarioTable().Stage_PlayerScenario.All(GamePlay_Script->Scenario_Pattern_IDX)) {
        // Rows are appended in table order, and Move_Order is an index into this list, not the
        // row's own order number. The list has to be empty beforehand, or the steps would double.
        Move_Data_Script.push_back(StepOf(*row));
    }
    Move_Point_OJ = GamePlay_Script->Player_Move_Point_Script_Area_A->Player_Move_Point;
}

void PLAYER_Script::Player_Move_Point_Init() {
    // Throws if there is no step or if the step names a point that does not exist.
    Move_Target_OJ = Move_Point_OJ.at(Move_Data_Script.at(0).Move_Point_Index);
    Owner().SetPosition(Move_Target_OJ->Position());
    Owner().SetRotation(Move_Target_OJ->Rotation());
    Run(Pos_Set_IEnumerator());
}

void PLAYER_Script::Auto_Move_Operation() {
    if (!Move_Operation_Check) return;
    // The walk, its animation and its footsteps all wait until the delay has run out.
    Move_Delay_Time = std::max(0.f, Move_Delay_Time - Delta());
    if (Move_Delay_Time > 0) return;

    // The component is off until the walk begins and Arrive switches it off again, so this setup
    // runs once for each walk. The sound time of 0 lets the first footstep sound at once.
    if (!Is_Animation_Component()) {
        Animation_Component_Init(true);
        Ani_Walk_Play();
        Player_Move_Sound_Time = 0;
        Player_Move_Sound_Time_MAX = FootstepPeriod(Move_Speed);
    }
    const Vec3 target = Move_Target_OJ->Position();
    Owner().SetPosition(engine::MoveTowards(Owner().Position(), target, Delta() * Move_Speed));
    PlayFootsteps();
    // A tiny distance is accepted because float positions need not match exactly.
    if (distance(Owner().Position(), target) < SamePlace) Arrive();
}

void PLAYER_Script::PlayFootsteps() {
    Player_Move_Sound_Time -= Delta();
    if (Player_Move_Sound_Time > 0) return;
    Player_Move_Sound_Time = Player_Move_Sound_Time_MAX;
    SoundManager::i().Sound_Play_UI_SE(FootstepSound(Move_Speed));
}

void PLAYER_Script::Arrive() {
    // Next_Move_Start has already raised Move_Order, so this is the step of the point just
    // reached.
    const PLAYER_MOVE_DATA& step = Move_Data_Script[Move_Order];
    Move_Operation_Check = false;
    // The turn made while walking gives way to the turn on the spot, if the step asks for one.
    Move_ING_Angle_Check = false;
    Move_END_Angle_Check = step.Angle_Change;
    Move_Angle_Target_OJ = Move_Target_OJ;
    Move_Angle_Speed = step.Angle_Speed;
    Move_Angle_Block_Time = step.Control_Block_Time;

    Ani_Walk_Stop();
    // Has to happen before the routine below starts, because that routine ends as soon as it sees
    // the component enabled.
    Animation_Component_Init(false);
    Run(Pos_Set_IEnumerator());
    GamePlay_Script->Zombie_Make_Condition_Check();
}

void PLAYER_Script::Auto_Move_Condition_Operation() {
    // The last step has no successor. Without this test Next_Move_Start would read past the end of
    // the list.
    const bool isLast = Move_Order + 1 >= std::ssize(Move_Data_Script);
    if (isLast || Move_Operation_Check) return;
    // The condition for leaving belongs to the step where the player stands, not to the one he
    // goes to.
    const PathCondition condition = ConditionOf(Move_Data_Script[Move_Order]);
    if (condition.Holds(Move_Zombie_Kill_Count, Zombie_Kill_Target_Count, *GamePlay_Script)) Next_Move_Start();
}

void PLAYER_Script::Next_Move_Start() {
    // A walk takes its speed and delay from the step it leaves, but its point and turning from the
    // step it goes to. From step 0 to step 1, the Move_Speed of step 0 and the Move_Point_Index of
    // step 1 count.
    const PLAYER_MOVE_DATA& from = Move_Data_Script[Move_Order];
    const PLAYER_MOVE_DATA& to = Move_Data_Script[++Move_Order];
    Move_Operation_Check = true;
    Move_Speed = from.Move_Speed;
    Move_Delay_Time = from.Move_Delay_Time;
    Move_ING_Angle_Check = to.Moving_Angle_Change;
    // Makes Move_Ing_Rotation_Operation work out a new turning speed for this walk.
    Moving_Start_Init_Check = false;
    Move_Target_OJ = Move_Point_OJ.at(to.Move_Point_Index);
}

void PLAYER_Script::Move_Ing_Rotation_Operation() {
    if (!Move_ING_Angle_Check || Move_Delay_Time > 0) return;
    // The exchange lets this run only on the first frame after the delay, so the speed rests on
    // the whole distance and does not grow as the point gets nearer.
    if (!std::exchange(Moving_Start_Init_Check, true)) {
        // The lower bound avoids a division by zero when the player already stands on the point.
        const float way = std::max(0.01f, distance(Owner().Position(), Move_Target_OJ->Position()));
        // Longer walks turn more slowly. A speed of 2 over a distance of 10 gives 0.3, while over
        // 2 it would give 1.5 and is held at 1.
        Moving_Angle_Speed = std::min(1.f, Move_Speed / way * WalkingTurnFactor);
    }
    TurnToward(*Move_Target_OJ, Moving_Angle_Speed);
}

/// The pull goes on after the turn is done, until the player aims.
void PLAYER_Script::Move_End_Rotation_Operation() {
    if (!Move_END_Angle_Check || !TurnToward(*Move_Angle_Target_OJ, Move_Angle_Speed)) return;
    // A finished turn ends the block early, so the player can shoot without waiting for the rest
    // of Control_Block_Time.
    Move_Angle_Block_Time = 0;
    Shot_Button_Block_Check = false;
}

/// The body takes the point's yaw and the aim its pitch. True once the body is there.
bool PLAYER_Script::TurnToward(const engine::Object& point, float speed) {
    const Vec3 angles = point.Euler();
    const engine::Quat yaw = engine::FromEuler(0, angles.y, 0);
    // Each frame covers a share of the angle that is left: at speed 2 and 0.02 seconds, 4 percent.
    // The turn slows towards its end, which is why the test below accepts a small remainder.
    Owner().SetRotation(engine::Slerp(Owner().Rotation(), yaw, Delta() * speed));
    Player_Char_OJ_Rotation =
        engine::Slerp(Player_Char_OJ_Rotation, engine::FromEuler(angles.x, 0, 0), Delta() * speed);
    // Only the yaw decides; the pitch may still be on its way.
    return engine::AngleBetween(Owner().Rotation(), yaw) <= TurnDoneDegrees;
}

void PLAYER_Script::Angle_Block_Operation() {
    if (Move_Angle_Block_Time <= 0) return;
    Drag.Reanchor();
    Move_Angle_Block_Time = std::max(0.f, Move_Angle_Block_Time - Delta());
    // The button is freed on the frame in which the time reaches 0. Later calls return at the top
    // and leave the flag alone.
    Shot_Button_Block_Check = Move_Angle_Block_Time > 0;
}

void PLAYER_Script::Condition_Count_Init(int count, int zombieIndex) {
    // Neither Next_Move_Start nor Arrive resets these counts, so kills from earlier steps stay in
    // them.
    Move_Zombie_Kill_Count += count;
    Zombie_Kill_Target_Count[zombieIndex] += count;
}

bool PLAYER_Script::Is_Animation_Component() const {
    return Animation_Component->IsEnabled();
}

void PLAYER_Script::Animation_Component_Init(bool enabled) {
    Animation_Component->SetEnabled(enabled);
}

void PLAYER_Script::Ani_Walk_Play() {
    Animation_Component->Play(WalkClip);
    IsPlay_Walk_Ani = true;
}

void PLAYER_Script::Ani_Walk_Stop() {
    Animation_Component->Stop();
    IsPlay_Walk_Ani = false;
}

void PLAYER_Script::PlayCam_Walk_Init(bool play) {
    // Pauses and resumes the sway of a walk in progress. IsPlay_Walk_Ani is left as it is, so that
    // a later call can start the clip again.
    if (!IsPlay_Walk_Ani) return;
    if (play) {
        Animation_Component->Play(WalkClip);
    } else {
        Animation_Component->Stop();
    }
}

/// Brings the camera back from wherever the walking sway left it.
engine::Routine PLAYER_Script::Pos_Set_IEnumerator() {
    // Eases the camera towards its zero position, a part of the remaining way each frame, until it
    // is close enough. It gives up when a new walk enables the animation, as both would otherwise
    // move the camera.
    while (length(Player_Camera_OJ->LocalPosition()) > CameraAtRest && !Is_Animation_Component()) {
        Player_Camera_OJ->SetLocalPosition(
            engine::Lerp(Player_Camera_OJ->LocalPosition(), Vec3(), CameraSettleRate * Delta()));
        co_await engine::NextFrame();
    }
}
