/*
 * Runs bubbles that go away by themselves after a time or at a press outside them. The base class
 * keeps the timer and the press test; ItemInfoDisplay fills a card, and its own Update adds the
 * back key and a callback. Both SetData overloads go through Show first, so each call starts the
 * time anew.
 */
#include "lobby/widgets/bubbles.h"

#include "engine/scene/input.h"
#include "engine/ui/queries.h"

REGISTER_COMPONENT(ToolTipDisplay)
REGISTER_COMPONENT(ItemInfoDisplay)

namespace {

constexpr float ShownSeconds = 3;
constexpr float RestHeight = 20;

}  // namespace

void ToolTipDisplay::RestartTimer() {
    Timer.Stop();
    Timer = After(ShownSeconds, [this] { Owner().SetActive(false); });
}

bool ToolTipDisplay::IsPressedElsewhere() const {
    return std::ranges::any_of(engine::Input::Get().Touches(), [this](const engine::Touch& touch) {
        if (touch.Phase != engine::TouchPhase::Began) return false;
        const auto pressed = ui::TopmostAt(touch.Position);
        // A press that hits no element at all also counts as elsewhere.
        return !pressed || !pressed->IsWithin(Owner());
    });
}

void ToolTipDisplay::Update() {
    if (IsPressedElsewhere()) Owner().SetActive(false);
}

void ItemInfoDisplay::SetData(eItemType type, std::function<void()> onDeselect) {
    Show(std::move(onDeselect));
    ItemDisp->SetData(type, 0);
}

void ItemInfoDisplay::SetData(const std::string& imgName, int titleKey, int expKey) {
    Show({});
    // A picture is no item: the marks of the item shown before must not stay on it.
    if (ItemDisp->RarityImg) ItemDisp->RarityImg->Owner().SetActive(false);
    if (ItemDisp->PieceIcon) ItemDisp->PieceIcon->SetActive(false);
    ItemDisp->ItemImage->SetSprite(imgName);
    ItemDisp->ItemName->SetLocalize("ui", titleKey);
    ItemDisp->ItemExplain->SetLocalize("ui", expKey);
}

void ItemInfoDisplay::Show(std::function<void()> onDeselect) {
    Owner().SetActive(true);
    SetPos(0, RestHeight);
    OnDeselectCB = std::move(onDeselect);
    // OnEnable does not cover a bubble that is already up, so the timer is restarted here as well.
    RestartTimer();
}

void ItemInfoDisplay::Update() {
    if (!IsPressedElsewhere() && !engine::Input::Get().BackPressed()) return;
    Owner().SetActive(false);
    // The copy stays valid if the callback shows the bubble again and so replaces OnDeselectCB.
    if (const auto callback = OnDeselectCB) callback();
}
