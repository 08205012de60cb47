// What a tap does at the tutorial steps that act for the player.

#include "game/game_manager.h"
#include "growth/defense_ui.h"
#include "growth/reward_popups.h"
#include "growth/weapon_detail_ui.h"
#include "lobby/lobby_ui.h"
#include "lobby/main_ui_manager.h"
#include "lobby/stage/scenario_ui.h"
#include "lobby/stage/stage_rules.h"
#include "lobby/tutorial_ids.h"
#include "lobby/tutorial_ui.h"
#include "online/screens/pvp_ui.h"
#include "shop/draw_menu_ui.h"

namespace {

MainUIManager& Manager() {
    return LobbyAccess::UIManager();
}

/// Only when that screen is on top, which it is not when the tutorial that opens it was skipped.
template <class Screen, auto Action>
void On() {
    if (const auto screen = Manager().GetCurUI<Screen>()) std::invoke(Action, *screen);
}

void PressFirstSlot(ScenarioUI& screen) {
    screen.StageWeaponSlot[0]->OnClickWeaponBtn();
}

void EquipEverywhere(WeaponDetailUI& screen) {
    screen.OnClickEquipPVPBtn();
    screen.OnClickEquipPVEBtn();
}

void GiveMachineGun() {
    LobbyAccess::GM().AddWeapon(eWeaponType::WT_MG1);
    const cWeaponData& weapon = LobbyAccess::GameData().WeaponDic.at(eWeaponType::WT_MG1);
    Manager().OpenPopup<WeaponGetPopup>(eUIType::WeaponGet)->SetData(weapon, true);
}

/// The draw screen's own tutorial takes over the overlay.
void HandOverToDraw() {
    const auto screen = Manager().OpenUI<DrawMenuUI>(eUIType::DrawMenu);
    LobbyAccess::GM().isTutorial = false;
    screen->SetData(eDrawSystemType::DST_Weapon_Draw);
}

struct ScriptedAction {
    int Idx, Order;
    void (*Perform)();
};

constexpr ScriptedAction Actions[] = {
    {Tutorial::FirstStage, 2, [] { Manager().OpenUI(eUIType::Scenario); }},
    {Tutorial::FirstStage, 8, [] { stages::StartScenario(LobbyAccess::GM().curScenarioIdx); }},
    {Tutorial::ToWeapon, 5, On<ScenarioUI, PressFirstSlot>},
    {Tutorial::WeaponLevelUp, 1, On<WeaponDetailUI, &WeaponDetailUI::OnClickLevelUpBtn>},
    {Tutorial::WeaponLevelUp, 6, On<WeaponDetailUI, &UIBase::OnClickCloseBtn>},
    {Tutorial::Online, 2, [] { Manager().Lobby->OnClickPVPBtn(); }},
    {Tutorial::Online, 8, On<PVPUI, &PVPUI::OnClickMatching>},
    {Tutorial::MachineGun, 4, GiveMachineGun},
    {Tutorial::MachineGun, 6, [] { Manager().CloseAllPopup(); }},
    {Tutorial::MachineGun, 10, On<ScenarioUI, PressFirstSlot>},
    {Tutorial::EquipMachineGun, 1, On<WeaponDetailUI, EquipEverywhere>},
    {Tutorial::EquipMachineGun, 3, On<WeaponDetailUI, &UIBase::OnClickCloseBtn>},
    {Tutorial::ToSweep, 3, On<ScenarioUI, &ScenarioUI::OnClickSlaughterBtn>},
    {Tutorial::FirstDraw, 1, [] { LobbyAccess::GM().SetTutoState(Tutorial::DrawGuide); }},
    {Tutorial::FirstDraw, 3, On<DrawMenuUI, &DrawMenuUI::OnClickDraw10>},
    {Tutorial::DrawGuide, 1, HandOverToDraw},
    {Tutorial::Defense, 6, [] { Manager().Lobby->OnClickDefenseMode(); }},
    {Tutorial::Defense, 17, On<DefenseUI, &DefenseUI::OnClickPlayStageBtn>},
};

}  // namespace

void TutorialUI::PerformAction() const {
    const auto* action = std::ranges::find_if(
        Actions, [this](const ScriptedAction& row) { return row.Idx == curIdx && row.Order == curOrder; });
    if (action != std::end(Actions)) action->Perform();
}
