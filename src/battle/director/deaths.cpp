/*
 * Holds back the deaths of a frame's kills until the rules have judged them, then lets the bodies
 * fall or replays the shot that cleared the stage. Bullet hits record the target and the frame of
 * the kill. Zombie_Die_Operation reads that record with Last_Shot_Type and picks plain deaths, a
 * short slow motion or the replay. The replay calls back when its bullet strikes, and
 * Last_Shot_Operation then waits before it moves GamePlay_State to GAME_CLEAR_INIT.
 */
#include "battle/battle_hud.h"
#include "battle/cinematics/last_shot.h"
#include "battle/director/director.h"
#include "battle/link.h"
#include "battle/player/player.h"
#include "data/game_const.h"
#include "enemies/zombie/zombie.h"
#include "game/cheat_script.h"
#include "net/timers.h"

namespace {

constexpr float PassTimeScale = 0.2f;
constexpr float PassSeconds = 0.3f;
constexpr float SecondsAfterReplay = 2;
constexpr float SecondsAfterBossReplay = 5;

/// 1 is the near replay, 3 the far one.
int ReplayIndex(float distance) {
    if (CHEAT_Script::Cheat_Data_Use_Check() && CHEAT_Script::Cheat_Last_Shot_Index > 0) {
        return std::min(CHEAT_Script::Cheat_Last_Shot_Index, 3);
    }
    if (distance >= GameConst::LASTSHOT_RANGE_SECTION_3) return 3;
    return distance >= GameConst::LASTSHOT_RANGE_SECTION_2 ? 2 : 1;
}

}  // namespace

/// A pellet that only wounds does not replace one of the same blast that killed.
void GAMEPLAY_Script::Last_Shot_Pos_Init(engine::Handle<ZOMBIE_Script> zombie, ObjectHandle hitPart, Vec3 start,
                                         Vec3 hitPoint) {
    // Needs the HP with this hit already taken off. Within one frame, a wound and then a kill
    // leaves the kill on record, a kill and then a wound keeps the kill, and of two kills the
    // later one stays.
    if (zombie->Zombie_HP_NOW <= 0) {
        LastBulletKillFrame = engine::Time::Frame();
    } else if (WasKilledByBullet()) {
        return;
    }
    Last_Zombie_Script = zombie;
    Last_Shot_Target_OJ = hitPart;
    Last_Shot_Start_Vec = start;
    Last_Shot_Target_Vec = hitPoint;
    zombie->Hit_OJ_Init(hitPoint, hitPart);
}

bool GAMEPLAY_Script::WasKilledByBullet() const {
    return LastBulletKillFrame == engine::Time::Frame();
}

void GAMEPLAY_Script::Zombie_Die_Operation() {
    const bool inPlay =
        GamePlay_State == GAMEPLAY_STATE::GAME_PLAY || PVP_GamePlay_State == PVP_GAMEPLAY_STATE::PVP_GAME_PLAY;
    if (!inPlay || !std::exchange(Zombie_Die_Operation_Check, false)) return;
    // The exchange stands first so that Normal_Clear_Check is used up even when no bullet killed.
    // Behind the && it could stay set and forbid a later replay.
    const bool replayable = !std::exchange(Normal_Clear_Check, false) && WasKilledByBullet();
    if (Last_Shot_Type == LAST_SHOT_TYPE::NONE) return ReleaseDeaths();

    // Out of GAME_PLAY, LateUpdate no longer asks the clear and loss rules, so the outcome cannot
    // change while the last shot is shown.
    GamePlay_State = GAMEPLAY_STATE::GAME_PLAY_LAST_SHOT;
    Clear_Ani_Time = 0;
    if (Last_Shot_Type == LAST_SHOT_TYPE::LAST_SHOT_OK && replayable) return BeginReplay();
    Last_Shot_Type = LAST_SHOT_TYPE::LAST_SHOT_PASS;
    // The wait counts scaled time: PassSeconds of 0.3 at a scale of 0.2 lasts 1.5 real seconds.
    engine::Time::SetScale(PassTimeScale);
    ReleaseDeaths();
}

/// The killed have been waiting, in case their death is to be replayed.
void GAMEPLAY_Script::ReleaseDeaths() {
    for (const auto& zombie : Zombies()) zombie->Die_Ani_Start();
    for (const auto& player : {Player_A_Script, Player_B_Script}) {
        if (player) player->Hit_Bomb_Explosion_Effect();
    }
}

void GAMEPLAY_Script::BeginReplay() {
    GamePlay_UI_Script->Aim_Hit_Img_View(false);
    ShowReticle(false);
    GamePlay_UI_Script->Owner().SetActive(false);  // With its heartbeat and its pending warnings.
    StopActors();
    FreezeCrowd(true);
    Zombie_LastShot_Destroy();
    Player_Script->Owner().SetActive(false);
    Last_Shot_Ani_Make();
}

/// Round a bomber the others stay, to be caught in its blast.
void GAMEPLAY_Script::Zombie_LastShot_Destroy() {
    if (Last_Zombie_Script->Zombie_Type == ZOMBIE_TYPE::BOMBER) return;
    for (const auto& zombie : Zombies()) {
        if (zombie == Last_Zombie_Script) continue;
        // Zombies() gave a copy, so taking entries out here does not upset the walk.
        Zombie_Dictionary_Remove(zombie->Zombie_ID);
        engine::Destroy(zombie->Owner());
    }
}

void GAMEPLAY_Script::Last_Shot_Ani_Make() {
    const int index = ReplayIndex(distance(Player_Script->Owner().Position(), Last_Shot_Target_OJ->Position()));
    const LAST_SHOT_INIT_DATA data{Last_Zombie_Script, Last_Shot_Start_Vec, Last_Shot_Target_Vec, index, Player_Script};
    const auto replay =
        Link_Script::Resources_Load(engine::Format("6_Effect_Prefab/LAST_SHOT_Camera_{0}", index))->Instantiate();
    replay->Get<LAST_SHOT_ANI_Script>()->Init(data, Bound([this] { Last_Shot_Ani_Delegate(); }));
}

/// The replayed bullet has struck.
void GAMEPLAY_Script::Last_Shot_Ani_Delegate() {
    // Undoes the freeze for zombies and civilians only. The player and the turret, stopped by
    // StopActors, stay off.
    FreezeCrowd(false);
    ReleaseDeaths();
    engine::Time::SetScale(1);
    Last_Shot_End_Time_Check = true;
}

void GAMEPLAY_Script::Last_Shot_Operation() {
    const bool passed = Last_Shot_Type == LAST_SHOT_TYPE::LAST_SHOT_PASS;
    // Clear_Ani_Time does not run until the replay's bullet has struck, so the 2 or 5 seconds are
    // counted from the impact and not from the start of the replay.
    if (!passed && !Last_Shot_End_Time_Check) return;
    const float afterReplay =
        SCENARIO_TYPE == eScenarioStageType::SST_Boss ? SecondsAfterBossReplay : SecondsAfterReplay;
    if (!Elapsed(Clear_Ani_Time, passed ? PassSeconds : afterReplay)) return;
    engine::Time::SetScale(1);
    GamePlay_State = GAMEPLAY_STATE::GAME_CLEAR_INIT;
}
