#include "battle_ui/tutorial/tutorial_panel.h"

#include "battle/director/director.h"
#include "battle/link.h"
#include "battle/player/player.h"
#include "battle/weapons/weapon.h"
#include "battle_ui/hud/hud.h"
#include "data/data_tables.h"
#include "engine/scene/template.h"
#include "game/game_manager.h"

REGISTER_COMPONENT(TUTORIAL_PLAYER_Script)
REGISTER_COMPONENT(TUTORIAL_SCENARIO_UI_Script, BattlePanel)

namespace {

constexpr int FirstStage = 1;

class TUTORIAL_MOVE_Script : public engine::Component {
public:
    std::vector<engine::Handle<engine::Object>> Player_Pos_OJ;  ///< The first is where the first stage begins.
    FIELDS(Player_Pos_OJ)
};
REGISTER_COMPONENT(TUTORIAL_MOVE_Script)

}  // namespace

void TUTORIAL_PLAYER_Script::Init(const GAMEPLAY_Script& director) {
    Drag.SetSpeed(director.Player_Rotation_Speed);
}

void TUTORIAL_PLAYER_Script::Update() {
    const auto finger = Angle_Control_Check ? Drag.FollowFinger() : std::nullopt;
    if (finger) Player_Char_OJ->SetLocalRotation(Drag.Turn(*finger, Player_Char_OJ->LocalRotation()));
}

void TUTORIAL_SCENARIO_UI_Script::UI_Init(engine::Handle<GAMEPLAY_Script> director, int tutorialIndex,
                                          Delegate_Void exit) {
    GamePlay_Script = director;
    Link_Script::Analytics_Send_Mgs(ANALYTICS_SEND_TYPE::KD_Tutorial_Ingame_Start_Stage_Idx, tutorialIndex);
    // The first stage opens on looking around, with the HUD in view, whatever its first row says.
    if (tutorialIndex == FirstStage) DataTables::SetFirstStageTutorialToDragGuide();
    for (const auto* row : Tables().TutorialTable.InGameTutorialStepList.All(tutorialIndex))
        Tutorial_Step_List.push_back(*row);
    std::ranges::stable_sort(Tutorial_Step_List, {}, &cInGameTutorialStepList::TutoOrder);
    if (tutorialIndex == FirstStage) MakeLookAroundPlayer();
    Open(std::move(exit));
    ShowNextStep();
}

void TUTORIAL_SCENARIO_UI_Script::MakeLookAroundPlayer() {
    const auto points = engine::Instantiate("10_Tutorial_Prefab/TUTORIAL_MOVE_POS")->Get<TUTORIAL_MOVE_Script>();
    const engine::Object& start = *points->Player_Pos_OJ.at(0);
    Tutorial_Player_Script =
        engine::Instantiate("10_Tutorial_Prefab/TUTORIAL_PLAYER", start.Position(), start.Rotation())
            ->Get<TUTORIAL_PLAYER_Script>();
    Tutorial_Player_Script->Init(*GamePlay_Script);
}

void TUTORIAL_SCENARIO_UI_Script::Button_Up_Event(const std::string& name) {
    if (name != "Next_Button" || Tutorial_Step_List.at(Tutorial_Order - 1).DirectingTime > 0) return;
    if (Tutorial_Speech_OJ->FinishTyping()) return;
    Tutorial_Order < Tutorial_Step_List.size() ? ShowNextStep() : End();
}

void TUTORIAL_SCENARIO_UI_Script::ShowNextStep() {
    const cInGameTutorialStepList& step = Tutorial_Step_List.at(Tutorial_Order++);
    GAMEPLAY_UI_Script& hud = *GamePlay_Script->GamePlay_UI_Script;
    hud.UI_OJ->SetActive(step.UseInGameUi);
    hud.Aim_UI_View(step.UseInGameUi);
    if (!step.UseInGameUi) ShowBattle(false);

    Tutorial_Speech_OJ->Owner().SetActive(step.UseRunSpeech);
    ShowGuide(step.UseRunSpeech ? eTutorialActionType() : step.TutorialActionType);
    if (!step.UseRunSpeech) return;
    Tutorial_Speech_OJ->Say(step.CharacterImgPositionType, step.CharacterImage,
                            Localize::Format("NAME", step.CharacterName), Localize::Format("TUTORIAL", step.SpeechCsv));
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
    if (Tutorial_Player_Script) Tutorial_Player_Script->Angle_Control_Check |= action == TAT_ST1_DragGuide;
}

void TUTORIAL_SCENARIO_UI_Script::End() {
    const int index = Tutorial_Step_List.back().TutoStageIDX;
    GameManager::instance().SetInGameTutoState(index);
    GamePlay_Script->GamePlay_UI_Script->UI_OJ->SetActive(true);
    GamePlay_Script->GamePlay_UI_Script->Aim_UI_View(true);
    ShowBattle(true);

    if (Tutorial_Player_Script) {
        // The battle begins looking where the player has looked.
        PLAYER_Script& player = *GamePlay_Script->Player_Script;
        player.Player_Camera_OJ->SetLocalPosition({});
        player.Player_Char_OJ_Rotation = Tutorial_Player_Script->Player_Char_OJ->LocalRotation();
        player.Player_Char_OJ->SetLocalRotation(player.Player_Char_OJ_Rotation);
        engine::Destroy(Tutorial_Player_Script->Owner());
    }
    Link_Script::Analytics_Send_Mgs(ANALYTICS_SEND_TYPE::KD_Tutorial_Ingame_End_Stage_Idx, index);
    Close();
}
