/*
 * Gives the battle its screens: each method opens a panel, hands it its data and the delegate for
 * its closing, and leaves the rest to the panel. The battle reaches them through the BattleScreens
 * interface, to which a static object is given at program start. The loss panels and the trial
 * result also return a delegate that moves them from the headline to the choices.
 */
#include "battle/battle_screens.h"

#include "battle/link.h"
#include "battle_ui/panels/panels.h"
#include "data/tables/scenario.h"

namespace {

/// Opens a loss panel at its first step, and gives the way to its second.
template <class Panel>
Delegate_Void FirstStepOf(Panel& panel) {
    panel.Step_1_View();
    // The lambda holds the panel by reference and runs whenever the caller chooses, so it goes
    // through the panel's `Bound` and is not returned bare.
    return panel.Bound([&panel] { panel.Step_2_View(); });
}

template <class Panel>
Panel& Open(std::string_view name) {
    return Link_Script::i().OpenPanel<Panel>(name);
}

class Panels final : public BattleScreens {
public:
    void Option(Director director, Delegate_Object exit) override {
        Open<OPTION_UI_Script>("OPTION").UI_Init(director, std::move(exit));
    }
    void Defence_Option(Director director, Delegate_Object exit) override {
        Open<DEFENCE_OPTION_UI_Script>("DEFENCE_OPTION").UI_Init(director, std::move(exit));
    }
    void Experience_GiveUp(Director director, Delegate_Object exit) override {
        Open<EXPERIENCE_GIVEUP_UI_Script>("EXPERIENCE_GIVEUP").UI_Init(director, std::move(exit));
    }

    void GameClear_Scenario(Director director, Delegate_Object exit) override {
        Open<GAMECLEAR_SCENARIO_UI_Script>("GAMECLEAR_SCENARIO").UI_Init(director, std::move(exit));
    }
    void Defence_GameClear(Director director, Delegate_Object exit) override {
        Open<DEFENCE_GAMECLEAR_UI_Script>("DEFENCE_GAMECLEAR").UI_Init(director, std::move(exit));
    }
    Delegate_Void Experience_Result(Delegate_Object exit) override {
        auto& panel = Open<EXPERIENCE_RESULT_UI_Script>("EXPERIENCE_RESULT");
        panel.UI_Init(std::move(exit));
        // UI_Init views the panel without choosing a step, so the first step has to be set right
        // after it.
        return FirstStepOf(panel);
    }
    Delegate_Void Defence_GameOver(Delegate_Object exit) override {
        auto& panel = Open<DEFENCE_GAMEOVER_UI_Script>("DEFENCE_GAMEOVER");
        panel.UI_Init(std::move(exit));
        return FirstStepOf(panel);
    }
    Delegate_Void GameOver(GAMEOVER_TYPE type, Delegate_Object exit) override {
        auto& panel = Open<GAMEOVER_UI_Script>("GAMEOVER");
        panel.GameOver_Init(type, std::move(exit));
        return FirstStepOf(panel);
    }

    void Tutorial_Scenario(Director director, int index, Delegate_Void closed) override {
        // This panel is loaded by its prefab path and not by a panel name, so its script has to be
        // fetched from the loaded object.
        const auto panel = Link_Script::i().Prefab_Load_Overlay("10_Tutorial_Prefab/TUTORIAL_SCENARIO_UI_Panel");
        panel->Get<TUTORIAL_SCENARIO_UI_Script>()->UI_Init(director, index, std::move(closed));
    }
    void Player_Speech(int eventScene, Delegate_Void closed) override {
        // If the list of rows is empty, the panel already closes during UI_Init.
        Open<PLAYER_SPEECH_UI_Script>("PLAYER_SPEECH")
            .UI_Init(ScenarioTable().Stage_EventScene.All(eventScene), std::move(closed));
    }
    void Item_Info(eItemType itemType, Delegate_Void closed) override {
        Open<ITEM_INFO_UI_Script>("ITEM_INFO").UI_Init(itemType, std::move(closed));
    }
};

Panels ThePanels;
// The comma expression calls `Use` during static initialization. ThePanels has to be defined above
// it, so that it is constructed first.
[[maybe_unused]] const bool given = (BattleScreens::Use(ThePanels), true);

}  // namespace
