/*
 * Plays the computer's side as a state machine that advances with Update. After an opening wait it
 * searches for a zombie, turns to one of its body parts and fires until the target is lost or an
 * early reload sends it back to aiming. It acts through the director's player B, whose script
 * holds the weapon and health state. AI_Operation_Init must come before Operation_Check_Init,
 * because it switches the bot off while resetting it.
 */
#include "battle/bot/bot.h"

#include "battle/director/director.h"
#include "battle/player/player.h"
#include "battle/weapons/weapon.h"
#include "data/game_const.h"
#include "enemies/zombie/zombie.h"
#include "engine/scene/time.h"
#include "game/play_state.h"
#include "net/timers.h"

using enum PVP_AI_STATE;
using enum eWeaponGroupType;

namespace {

constexpr float OpeningWait = 2;
constexpr float LongestTurn = 2;
constexpr float WeaponChangeDelay = 2;
constexpr int EvenChance = 50;

int Percentile() {
    return engine::Random().Range(0, 100);
}

float ReloadRateOf(eWeaponGroupType group) {
    if (group == WGT_SG) return GameConst::PVP_AI_SG_POINT_RATE;
    return group == WGT_MG ? GameConst::PVP_AI_MG_POINT_RATE : GameConst::PVP_AI_AR_POINT_RATE;
}

int UpgradeLevelOf(const PLAYER_Script& player, eWeaponGroupType group) {
    if (group == WGT_SG) return player.PVP_Weapon_Level_SG;
    return group == WGT_MG ? player.PVP_Weapon_Level_MG : player.PVP_Weapon_Level_AR;
}

// A weighted draw: each part's weight is taken off the roll until nothing is left. With weights of
// 20 for the head and 50 for the body, a roll of 60 drops to 40, then to -10, and picks the body.
// The array must keep the order of AI_Target_Point. A part without an object passes its turn to
// the next, and the body is the answer when the list runs out.
engine::Handle<engine::Object> PickBodyPart(const ZOMBIE_Script& zombie) {
    const std::array parts{zombie.AI_Target_Head_OJ,  zombie.AI_Target_Body_OJ,  zombie.AI_Target_L_Arm_OJ,
                           zombie.AI_Target_R_Arm_OJ, zombie.AI_Target_L_Leg_OJ, zombie.AI_Target_R_Leg_OJ};
    float roll = engine::Random().Range(0.f, 100.f);
    for (size_t part = 0; part < parts.size(); ++part) {
        roll -= zombie.AI_Target_Point[part];
        if (roll <= 0 && parts[part]) return parts[part];
    }
    return zombie.AI_Target_Body_OJ;
}

}  // namespace

PVP_AI_Script& PVP_AI_Script::i() {
    if (!s_Instance) {
        engine::Object& holder = engine::NewObject("PVP_AI_Script");
        engine::KeepAcrossScenes(holder);
        s_Instance = holder.Add<PVP_AI_Script>();
        Use(*s_Instance, s_Instance);
    }
    return *s_Instance;
}

// Timers that are not reset here are cleared on the way into the state that uses them, so nothing
// carries over from an earlier battle.
void PVP_AI_Script::AI_Operation_Init(engine::Handle<GAMEPLAY_Script> director) {
    GamePlay_Script = director;
    Operation_Check = Reload_Point_Check = false;
    PVP_AI_State = IDLE;
    Reload_Rate = Wait_Time = Weapon_Change_Delay_Time = 0;
    Reload_Point = 0;
}

void PVP_AI_Script::Operation_Check_Init(bool check) {
    // Outside a battle against the bot the call is ignored, whether it asks for on or off.
    if (PlayState().isPlayWithAI) Operation_Check = check;
}

// Needs a director. AI_Operaton checks for one before each step, but Weapon_Change_Opeartion is
// called from outside and relies on its caller having set one.
PLAYER_Script& PVP_AI_Script::Player() const {
    return *GamePlay_Script->Player_B_Script;
}

void PVP_AI_Script::AI_Operaton() {
    if (!Operation_Check || !GamePlay_Script) return;
    switch (PVP_AI_State) {
        case IDLE:
            if (Elapsed(Wait_Time, OpeningWait)) PVP_AI_State = ZOMBIE_SEARCH_INIT;
            break;
        // A step of its own, so that each return to searching first waits the full
        // Atk_Wait_Time_MAX again.
        case ZOMBIE_SEARCH_INIT:
            Atk_Wait_Time_NOW = 0;
            PVP_AI_State = ZOMBIE_SEARCH;
            break;
        case ZOMBIE_SEARCH:
            if (Elapsed(Atk_Wait_Time_NOW, Atk_Wait_Time_MAX)) Search();
            break;
        case ZOMBIE_ATK_MOVE:
            TurnToTarget();
            Recovery_Use_Opertion();
            break;
        case ZOMBIE_ATK: Attack(); break;
    }
}

// ---- Choosing a target

void PVP_AI_Script::Search() {
    Target_Search();
    if (Target_Zombie_Script) {
        Aim_Move_TimeOver = 0;
        PVP_AI_State = ZOMBIE_ATK_MOVE;
        return;
    }
    // With nothing to shoot at, about half of the searches use the lull to reload.
    if (Percentile() <= EvenChance) {
        StopFiring();
        Player().Reload_Start();
    }
    PVP_AI_State = ZOMBIE_SEARCH_INIT;
}

void PVP_AI_Script::Target_Search() {
    std::vector<engine::Handle<ZOMBIE_Script>> zombies = GamePlay_Script->Zombies();
    // IsEnemy goes first because it also rejects empty handles, which the second test would
    // dereference.
    std::erase_if(zombies, [this](auto zombie) { return !IsEnemy(zombie) || !zombie->AI_Atk_Tartget_Search_OK; });
    // Pairs compare by priority first, and distance only breaks ties: priority 1 at 9 metres beats
    // priority 2 at 3 metres. The lowest pair wins.
    const auto urgency = [](auto zombie) { return std::pair(zombie->AI_Atk_Priority, zombie->Target_Distance()); };
    // The minimum of an empty range is undefined, hence the test for empty.
    Target_Zombie_Script = zombies.empty() ? nullptr : std::ranges::min(zombies, {}, urgency);
    if (Target_Zombie_Script) Atk_Target_Point_OJ = PickBodyPart(*Target_Zombie_Script);
}

// A zombie counts while it has health and stands outside the director's Player_Area_Type. An empty
// handle is no enemy, so callers may pass a target that has since been removed.
bool PVP_AI_Script::IsEnemy(engine::Handle<ZOMBIE_Script> zombie) const {
    return zombie && zombie->Zombie_HP_NOW > 0 && zombie->Area_Type != GamePlay_Script->Player_Area_Type;
}

// ---- Fighting

void PVP_AI_Script::TurnToTarget() {
    if (!IsEnemy(Target_Zombie_Script)) {
        StopFiring();
        PVP_AI_State = ZOMBIE_SEARCH_INIT;
        return;
    }
    Player().PVP_AI_Char_OJ_Move_Operation(Atk_Target_Point_OJ, Aim_Move_Speed);
    // Firing starts once the shot check accepts the chosen part, or after LongestTurn at the
    // latest, so a part that cannot be hit does not hold the bot here forever. Elapsed stands
    // first so that it is called on every pass.
    if (!Elapsed(Aim_Move_TimeOver, LongestTurn) && !Player().AI_Shot_Atk_Check(Atk_Target_Point_OJ->Name())) return;
    Aim_Move_TimeOver = Skill_Use_Time = 0;
    // Looked up on each entry to the attack, since the weapon may have changed since the last one.
    Reload_Rate = ReloadRateOf(Player().Use_Weapon_Script()->WeaponGroupType);
    PVP_AI_State = ZOMBIE_ATK;
}

void PVP_AI_Script::Attack() {
    PLAYER_Script& player = Player();
    // A weapon change starts this at 2 seconds. Until it has run down, the attack does nothing
    // else, not even notice that the target has died.
    if (Weapon_Change_Delay_Time > 0) {
        Weapon_Change_Delay_Time = std::max(Weapon_Change_Delay_Time - engine::Time::Delta(), 0.f);
        return;
    }
    if (!IsEnemy(Target_Zombie_Script)) {
        StopFiring();
        // Losing a target during the attack, whoever killed it, brings one upgrade until the total
        // level reaches the limit.
        if (player.PVP_Weapon_Upgrade_Total_Level < PLAYER_Script::PVP_Weapon_Upgrade_Count()) {
            player.PVP_Weapon_Upgrade_Start();
        }
        PVP_AI_State = ZOMBIE_SEARCH_INIT;
        return;
    }
    player.Shot_Button_Check = true;
    player.PVP_AI_Char_OJ_Move_Operation(Atk_Target_Point_OJ, Aim_Move_Speed);
    if (ReloadsEarly()) {
        StopFiring();
        player.Reload_Start();
        // The target is kept, so the bot aims at the same body part again instead of searching.
        PVP_AI_State = ZOMBIE_ATK_MOVE;
        return;
    }
    if (Elapsed(Skill_Use_Time, Target_Zombie_Script->AI_Atk_Change_Time)) UseSkillOrGrenade();
    Recovery_Use_Opertion();
}

/// It makes up its mind once a magazine.
bool PVP_AI_Script::ReloadsEarly() {
    // A rate of 0.5 and a magazine of 30 make 15 shots enough. At the 15th the chance is rolled
    // once, and Reload_Point_Check then blocks further rolls until it is cleared. A chance of 0.3
    // becomes 30 for the comparison with the percentile.
    const float enough = Reload_Rate * static_cast<float>(Player().Use_Weapon_Magazine_MAX());
    if (Reload_Point_Check || static_cast<float>(Reload_Point) < enough) return false;
    Reload_Point_Check = true;
    return Percentile() <= engine::RoundToInt(GameConst::PVP_AI_RELOADCHANCE_PER * 100);
}

void PVP_AI_Script::UseSkillOrGrenade() {
    // The skill comes first, and a grenade is thrown only when the skill cannot be used.
    if (Player().ActiveSkill_Use_Check()) {
        Player().ActiveSkill_Start();
    } else if (Grenade_Item_Count > 0) {
        Player().Grenade_Start();
    }
}

void PVP_AI_Script::Recovery_Use_Opertion() {
    PLAYER_Script& player = Player();
    // With a rate of 0.3 and 1000 health at most, the bot heals at 300 or less.
    const float hurt = GameConst::PVP_AI_RAMAINHP_RATE * static_cast<float>(player.Player_HP_Max);
    if (Recovery_Item_Count > 0 && static_cast<float>(player.Player_HP_Now) <= hurt) player.Recovery_Start();
}

/// A reload or a throw that is under way goes on.
void PVP_AI_Script::StopFiring() {
    PLAYER_Script& player = Player();
    player.Shot_Button_Check = false;
    if (player.Shooting_State == SHOOTING_STATE::SHOOTING) player.Shooting_State = SHOOTING_STATE::IDLE;
}

void PVP_AI_Script::Weapon_Change_Opeartion() {
    PLAYER_Script& player = Player();
    WEAPON_Script& weapon = *player.Use_Weapon_Script();
    Weapon_Change_Delay_Time = WeaponChangeDelay;
    // Both states are forced to idle, so a shot or a reload under way is dropped before the
    // change.
    player.Shooting_State = SHOOTING_STATE::IDLE;
    weapon.Reload_State = RELOAD_STATE::IDLE;
    // The range test relies on the three groups being neighbours in the enum. A weapon outside
    // them is kept, though the delay above still applies.
    if (weapon.WeaponGroupType < WGT_AR || weapon.WeaponGroupType > WGT_MG) return;

    // These are the two groups that are not in hand, and the one with the higher upgrade level is
    // taken. Holding SG with AR at level 3 and MG at 1, the lead is 1 - 3 = -2, so AR is chosen.
    // Equal levels are settled by a roll.
    const eWeaponGroupType earlier = weapon.WeaponGroupType == WGT_AR ? WGT_SG : WGT_AR;
    const eWeaponGroupType later = weapon.WeaponGroupType == WGT_MG ? WGT_SG : WGT_MG;
    const int lead = UpgradeLevelOf(player, later) - UpgradeLevelOf(player, earlier);
    player.Weapon_Change_Start(lead > 0 || (lead == 0 && Percentile() > EvenChance) ? later : earlier);
}
