#pragma once

#include <string>

#include "engine/ui/pointer.h"
#include "foundation/sound_manager.h"

/// The screens of a battle are siblings on one canvas. The last is drawn on top and alone answers the back key.
class OBJECT_SIBLING_Script {
public:
    static void OJ_View(engine::Object& panel, bool view) { view ? panel.MoveToLast() : panel.MoveToFirst(); }
    /// The back key went down in this frame, and no other panel lies above this one.
    static bool ESC_Key_Event(const engine::Object& panel);
};

/// A screen of a battle. Its buttons report to it by their objects' names.
class BattlePanel : public engine::Component {
public:
    virtual void Button_Down_Event(const std::string& /*name*/) {}
    virtual void Button_Up_Event(const std::string& /*name*/) {}
    void OJ_View() { OBJECT_SIBLING_Script::OJ_View(Owner(), true); }

protected:
    /// The button that the back key stands for; empty for none.
    virtual std::string BackKeyButton() const { return {}; }
    void Update() override;
    /// Hides it at once, so that it takes no further touch, and destroys it.
    void Remove();

private:
    METHODS(Button_Down_Event, Button_Up_Event)
};

/// Relays a button's presses to its panel, with a click and a press animation.
class Button_Script : public ui::Control {
public:
    void OnPointerDown(const ui::PointerEvent& event) override;
    void OnPointerUp(const ui::PointerEvent& event) override;

private:
    void OnCreate() override;
    void OnDisable() override;
    void Update() override;
    void Release();

    SOUND_BUTTON_TYPE Sound_Button_Type = SOUND_BUTTON_TYPE::UP_EVENT;
    UI_SOUND_KIND UI_Sound_Kind = UI_SOUND_KIND::OK;
    bool Button_Down_Ani_Use = true;
    /// For a button that is held: its release is told even after a drag. Others take a drag as a change of mind.
    bool AlwaysReleases = false;
    engine::OptionalHandle<engine::Object> Panel_Transform;  ///< By default the nearest panel above.
    FIELDS(Sound_Button_Type, UI_Sound_Kind, Button_Down_Ani_Use, AlwaysReleases, Panel_Transform)

    std::string Transform_Name;
    bool OnPointerDown_Check = false;
};

/// The n of "Reward_Icon_n_Img" less 1, or -1 for any other name.
int RewardIconIndex(const std::string& name);
