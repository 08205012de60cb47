/*
 * Shows the panels that interrupt a battle and carries their settings to the game. Opening copies
 * the options into the slider and the switch images; from then on these widgets hold the panel's
 * state, and Option_Data_Setting reads them back. A sound switch does so at once, while the
 * sensitivity reaches the battle only through the continue button. The weapon trial's panel has no
 * settings and only reports the answer.
 */
#include "battle_ui/panels/pause_panels.h"

#include "battle/director/director.h"
#include "battle_ui/panels/clear_panels.h"
#include "engine/ui/slider.h"
#include "foundation/game_setting.h"
#include "foundation/localizer.h"
#include "foundation/sound.h"
#include "game/save/options.h"
#include "game/stages.h"
#include "lobby/widgets/quest_display.h"

REGISTER_COMPONENT(OPTION_UI_Script, PausePanel, BattlePanel)
REGISTER_COMPONENT(DEFENCE_OPTION_UI_Script, PausePanel, BattlePanel)
REGISTER_COMPONENT(EXPERIENCE_GIVEUP_UI_Script, BattlePanel)

void PausePanel::UI_Init(engine::Handle<GAMEPLAY_Script> director, Delegate_Object exit) {
    GamePlay_Script = director;
    UI_Exit_Del = std::move(exit);
    // The subclass fills its part before the slider and the switches are set, and before the panel
    // comes into view.
    ShowStage(*director);
    const cGameSetting& settings = GameOptions();
    Control_Slider->SetValue(settings.Sensivity);
    // The options hold mutes but the switches show sound, hence the negation: MuteBG true lights
    // the "off" image.
    ShowSwitches(!settings.MuteBG, !settings.MuteSE);
    OJ_View();
}

void PausePanel::Button_Up_Event(const std::string& name) {
    if (name == "Exit_Top_Button") return Exit(GAMEPLAY_OPTION_EXIT::GAMEPLAY_RETURN);
    if (name == "Exit_Bottom_Button") return Exit(GAMEPLAY_OPTION_EXIT::MAINMENU_MOVE);
    if (name == "Bgm_On_Button" || name == "Bgm_Off_Button") return Bgm_Sound_Button_Init(name == "Bgm_On_Button");
    if (name == "Effect_On_Button" || name == "Effect_Off_Button")
        return Eff_Sound_Button_Init(name == "Effect_On_Button");
    if (name == "Continue_Bottom_Button") {
        Option_Data_Save();
        Exit(GAMEPLAY_OPTION_EXIT::GAMEPLAY_RETURN);
    }
}

void PausePanel::Exit(GAMEPLAY_OPTION_EXIT exit) {
    UI_Exit_Del(exit);
    Remove();
}

void PausePanel::ShowSwitches(bool music, bool effects) const {
    Bgm_On_Active_Img->SetActive(music);
    Bgm_Off_Active_Img->SetActive(!music);
    Effect_On_Active_Img->SetActive(effects);
    Effect_Off_Active_Img->SetActive(!effects);
}

void PausePanel::Bgm_Sound_Button_Init(bool on) const {
    // The effects switch gets its present state again, so only the music changes. The images must
    // be switched first, because Option_Data_Setting takes the mutes from them.
    ShowSwitches(on, Effect_On_Active_Img->IsActiveSelf());
    Option_Data_Setting();
}

void PausePanel::Eff_Sound_Button_Init(bool on) const {
    ShowSwitches(Bgm_On_Active_Img->IsActiveSelf(), on);
    Option_Data_Setting();
}

void PausePanel::Option_Data_Setting() const {
    cGameSetting& settings = GameOptions();
    // A tap on a sound switch passes here too, so it also writes the slider's value to the
    // options, but without saving them or changing the player's turning speed.
    settings.Sensivity = Control_Slider->Value();
    settings.MuteBG = !Bgm_On_Active_Img->IsActiveSelf();
    settings.MuteSE = !Effect_On_Active_Img->IsActiveSelf();
    Sound::instance().SetMuteBGM(settings.MuteBG);
    Sound::instance().SetMuteSE(settings.MuteSE);
    SoundManager::i().Sound_Play_BGM_Mute();
}

void PausePanel::Option_Data_Save() const {
    Option_Data_Setting();
    SaveGameOptions();
    // The director has a turning speed of its own, so without this line the battle under way would
    // keep the old one.
    GamePlay_Script->Player_Rotation_Speed = Control_Slider->Value();
}

void OPTION_UI_Script::ShowStage(const GAMEPLAY_Script& director) {
    // A mission met in this battle is lit on the HUD at once, and so it is here.
    const auto& met = Stages().tempQuestClearDic;
    for (size_t i = 0; i < Quest_Display.size(); ++i) {
        Quest_Display[i]->SetData(director.Quest_Index[i], {});
        // A mission may be listed with the value false, which does not count as met.
        if (const auto mission = met.find(director.Quest_Index[i]); mission != met.end() && mission->second) {
            Quest_Display[i]->ShowEarned();
        }
    }
}

void DEFENCE_OPTION_UI_Script::ShowStage(const GAMEPLAY_Script& director) {
    ShowStageNumber(*Stage_Text, director.Now_Defence_Index);
    Wave_Text->SetLocalizeParam(director.Now_Defence_Wave_Count, director.MAX_Defence_Wave_Count);
}

void EXPERIENCE_GIVEUP_UI_Script::UI_Init(engine::Handle<GAMEPLAY_Script>, Delegate_Object exit) {
    UI_Exit_Del = std::move(exit);
    OJ_View();
}

void EXPERIENCE_GIVEUP_UI_Script::Button_Up_Event(const std::string& name) {
    if (name == "Exit_Top_Button" || name == "No_Button") Destroy_OJ(EXPERIENCE_GIVEUP_EXIT::NO);
    if (name == "Giveup_Button") Destroy_OJ(EXPERIENCE_GIVEUP_EXIT::GIVEUP);
}

void EXPERIENCE_GIVEUP_UI_Script::Destroy_OJ(EXPERIENCE_GIVEUP_EXIT exit) {
    UI_Exit_Del(exit);
    Remove();
}
