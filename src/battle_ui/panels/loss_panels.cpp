/*
 * Turns button names into exit codes for the delegate that a panel was opened with. An init stores
 * that delegate before the panel comes into view, and the button handlers then call it with the
 * code of their own enum. Nothing here removes a panel after it has reported, so the step on view
 * stays as it was.
 */
#include "battle_ui/panels/loss_panels.h"

#include "data/text_key.h"
#include "foundation/localizer.h"

REGISTER_COMPONENT(GAMEOVER_UI_Script, ResultPanel, BattlePanel)
REGISTER_COMPONENT(DEFENCE_GAMEOVER_UI_Script, ResultPanel, BattlePanel)
REGISTER_COMPONENT(EXPERIENCE_RESULT_UI_Script, ResultPanel, BattlePanel)

namespace {

TEXT_KEY(DiedText, "UI", 81);
TEXT_KEY(MissionFailedText, "UI", 480);

/// The choices that both game-over panels have.
template <class Exit>
void ReportLossChoice(const std::string& name, const Delegate_Object& report) {
    // `Exit` is a different enum for each panel, and each must have these four enumerators. A name
    // that is not listed reports nothing.
    if (name == "Retry_Button") report(Exit::RETRY);
    if (name == "Confirm_Button") report(Exit::CONFIRM);
    if (name == "Character_Button") report(Exit::CHARACTER);
    if (name == "Weapon_Button") report(Exit::WEAPON);
}

}  // namespace

void ResultPanel::UI_Init(Delegate_Object exit) {
    UI_Exit_Del = std::move(exit);
    OJ_View();
}

void ResultPanel::ShowStep(bool first) const {
    Step_1_OJ->SetActive(first);
    Step_2_OJ->SetActive(!first);
}

void GAMEOVER_UI_Script::GameOver_Init(GAMEOVER_TYPE type, Delegate_Object exit) {
    // Every type but PLAYER_DIE counts as a failed mission, so a new GAMEOVER_TYPE would get that
    // headline and text.
    const bool died = type == GAMEOVER_TYPE::PLAYER_DIE;
    GameOver_Text_OJ->SetActive(died);
    MissionFail_Text_OJ->SetActive(!died);
    GameOver_Info_Localizer->SetLocalizeKey(died ? DiedText : MissionFailedText);
    UI_Init(std::move(exit));
}

void GAMEOVER_UI_Script::Button_Up_Event(const std::string& name) {
    ReportLossChoice<GAMEOVER_EXIT>(name, UI_Exit_Del);
    if (name == "Gacha_Button") UI_Exit_Del(GAMEOVER_EXIT::GACHA);
}

void DEFENCE_GAMEOVER_UI_Script::Button_Up_Event(const std::string& name) {
    ReportLossChoice<DEFENCE_GAMEOVER_EXIT>(name, UI_Exit_Del);
}

void EXPERIENCE_RESULT_UI_Script::Button_Up_Event(const std::string& name) {
    if (name == "Retry_Button") UI_Exit_Del(EXPERIENCE_RESULT_EXIT::RETRY);
    if (name == "Confirm_Button") UI_Exit_Del(EXPERIENCE_RESULT_EXIT::MAINMENU_MOVE);
}
