#include "battle_ui/tutorial/tutorial_panel.h"

#include "battle/director/director.h"
#include "battle/link.h"
#include "battle/player/player.h"
#include "battle/weapons/weapon.h"
#include "battle_ui/hud/hud.h"
#include "data/tables/tutorial.h"
#include "engine/scene/template.h"
#include "game/tutorials.h"

REGISTER_COMPONENT(TUTORIAL_PLAYER_Script)
REGISTER_COMPONENT(TUTORIAL_MOVE_Script)
REGISTER_COMPONENT(TUTORIAL_SCENARIO_UI_Script, SpeechPanel, BattlePanel)

namespace {

constexpr int FirstStage = 1;

}  // namespace

void TUTORIAL_PLAYER_Script::Init(const GAMEPLAY_Script& director) {
    // Taken once, from the same field that the pause panel's continue button sets.
    Drag.SetSpeed(director.Player_Rotation_Speed);
}

void TUTORIAL_PLAYER_Script::Update() {
    // The finger is not followed until ShowGuide has allowed turning. Without a finger the
    // rotation stays as it is.
    const auto finger = Angle_Control_Check ? Drag.FollowFinger() : std::nullopt;
    if (finger) Player_Char_OJ->SetLocalRotation(Drag.Turn(*finger, Player_Char_OJ->LocalRotation()));
}

void TUTORIAL_SCENARIO_UI_Script::UI_Init(engine::Handle<GAMEPLAY_Script> director, int Tutorial_Statge_IDX,
                                          Delegate_Void exit) {
    GamePlay_Script = director;
    // The first stage opens on looking around, with the HUD in view, whatever its first row says.
    if (Tutorial_Statge_IDX == FirstStage) SetFirstStageTutorialToDragGuide();
    // The rows are copied only after the first stage's change above, so that the copies include
    // it. The list must not grow or shrink once a step is shown, because Tutorial_Step_Script
    // points into it.
    for (const auto* row : TutorialTable().InGameTutorialStepList.All(Tutorial_Statge_IDX))
        Tutorial_Step_List.push_back(*row);
    Tutorial_Shot_Version_Check = true;
    Link_Script::Analytics_Send_Mgs(ANALYTICS_SEND_TYPE::KD_Tutorial_Ingame_Start_Stage_Idx, Tutorial_Statge_IDX);
    Tutorial_Order = 1;
    if (Tutorial_Statge_IDX == FirstStage) MakeLookAroundPlayer();

    Tutorial_Speech_OJ->SetActive(false);
    ShowGuide({});
    Open(std::move(exit));
    ShowNextStep();
    Next_Button_OJ->SetActive(true);
}

void TUTORIAL_SCENARIO_UI_Script::MakeLookAroundPlayer() {
    Tutorial_Move_Script = engine::Instantiate("10_Tutorial_Prefab/TUTORIAL_MOVE_POS")->Get<TUTORIAL_MOVE_Script>();
    const engine::Object& start = *Tutorial_Move_Script->Player_Pos_OJ.at(0);
    Tutorial_Player_Script =
        engine::Instantiate("10_Tutorial_Prefab/TUTORIAL_PLAYER", start.Position(), start.Rotation())
            ->Get<TUTORIAL_PLAYER_Script>();
    Tutorial_Player_Script->Init(*GamePlay_Script);
}

void TUTORIAL_SCENARIO_UI_Script::Button_Up_Event(const std::string& name) {
    if (name != "Next_Button" || (Tutorial_Step_Script && Tutorial_Step_Script->DirectingTime > 0)) return;
    // A tap during the typing only completes the line, so the step changes at the tap after it.
    if (FinishTyping()) return;
    const bool shortVersionEnds = Tutorial_Shot_Version_Check && Tutorial_Step_Script &&
                                  Tutorial_Step_Script->TutoStageIDX == FirstStage;
    // Tutorial_Order is already that of the step to come: with three rows it is 4 once the third
    // is shown, and since 3 < 4 the next tap ends the tutorial.
    if (shortVersionEnds || std::ssize(Tutorial_Step_List) < Tutorial_Order) return End();
    ShowNextStep();
}

void TUTORIAL_SCENARIO_UI_Script::ShowNextStep() {
    if (std::ssize(Tutorial_Step_List) < Tutorial_Order) return End();
    // Steps are found by TutoOrder and not by their place in the list, so the rows may stand in
    // any sequence, but their orders have to run from 1 without a gap.
    const auto next = std::ranges::find(Tutorial_Step_List, Tutorial_Order, &cInGameTutorialStepList::TutoOrder);
    if (next == Tutorial_Step_List.end()) return;
    ShowStep(*next);
    ++Tutorial_Order;
}

void TUTORIAL_SCENARIO_UI_Script::ShowStep(const cInGameTutorialStepList& step) {
    Tutorial_Step_Script = &step;
    BattleHud& hud = *GamePlay_Script->GamePlay_UI_Script;
    hud.UI_OJ->SetActive(step.UseInGameUi);
    hud.Aim_UI_View(step.UseInGameUi);
    // The camera and the weapon come back in End, not at a later step that uses the HUD.
    if (!step.UseInGameUi) ShowBattle(false);

    Tutorial_Speech_OJ->SetActive(step.UseRunSpeech);
    // A speaking step passes the default action, so its own TutorialActionType has no effect.
    ShowGuide(step.UseRunSpeech ? eTutorialActionType() : step.TutorialActionType);
    if (!step.UseRunSpeech) return;
    Speak(step.CharacterImgPositionType, step.CharacterImage, Localize::Format("NAME", step.CharacterName),
          Localize::Format("TUTORIAL", step.SpeechCsv));
}
void TUTORIAL_SCENARIO_UI_Script::ShowBattle(bool view) const {
    PLAYER_Script& player = *GamePlay_Script->Player_Script;
    player.Player_Camera_OJ->SetActive(view);
    player.Use_Weapon_Script()->Weapon_View(view);
}

void TUTORIAL_SCENARIO_UI_Script::ShowGuide(eTutorialActionType action) const {
    using enum eTutorialActionType;
    Tutorial_DragGuide_OJ->SetActive(action == TAT_ST1_DragGuide);
    Tutorial_Skill_Button_Guide_OJ->SetActive(action == TAT_SkillButtonGuide);
    Tutorial_D_WaveUI_Guide_OJ->SetActive(action == TAT_DT1_Wave);
    Tutorial_D_GaugeUI_Guide_OJ->SetActive(action == TAT_DT1_ZombieGauge);
    Tutorial_D_WeaponUI_Guide_OJ->SetActive(action == TAT_DT1_MiniGun);
    Tutorial_D_Turret_Guide_OJ->SetActive(action == TAT_DT1_Turret);
    // `|=` keeps turning allowed once a drag guide has been shown, whatever action follows.
    if (Tutorial_Player_Script) Tutorial_Player_Script->Angle_Control_Check |= action == TAT_ST1_DragGuide;
}

void TUTORIAL_SCENARIO_UI_Script::End() {
    // The stage number comes from the step on screen, so a step must have been shown before End is
    // called.
    const int index = Tutorial_Step_Script->TutoStageIDX;
    Tutorials().SetInGameTutoState(index);
    GamePlay_Script->GamePlay_UI_Script->UI_OJ->SetActive(true);
    GamePlay_Script->GamePlay_UI_Script->Aim_UI_View(true);
    ShowBattle(true);

    if (Tutorial_Player_Script) {
        // The battle begins looking where the player has looked.
        PLAYER_Script& player = *GamePlay_Script->Player_Script;
        player.Player_Camera_OJ->SetLocalPosition({});
        player.Player_Char_OJ_Rotation = Tutorial_Player_Script->Player_Char_OJ->LocalRotation();
        player.Player_Char_OJ->SetLocalRotation(player.Player_Char_OJ_Rotation);
        Tutorial_Player_Script->Tutorial_Player_Destroy();
    }
    Link_Script::Analytics_Send_Mgs(ANALYTICS_SEND_TYPE::KD_Tutorial_Ingame_End_Stage_Idx, index);
    Close();
}
