#pragma once

#include "battle_ui/panels/item_panels.h"
#include "engine/anim/tween.h"

namespace nDataTables {
struct cStage_EventScene;
}

/// A portrait and a line that is typed out, on the left or on the right.
class SpeechBoxes : public engine::Component {
public:
    /// Any position but left and right shows nothing. `portrait` is "character_01" to "character_04".
    void Say(eCharacterImgPositionType position, const std::string& portrait, const std::string& name,
             std::string line);
    /// Shows the whole line if it is still being typed; false if it was not.
    bool FinishTyping();

private:
    struct Side {
        engine::Handle<engine::Object> Player_Speech_UI;
        std::vector<engine::Handle<engine::Object>> Char_Img_OJ;
        engine::Handle<ui::Text> Char_Name_Text, Speech_Text;
        FIELDS(Player_Speech_UI, Char_Img_OJ, Char_Name_Text, Speech_Text)
    };

    Side Left, Right;
    float Text_Speed = 1;  ///< Seconds for a whole line.
    FIELDS(Left, Right, Text_Speed)

    anim::Tween Typing;
};

/// The story before and after a stage.
class PLAYER_SPEECH_UI_Script : public NoticePanel {
public:
    void UI_Init(std::vector<const cStage_EventScene*> lines, Delegate_Void exit);
    void Button_Up_Event(const std::string& name) override;

private:
    std::string BackKeyButton() const override { return "Next_Button"; }
    void Speech_UI_Init();

    engine::Handle<SpeechBoxes> Speech;
    FIELDS(Speech)

    std::vector<const cStage_EventScene*> Stage_EventScene_Data;
    size_t Speech_Index = 0;
};
