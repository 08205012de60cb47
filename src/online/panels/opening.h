/*
 * Declares the panels shown before an online battle, each filled through UI_Init before it is
 * used.
 */
#pragma once

#include <vector>

#include "battle/panel.h"
#include "foundation/delegates.h"
#include "net/enemy_init_data.h"

class FighterCard;

// Holds a profile for each side, and each goes to its own FighterCard.
struct PVP_BATTLE_START_DATA {
    ENEMY_INIT_DATA Player;
    ENEMY_INIT_DATA Enemy;
};

/// The versus banner.
class PVP_BATTLE_START_UI_Script : public BattlePanel {
public:
    void UI_Init(const PVP_BATTLE_START_DATA& data);
    void Destroy_OJ() { Remove(); }

private:
    engine::Handle<FighterCard> Player, Enemy;
    FIELDS(Player, Enemy)
};

/// The pages that explain a player's first online battle.
class PVP_TUTORIAL_UI_Script : public BattlePanel {
public:
    void UI_Init(Delegate_Void exit);
    void Button_Up_Event(const std::string& name) override;

private:
    void Tutorial_OJ_Init();

    std::vector<engine::Handle<engine::Object>> Tutorial_OJ;
    FIELDS(Tutorial_OJ)

    int Tutorial_OJ_Index = 0;
    // Runs when the player presses Start_Button, just before the panel removes itself.
    Delegate_Void UI_Exit_Del;
};
