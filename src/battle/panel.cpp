/*
 * Carries touches from a button to the panel that owns it, and lets the back key stand in for one
 * of the panel's buttons. On creation a button looks for its panel, then reports presses and
 * releases to it by method name, passing its own object name. The back key calls the same
 * Button_Up_Event, so a panel handles both in one place.
 */
#include "battle/panel.h"

#include "engine/scene/input.h"
#include "engine/scene/time.h"

REGISTER_COMPONENT(Button_Script)

namespace {

constexpr float PressedScale = 0.95f;
constexpr float PressRate = 15;

}  // namespace

bool OBJECT_SIBLING_Script::ESC_Key_Event(const engine::Object& panel) {
    return engine::Input::Get().BackPressed() && panel.Parent()->Children().back() == &panel;
}

void BattlePanel::Update() {
    // A subclass that overrides Update loses the back key unless it calls this one too.
    if (OBJECT_SIBLING_Script::ESC_Key_Event(Owner())) Button_Up_Event(BackKeyButton());
}

void BattlePanel::Remove() {
    Owner().SetActive(false);
    engine::Destroy(Owner());
}

void Button_Script::OnCreate() {
    Transform_Name = Owner().Name();
    const auto isPanel = [](const engine::Component* part) { return part->FindMethod("Button_Up_Event") != nullptr; };
    // A panel already set in the field skips the search. Otherwise the nearest ancestor with a
    // Button_Up_Event method wins, whatever its class.
    for (auto above = Owner().Parent(); above && !Panel_Transform; above = above->Parent()) {
        if (std::ranges::any_of(above->Components(), isPanel)) Panel_Transform = above;
    }
}

void Button_Script::OnPointerDown(const ui::PointerEvent&) {
    OnPointerDown_Check = true;
    Panel_Transform->Send("Button_Down_Event", Transform_Name);
    if (Sound_Button_Type == SOUND_BUTTON_TYPE::DOWN_EVENT) SoundManager::i().Sound_Play_UI_SE(UI_Sound_Kind);
}

void Button_Script::OnPointerUp(const ui::PointerEvent& event) {
    // The flag is cleared before Release runs. If the panel hides this button in its handler,
    // OnDisable then finds no press and does not release a second time.
    if (!std::exchange(OnPointerDown_Check, false)) return;
    if (AlwaysReleases || (!event.Dragged && !event.Cancelled)) Release();
}

void Button_Script::OnDisable() {
    // A hidden button hears no more of the finger.
    if (std::exchange(OnPointerDown_Check, false) && AlwaysReleases) Release();
}

void Button_Script::Release() {
    Panel_Transform->Send("Button_Up_Event", Transform_Name);
    if (Sound_Button_Type == SOUND_BUTTON_TYPE::UP_EVENT) SoundManager::i().Sound_Play_UI_SE(UI_Sound_Kind);
}

void Button_Script::Update() {
    if (!Button_Down_Ani_Use) return;
    const engine::Vec3 goal(OnPointerDown_Check ? PressedScale : 1);
    // Each frame closes a share of the remaining gap: at 60 frames a second that is 15 / 60, a
    // quarter.
    Owner().SetLocalScale(engine::Lerp(Owner().LocalScale(), goal, engine::Time::Delta() * PressRate));
}

int RewardIconIndex(const std::string& name) {
    int number = 0;
    // sscanf returns the number of values it read, so 1 means that a number was found:
    // "Reward_Icon_3_Img" gives 2.
    return std::sscanf(name.c_str(), "Reward_Icon_%d_Img", &number) == 1 ? number - 1 : -1;
}
