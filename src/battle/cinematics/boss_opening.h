#pragma once

#include <vector>

#include "engine/scene/component.h"
#include "foundation/delegates.h"

class BOSS_OPENING_UI_Script;
class Localizer;
namespace anim {
class Timeline;
}

/// A boss's entrance. It ends once, with its timeline or by the skip button.
class BOSS_OPENING_Script : public engine::Component {
public:
    void Init(int zombieIndex, Delegate_Void ended);
    void Destroy_OJ();

protected:
    void Update() override { Opening_Operation(); }

private:
    void Opening_Operation();

    engine::Handle<anim::Timeline> Playable_Director;
    engine::Handle<engine::Object> Sound_Event_OJ;  ///< The timeline shows it at the roar.
    FIELDS(Playable_Director, Sound_Event_OJ)

    engine::Handle<BOSS_OPENING_UI_Script> Boss_Opening_UI_Script;  ///< Empty once the opening has ended.
    Delegate_Void UI_Exit_Del;
    bool Sound_Boss_Anger_Check = false;
};

/// Names the boss and offers to skip its entrance.
class BOSS_OPENING_UI_Script : public engine::Component {
public:
    void Init(engine::Handle<BOSS_OPENING_Script> opening, int zombieIndex);
    void Hide_OJ_View(bool view);
    void Destroy_UI() { engine::Destroy(Owner()); }
    void Button_Up_Event(std::string_view buttonName);

private:
    std::vector<engine::Handle<engine::Object>> Hide_OJ;  ///< Hidden until the roar.
    engine::Handle<Localizer> Boss_Name_Text_Localizer;
    FIELDS(Hide_OJ, Boss_Name_Text_Localizer)
    METHODS(Button_Up_Event)

    engine::Handle<BOSS_OPENING_Script> Boss_Opening_Script;
};
