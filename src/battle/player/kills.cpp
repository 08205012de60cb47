/*
 * Books a killed zombie to the player who shot it. Zombie_Kill_Count_Init is the entry: for the
 * own player it feeds the path conditions, combo, headshot count, stage counts, reports and first
 * hint, and in an online battle it adds kill points for whichever player made the kill.
 * Multi_Kill_Count gathers kills until Multi_Kill_Operation collects and clears it.
 */
#include "battle/battle_hud.h"
#include "battle/director/director.h"
#include "battle/player/player.h"
#include "battle/weapons/weapon.h"
#include "data/enums/quests.h"
#include "enemies/npc/npc.h"
#include "enemies/zombie/zombie.h"
#include "game/cheat_script.h"
#include "game/reports.h"
#include "net/battle_mode.h"

namespace {

constexpr int KillsUnderFirstHint = 2;
constexpr int ShotsUnderFirstHint = 20;

// A kill with another weapon type neither extends the chain nor breaks it.
bool CountsForCombo(WEAPON_TYPE type) {
    using enum WEAPON_TYPE;
    return type == RIFLE || type == SHOTGUN || type == SMG || type == GRENADE || type == GAS_BOMB;
}

eKillType KillTypeOf(bool headShot, WEAPON_TYPE type) {
    // The headshot comes first, so a headshot is reported as such whatever the weapon.
    if (headShot) return eKillType::KT_HeadShot;
    if (type == WEAPON_TYPE::GRENADE) return eKillType::KT_GrenadeKill;
    return type == WEAPON_TYPE::GAS_BOMB ? eKillType::KT_Explosives : eKillType::KT_None;
}

/// A zombie is worth more for each time that it has crossed the arena.
float KillPointsOf(const ZOMBIE_Script& zombie, bool headShot) {
    if (CHEAT_Script::Cheat_Data_Use_Check() && CHEAT_Script::Cheat_Player_KillPoint > 0) {
        return CHEAT_Script::Cheat_Player_KillPoint;
    }
    const float base = headShot ? zombie.PVP_HeadShot_Kill_Point : zombie.PVP_Kill_Point;
    const float plus = headShot ? zombie.PVP_HeadShot_Kill_Point_Plus : zombie.PVP_Kill_Point_Plus;
    // With a base of 10 and a plus of 2, a zombie that has crossed three times is worth 16.
    return base + plus * static_cast<float>(zombie.PVP_PingPong_Count);
}

}  // namespace

void PLAYER_Script::Zombie_Kill_Count_Init(bool headShot, WEAPON_TYPE weaponType,
                                           engine::Handle<ZOMBIE_Script> zombie) {
    if (IsOwn()) {
        Move_Condition_Count_Init(zombie->Zombie_Index);
        ++Multi_Kill_Count;
        Combo_Count_Init(weaponType);
        Head_Shot_Count_Init(headShot);
        Zombie_Make_Condition_Init(zombie->Zombie_Index);
        Quest_Count_Init(headShot, weaponType, *zombie);
        CountKillForHint();
    }
    if (IsOnlineBattle()) Kill_Point_Plus(headShot, *zombie);
    // Set for a kill by any player, not just the own one.
    GamePlay_Script->Zombie_Die_Operation_Check = true;
}

void PLAYER_Script::Move_Condition_Count_Init(int zombieIndex) {
    Condition_Count_Init(1, zombieIndex);
    // Each NPC keeps its own count, so the player's kills also advance the NPCs' conditions.
    for (const auto& [index, npc] : GamePlay_Script->Npc_Script) npc->Condition_Count_Init(1, zombieIndex);
}

/// The number shown and recorded is that of the kills chained after the first.
void PLAYER_Script::Combo_Count_Init(WEAPON_TYPE weaponType) {
    if (!CountsForCombo(weaponType)) return;
    // The first kill only sets the count to 1. A second in time shows 1 and raises it to 2, and a
    // third shows 2.
    if (Combo_Time > 0) {
        GamePlay_UI_Script->Combo_UI_View(Combo_Count);
        Reports().UAT_MaxComboKillCount(Combo_Count);
        ++Combo_Count;
    } else {
        Combo_Count = 1;
    }
    // Each counted kill gives the full time again; Item_Skill_Time_Operation runs it down.
    Combo_Time = GameConst::ComboKill_TimeSec;
}

void PLAYER_Script::Head_Shot_Count_Init(bool headShot) {
    if (headShot) GamePlay_UI_Script->Msg_UI_View(MSG_KIND::HEAD_SHOT, ++Head_Shot_Count);
}

void PLAYER_Script::Zombie_Make_Condition_Init(int zombieIndex) {
    GAMEPLAY_Script& director = *GamePlay_Script;
    ++director.Zombie_Kill_Count;
    ++director.Zombie_IDX_Kill_Count[zombieIndex];
    // Both counts already hold this kill when the check runs. In a boss stage the check is not
    // made from here.
    if (director.SCENARIO_TYPE != eScenarioStageType::SST_Boss) director.Zombie_Make_Condition_Check();
}

void PLAYER_Script::Quest_Count_Init(bool headShot, WEAPON_TYPE weaponType, const ZOMBIE_Script& zombie) {
    Reports().UAT_ZombieKillCount(zombie.Zombie_Type, KillTypeOf(headShot, weaponType),
                                  Use_Weapon_Script()->WeaponGroupType, 1);
}

void PLAYER_Script::CountKillForHint() {
    GAMEPLAY_Script& director = *GamePlay_Script;
    // The count rises only while the hint is up, because the first test ends the expression
    // otherwise. Kills one and two leave the hint, the third hides it.
    if (!director.Tutorial_Stage_1_UI_Check || ++director.Tutorial_Stage_1_UI_Count <= KillsUnderFirstHint) return;
    HideFirstHint();
}

/// Who has fired a magazine's worth knows how, even if the shots went wide.
void PLAYER_Script::CountShotForHint() {
    if (GamePlay_Script->Tutorial_Stage_1_UI_Check && Weapon_Shot_Count >= ShotsUnderFirstHint) HideFirstHint();
}

void PLAYER_Script::HideFirstHint() {
    GamePlay_Script->Tutorial_Stage_1_UI_Check = false;
    GamePlay_UI_Script->Tutorial_UI_OJ->SetActive(false);
}

void PLAYER_Script::Kill_Point_Plus(bool headShot, const ZOMBIE_Script& zombie) {
    // Points stop at the maximum: with 95 gathered of 100, a kill worth 10 gives 5. The lower
    // bound of 0 keeps a total above the maximum from taking points away.
    const float room = std::max(0.f, GameConst::PVP_KILL_POINT_MAXIMUM_HOLDING - PVP_Kill_Point_Acc);
    const float points = std::min(KillPointsOf(zombie, headShot), room);
    PVP_Kill_Point_Acc += points;
    PVP_Kill_Point_Use += points;
    // The kill counts even when the maximum leaves no points for it.
    ++PVP_Total_Kill_Count;
    // Comes before the message below, which carries the gauge's index and value.
    PVP_Kill_Point_Gauge_Init();
    PVP_Area_Same_Data_Save(PVP_SEND_DATA_TYPE::KILL_POINT);
    SendToMirror("Total_Kill_Count_Plus",
                 {PVP_Total_Kill_Count, PVP_Kill_Point_Gauge_Index, PVP_Kill_Point_Gauge_Value});
}

void PLAYER_Script::Multi_Kill_Operation() {
    // Emptied even when a single kill earns no message, so that it cannot join the kills of the
    // next call.
    const int kills = std::exchange(Multi_Kill_Count, 0);
    if (kills < 2) return;
    GamePlay_UI_Script->Msg_UI_View(MSG_KIND::MULTI_KILL, kills);
    Reports().UAT_MaxMultiKillCount(kills);
}
