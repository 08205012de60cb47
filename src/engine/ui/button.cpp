/*
 * Decides how a pressable control looks and how switches that share a group exclude one another. A
 * change of state goes through Switch, which stores it, shows it, turns the group's other lit
 * members off and then tells the listeners. The group itself acts in its late update, where it
 * turns a member on if it needs one and none is.
 */
#include "engine/ui/button.h"

namespace ui {

REGISTER_COMPONENT(Button, Selectable)
REGISTER_COMPONENT(Toggle, Selectable)
REGISTER_COMPONENT(ToggleGroup)

engine::Color Selectable::Tint() const {
    constexpr float Dimmed = 0.6f, Pushed = 0.82f, Lit = 1.18f;
    const float light = !Feedback ? 1 : !Interactable ? Dimmed : Pressed ? Pushed : Hovered ? Lit : 1;
    return {light, light, light};
}

float Selectable::Squeeze() const {
    constexpr float PressedInset = 4;
    const Vec2 extent = Frame().Extent();
    // The inset is a length, so large controls shrink by a smaller share: 200 units across gives 1
    // - 8 / 200 = 0.96. The floor of 72 keeps tiny ones from shrinking below 0.89.
    return Feedback && Interactable && Pressed ? 1 - 2 * PressedInset / std::max({extent.x, extent.y, 72.f}) : 1;
}

void Button::OnPointerClick(const PointerEvent&) {
    if (Interactable) OnClick();
}

void ToggleGroup::LateUpdate() {
    // Toggles that died or moved to another group leave here, so the lambdas below can use each
    // handle unchecked.
    std::erase_if(Members, [this](const auto& toggle) { return !toggle || toggle->Group != this; });
    if (AllowOff || std::ranges::any_of(Members, [](const auto& toggle) { return toggle->IsLive() && toggle->IsOn(); }))
        return;
    const auto first = std::ranges::find_if(Members, [](const auto& toggle) { return toggle->IsLive(); });
    if (first != Members.end()) (*first)->SetOn(true);
}

void Toggle::OnEnable() {
    SetGroup(Group ? Group : Owner().GetInParents<ToggleGroup>());
    Show();
}

void Toggle::SetGroup(engine::Handle<ToggleGroup> group) {
    Group = group;
    if (!Group) return;
    if (!std::ranges::count(Group->Members, this, &engine::Handle<Toggle>::Get)) Group->Members.emplace_back(this);
    if (!OthersOn().empty()) SetOnSilently(false);
}

std::vector<engine::Handle<Toggle>> Toggle::OthersOn() const {
    std::vector<engine::Handle<Toggle>> others = Group ? Group->Members : decltype(others)();
    std::erase_if(others,
                  [this](const auto& other) { return !other || other == this || !other->On || other->Group != Group; });
    return others;
}

void Toggle::OnPointerClick(const PointerEvent&) {
    if (!Interactable) return;
    const bool mustStayOn = On && Group && !Group->AllowOff;
    if (SwitchesItself && !mustStayOn) SetOn(!On);
    OnClick();
}

void Toggle::Switch(bool on, bool tell) {
    if (std::exchange(On, on) == on) return;
    Show();
    if (on) {
        // On is already stored here. The others' listeners hear false before this one's hear true,
        // and a silent switch silences them too.
        for (const auto& other : OthersOn()) other->Switch(false, tell);
    }
    if (tell) OnChange(on);
}

void Toggle::Show() {
    for (const auto& mark : ShownOn) mark->SetActive(On);
    for (const auto& mark : ShownOff) mark->SetActive(!On);
}

}  // namespace ui
