#pragma once

#include <map>

#include "battle_ui/panels/item_panels.h"
#include "data/enums/stages.h"
#include "engine/anim/tween.h"

namespace nDataTables {
struct cStage_EventScene;
}

/// A panel in which survivors speak: a line is typed out on the left or on the right, beside a portrait.
class SpeechPanel : public NoticePanel {
protected:
    using Object = engine::Handle<engine::Object>;

    /// Any position but left and right shows neither box.
    void Speak(eCharacterImgPositionType position, const std::string& portrait, const std::string& name,
               std::string line);
    /// Hides every portrait of both sides, then shows that one on that side.
    void Char_Img_Init(eCharacterImgPositionType position, const std::string& portrait) const;
    /// Shows the whole line if it is still being typed; false if it was not.
    bool FinishTyping();

private:
    float Text_Speed = 1;  ///< Seconds for a whole line.
    Object Left_Player_Speech_UI, Right_Player_Speech_UI;
    std::vector<Object> Left_Char_Img_OJ, Right_Char_Img_OJ;
    engine::Handle<ui::Text> Left_Char_Name_Text, Left_Speech_Text, Right_Char_Name_Text, Right_Speech_Text;
    FIELDS(Text_Speed, Left_Player_Speech_UI, Left_Char_Img_OJ, Left_Char_Name_Text, Left_Speech_Text,
           Right_Player_Speech_UI, Right_Char_Img_OJ, Right_Char_Name_Text, Right_Speech_Text)

    /// From a portrait's name to its place among each side's portraits.
    static inline const std::map<std::string, size_t> Char_Img_Dic{
        {"character_01", 0}, {"character_02", 1}, {"character_03", 2}, {"character_04", 3}};
    anim::Tween Typing;
};

/// The story before and after a stage.
class PLAYER_SPEECH_UI_Script : public SpeechPanel {
public:
    void UI_Init(std::vector<const cStage_EventScene*> lines, Delegate_Void exit);
    void Button_Up_Event(const std::string& name) override;

private:
    std::string BackKeyButton() const override { return "Next_Button"; }
    void Speech_UI_Init();

    std::vector<const cStage_EventScene*> Stage_EventScene_Data;
    size_t Speech_Index = 0;
};
