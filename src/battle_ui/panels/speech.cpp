#include "battle_ui/panels/speech.h"

#include "data/data_tables.h"

REGISTER_COMPONENT(SpeechBoxes)
REGISTER_COMPONENT(PLAYER_SPEECH_UI_Script, BattlePanel)

void SpeechBoxes::Say(eCharacterImgPositionType position, const std::string& portrait, const std::string& name,
                      std::string line) {
    using enum eCharacterImgPositionType;
    Typing.Kill();
    Left.Player_Speech_UI->SetActive(position == CIPT_Left);
    Right.Player_Speech_UI->SetActive(position == CIPT_Right);
    if (position != CIPT_Left && position != CIPT_Right) return;

    const Side& side = position == CIPT_Left ? Left : Right;
    for (size_t i = 0; i < side.Char_Img_OJ.size(); ++i) {
        side.Char_Img_OJ[i]->SetActive(portrait == fmt::format("character_{:02}", i + 1));
    }
    side.Char_Name_Text->SetText(name);
    side.Speech_Text->SetText("");
    Typing = anim::TypeText(this, std::move(line), Text_Speed,
                            [&side](const std::string& typed) { side.Speech_Text->SetText(typed); });
}

bool SpeechBoxes::FinishTyping() {
    const bool wasTyping = Typing.IsRunning();
    Typing.Complete();
    return wasTyping;
}

void PLAYER_SPEECH_UI_Script::UI_Init(std::vector<const cStage_EventScene*> lines, Delegate_Void exit) {
    Stage_EventScene_Data = std::move(lines);
    Open(std::move(exit));
    Speech_UI_Init();
}

void PLAYER_SPEECH_UI_Script::Speech_UI_Init() {
    if (Speech_Index == Stage_EventScene_Data.size()) return Close();
    const cStage_EventScene& line = *Stage_EventScene_Data[Speech_Index++];
    Speech->Say(line.CharacterImgPositionType, line.CharacterImg, Localize::Format("UI", line.CharacterName),
                Localize::Format("UI", line.CharacterDialogue));
}

void PLAYER_SPEECH_UI_Script::Button_Up_Event(const std::string& name) {
    if (name == "Next_Button" && !Speech->FinishTyping()) Speech_UI_Init();
}
