/*
 * Fills the two panels that come before the fighting: the versus banner and the paged tutorial,
 * which hands control back through its exit delegate.
 */
#include "online/panels/opening.h"

#include "lobby/ui_base.h"
#include "online/panels/fighter_card.h"

REGISTER_COMPONENT(PVP_BATTLE_START_UI_Script, BattlePanel)
REGISTER_COMPONENT(PVP_TUTORIAL_UI_Script, BattlePanel)

void PVP_BATTLE_START_UI_Script::UI_Init(const PVP_BATTLE_START_DATA& data) {
    Player->Show(data.Player);
    Enemy->Show(data.Enemy);
    OJ_View();
}

void PVP_TUTORIAL_UI_Script::UI_Init(Delegate_Void exit) {
    UI_Exit_Del = std::move(exit);
    Tutorial_OJ_Init();
    OJ_View();
}

void PVP_TUTORIAL_UI_Script::Tutorial_OJ_Init() {
    ShowOnly(Tutorial_OJ, Tutorial_OJ_Index);
}

void PVP_TUTORIAL_UI_Script::Button_Up_Event(const std::string& name) {
    if (name == "Next_Button") {
        // Stops at the last page: with three pages the index goes 0, 1, 2 and then stays at 2.
        Tutorial_OJ_Index = std::min(Tutorial_OJ_Index + 1, static_cast<int>(Tutorial_OJ.size()) - 1);
        Tutorial_OJ_Init();
    } else if (name == "Start_Button") {
        UI_Exit_Del();
        Remove();
    }
}
