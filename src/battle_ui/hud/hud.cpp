/*
 * Prepares the HUD for a battle and passes its buttons on to the director. UI_Init stores the
 * director and the player first, since the set-up steps read both, then picks the roots, weapon
 * slots, timer and boss bars that suit the mode. It raises Operation_Check near its end, and the
 * per-frame drawing and the press of the shot button wait for that flag. Buttons are told apart by
 * name, and an unlisted name does nothing.
 */
#include "battle_ui/hud/hud.h"

#include "battle/clear_rule.h"
#include "battle/director/director.h"
#include "battle/player/player.h"
#include "battle/weapons/aim_ui.h"
#include "battle/weapons/weapon.h"
#include "battle_ui/hud/roulette_cell.h"
#include "data/enums/modes.h"
#include "data/tables/scenario.h"
#include "data/tables/weapon.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "foundation/localizer.h"
#include "game/save/game_data.h"
#include "game/save/saving.h"
#include "net/battle_mode.h"
#include "net/match_link.h"

REGISTER_COMPONENT(GAMEPLAY_UI_Script, BattleHud, BattlePanel)

void GAMEPLAY_UI_Script::UI_Init(const GAMEPLAY_UI_INIT& data) {
    GamePlay_UI_Init = data;
    GamePlay_Script = data.GamePlay_Script;
    Player_Script = data.Player_Script;
    Owner().SetActive(true);
    // The trailing bars are filled too, since ShowHealth moves them on from whatever fill they
    // hold.
    for (const Image& gauge : {Player_HP_Gauge_Img, Player_HP_Gauge_Ani_Img, Defence_Player_HP_Gauge_Img,
                               Defence_Player_HP_Gauge_Ani_Img, Defence_Wave_Gauge_Img}) {
        gauge->Fill = 1;
    }

    // Has to come before SetUpOnline, which switches the level badges back on for groups that
    // already have a level.
    for (const ByGroup<Object>* marks : {&PVP_Weapon_Slot_Level_UI_OJ, &PVP_Level_Effect_OJ}) {
        for (const Object& mark : *marks) mark->SetActive(false);
    }
    HideMessages();
    Wave_Info_UI_OJ->SetActive(false);
    for (const Object& button : ItemButtons()) button->SetActive(true);

    ShowModeRoots();
    if (IsOnlineBattle()) SetUpOnline();
    SetUpSlots();
    for (const Object& effect : ItemReadyEffects()) effect->SetActive(false);
    ActiveSkill_Use_OK_Effect_OJ->SetActive(true);
    ActiveSkill_Icon_Img->SetSprite(Player_Script->Active_Skill_Icon_Img_Name);
    Bullet_Unlimit_Img_View(false);
    // The weapon in use is dereferenced here, so the player must already hold one when the HUD is
    // set up.
    Aim_Type_Init(*Player_Script->Use_Weapon_Script());
    SetUpTimerAndBoss();

    Tutorial_UI_OJ->SetActive(false);
    // The upgrade gauge climbs from empty toward the player's points.
    PVP_Ani_Kill_Point = 0;
    Operation_Check = true;
    OJ_View();
}

void GAMEPLAY_UI_Script::ShowModeRoots() {
    const bool scenario = BattleMode() == eModeType::MT_Scenario, trial = BattleMode() == eModeType::MT_Experience;
    const bool defense = IsDefenseBattle();
    Scenario_UI_OJ->SetActive(!defense && !IsOnlineBattle());
    PVP_UI_OJ->SetActive(IsOnlineBattle());
    Defence_UI_OJ->SetActive(defense);
    Reload_Button_OJ->SetActive(!defense);
    Weapon_UI_OJ->SetActive(!defense);
    Defence_Weapon_UI_OJ->SetActive(defense);
    // Online, the item buttons keep the active state that UI_Init gave them just before, and the
    // stars are left alone.
    if (IsOnlineBattle()) return;
    Quest_UI_OJ->SetActive(scenario);
    Quest_Text_UI_OJ->SetActive(false);

    const auto& records = Saving().GameData.QuestRecord;
    for (size_t i = 0; i < Star_Img_OJ.size(); ++i) {
        // The test for a scenario comes first, so other modes read neither the quest list nor the
        // records. In a scenario each star needs a quest index and a record for it, or at()
        // throws.
        Star_Img_OJ[i]->SetActive(scenario && records.at(GamePlay_Script->Quest_Index.at(i)).isReceived);
        Star_Particle_OJ[i]->SetActive(false);
    }

    // Modes other than the scenario count as unlocked. A trial battle still hides the heal kit and
    // the grenade and keeps the skill.
    const bool unlocked = !scenario || GamePlay_Script->Now_Stage_Index >= GameConst::ACTIVESKILL_UNLOCK_STAGE_INDEX;
    Recovery_Button_OJ->SetActive(unlocked && !trial);
    Grenade_Button_OJ->SetActive(unlocked && !trial);
    ActiveSkill_Button_OJ->SetActive(unlocked);
}

void GAMEPLAY_UI_Script::SetUpSlots() {
    // The group that the battle begins with takes the rifle's place, ahead of it.
    const int RifleSlotPlace = Weapon_Slot_Button_OJ[0]->SiblingIndex();
    eWeaponGroupType first = eWeaponGroupType::WGT_AR;
    if (BattleMode() == eModeType::MT_Experience) {
        first = WeaponTable().Weapon_Attribute.Get(GamePlay_Script->Experience_WEAPON_DATA->WeaponType).WeaponGroupType;
    } else if (!IsOnlineBattle() && !IsDefenseBattle()) {
        first = ScenarioTable().Scenario_Stage.Get(GamePlay_Script->Now_Stage_Index).WeaponGroupSlot1;
    }
    // With the buttons at places 2, 3 and 4 for rifle, shotgun and machine gun, a battle that
    // begins with the machine gun moves it to 2 and pushes the others to 3 and 4. If the rifle is
    // first, nothing moves.
    if (const auto slot = SlotOf(first)) Weapon_Slot_Button_OJ[*slot]->SetSiblingIndex(RifleSlotPlace);

    const ByGroup<bool> carried{Player_Script->Use_Weapon_Group_AR, Player_Script->Use_Weapon_Group_SG,
                                Player_Script->Use_Weapon_Group_MG};
    // With a single group carried there is nothing to switch to, so no slot button is shown. With
    // rifle and machine gun, those two are shown and the shotgun's is hidden.
    const bool hasChoice = std::ranges::count(carried, true) > 1;
    for (size_t i = 0; i < carried.size(); ++i) Weapon_Slot_Button_OJ[i]->SetActive(hasChoice && carried[i]);
}

void GAMEPLAY_UI_Script::SetUpTimerAndBoss() {
    const bool boss = GamePlay_Script->SCENARIO_TYPE == eScenarioStageType::SST_Boss;
    Boss_UI_OJ->SetActive(boss);
    // A boss stage hides this clock even when timed. ShowTime writes the same time to
    // Boss_Time_Text.
    Time_UI_OJ->SetActive(!boss && IsTimed());
    Kill_Goal_UI_OJ->SetActive(!IsOnlineBattle() && !IsDefenseBattle() && GamePlay_Script->KillGoalProgress());
    for (const Object& effect : {Time_Boss_Effect_Red_OJ, Time_Effect_Red_OJ, Time_Effect_Green_OJ}) {
        effect->SetActive(false);
    }
    // Boss_HP_Color needs at least as many entries as there are bars, or at() throws.
    for (size_t i = 0; i < Boss_HP_Img.size(); ++i) Boss_HP_Img[i]->Color = Boss_HP_Color.at(i);
}

bool GAMEPLAY_UI_Script::IsTimed() const {
    return HasTimeLimit(GamePlay_UI_Init.STAGE_CLEAR_TYPE);
}

// ---- Buttons

void GAMEPLAY_UI_Script::Button_Down_Event(const std::string& name) {
    // Only the shot button acts on the press, because it is held; the others act on release. The
    // flag also keeps a press before set-up from reaching an unset director.
    if (Operation_Check && name == "Shot_Button") GamePlay_Script->Shot_Button_Event(true);
}

void GAMEPLAY_UI_Script::Button_Up_Event(const std::string& name) {
    // A held shot button is also let go as the scene ends, when the director may have gone first.
    if (!GamePlay_Script) return;
    GAMEPLAY_Script& director = *GamePlay_Script;
    // Letting go does not depend on Operation_Check, unlike the press.
    if (name == "Shot_Button") return director.Shot_Button_Event(false);
    if (name == "Grenade_Button") return director.Grenade_Button_Event();
    if (name == "Recovery_Button") return director.Recovery_Button_Event();
    if (name == "ActiveSkill_Button") return director.ActiveSkill_Button_Event();
    if (name == "Weapon_Slot_AR_Button") return director.Change_Button_Event(eWeaponGroupType::WGT_AR);
    if (name == "Weapon_Slot_SG_Button") return director.Change_Button_Event(eWeaponGroupType::WGT_SG);
    if (name == "Weapon_Slot_MG_Button") return director.Change_Button_Event(eWeaponGroupType::WGT_MG);
    if (name == "Reload_Button") return director.Reload_Button_Event();
    if (name == "Weapon_LevelUp_Button") return director.PVP_Weapon_Upgrade_Button_Event();
    if (name == "Option_Button") return director.Option_Button_Event();
    if (name == "GiveUp_Button") return director.GiveUp_Button_Event();
}

// Gives a name that Button_Up_Event understands: options in normal play, giving up in online play,
// and an empty string in any other state.
std::string GAMEPLAY_UI_Script::BackKeyButton() const {
    if (GamePlay_Script->GamePlay_State == GAMEPLAY_STATE::GAME_PLAY) return "Option_Button";
    return GamePlay_Script->PVP_GamePlay_State == PVP_GAMEPLAY_STATE::PVP_GAME_PLAY ? "GiveUp_Button" : "";
}

// Going into a pause leaves an online match altogether, while other battles get the same call as
// the option button. Coming back does nothing here. The director is tested because a pause can
// arrive before UI_Init.
void GAMEPLAY_UI_Script::OnPause(bool paused) {
    if (!paused) return;
    if (IsOnlineBattle()) {
        MATCHLINK_Script::i().Disconnect();
    } else if (GamePlay_Script) {
        GamePlay_Script->Option_Button_Event();
    }
}
