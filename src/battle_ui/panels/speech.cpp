/*
 * Types out a conversation line by line beside the speaker's portrait. A tap on Next completes the
 * line being typed or, if it is complete, moves to the next one; past the last line the panel
 * closes. The typing tween ties this together: Speak starts it, and FinishTyping tells whether it
 * was still running.
 */
#include "battle_ui/panels/speech.h"

#include "data/tables/scenario_rows.h"

REGISTER_COMPONENT(PLAYER_SPEECH_UI_Script, SpeechPanel, BattlePanel)

void SpeechPanel::Speak(eCharacterImgPositionType position, const std::string& portrait, const std::string& name,
                        std::string line) {
    using enum eCharacterImgPositionType;
    // A tween still running would go on writing the previous line into its text.
    Typing.Kill();
    Left_Player_Speech_UI->SetActive(false);
    Right_Player_Speech_UI->SetActive(false);
    // CIPT_None clears the portraits as well as the boxes. Any other position but left and right
    // leaves the portraits as they are.
    if (position == CIPT_None) Char_Img_Init(position, portrait);
    if (position != CIPT_Left && position != CIPT_Right) return;

    const bool left = position == CIPT_Left;
    (left ? Left_Player_Speech_UI : Right_Player_Speech_UI)->SetActive(true);
    Char_Img_Init(position, portrait);
    (left ? Left_Char_Name_Text : Right_Char_Name_Text)->SetText(name);
    const engine::Handle<ui::Text>& said = left ? Left_Speech_Text : Right_Speech_Text;
    said->SetText("");
    // `said` is captured by copy, because the typing outlasts this call and its local reference.
    Typing = anim::TypeText(this, std::move(line), Text_Speed, [said](const std::string& typed) { said->SetText(typed); });
}

void SpeechPanel::Char_Img_Init(eCharacterImgPositionType position, const std::string& portrait) const {
    for (const auto* side : {&Left_Char_Img_OJ, &Right_Char_Img_OJ}) {
        for (const Object& image : *side) image->SetActive(false);
    }
    const auto* side = position == eCharacterImgPositionType::CIPT_Left    ? &Left_Char_Img_OJ
                       : position == eCharacterImgPositionType::CIPT_Right ? &Right_Char_Img_OJ
                                                                           : nullptr;
    const auto index = Char_Img_Dic.find(portrait);
    // An unknown portrait, or a side with too few images, shows nobody: "character_04" has index 3
    // and so needs four images.
    if (side && index != Char_Img_Dic.end() && index->second < side->size()) (*side)[index->second]->SetActive(true);
}

bool SpeechPanel::FinishTyping() {
    // Read before Complete, which ends the typing.
    const bool wasTyping = Typing.IsRunning();
    Typing.Complete();
    return wasTyping;
}

void PLAYER_SPEECH_UI_Script::UI_Init(std::vector<const cStage_EventScene*> lines, Delegate_Void exit) {
    Stage_EventScene_Data = std::move(lines);
    Speech_Index = 0;
    Open(std::move(exit));
    Speech_UI_Init();
}

void PLAYER_SPEECH_UI_Script::Speech_UI_Init() {
    if (Speech_Index >= Stage_EventScene_Data.size()) return Close();
    const cStage_EventScene& line = *Stage_EventScene_Data[Speech_Index];
    Speak(line.CharacterImgPositionType, line.CharacterImg, Localize::Format("UI", line.CharacterName),
          Localize::Format("UI", line.CharacterDialogue));
}

void PLAYER_SPEECH_UI_Script::Button_Up_Event(const std::string& name) {
    if (name != "Next_Button" || FinishTyping()) return;
    ++Speech_Index;
    Speech_UI_Init();
}
