/*
 * Connects the cheat screen's fields and buttons to the cheat functions and the economy. The
 * change handlers keep the last item name, count and stage, and the click handlers act on those
 * kept values, not on what the fields show.
 */
#include "game/screens/cheat_ui.h"

#include "data/enums/items.h"
#include "engine/core/strings.h"
#include "engine/ui/button.h"
#include "engine/ui/input_field.h"
#include "engine/ui/text.h"
#include "foundation/build_switches.h"
#include "foundation/game_tools.h"
#include "game/cheats.h"
#include "game/economy.h"
#include "game/service_links.h"

REGISTER_COMPONENT(CheatUI)

namespace {

constexpr int MaxDefenseClears = 80;

int NumberIn(const std::string& text) {
    // Text that is not a whole number counts as 0, which also replaces an earlier count or stage.
    return engine::ParseNumber<int>(engine::Trim(text)).value_or(0);
}

/// The item of that name, whatever the letter case.
std::optional<eItemType> ItemNamed(const std::string& name) {
    for (const eItemType type : engine::EnumValues<eItemType>()) {
        if (type != eItemType::IT_None && engine::ToLower(engine::EnumName(type)) == engine::ToLower(name)) return type;
    }
    return std::nullopt;
}

}  // namespace

void CheatUI::Start() {
    // Outside QA mode no item buttons are made, and the template button is left as it is.
    if (!Switches().isQAMode) return;
    std::vector<eItemType> items = engine::EnumValues<eItemType>();
    std::erase(items, eItemType::IT_None);
    std::ranges::sort(items);
    for (const eItemType type : items) {
        const std::string name(engine::EnumName(type));
        const auto button = GameTools::AddChild<ui::Button>(*ItemButtonTarget, *ItemButton);
        button->Owner().SetName(name);
        button->Owner().GetInChildren<ui::Text>()->SetText(name);
        // The name is captured by value because the loop's own string is gone by the time of a
        // click.
        button->OnClick.Subscribe(this, [this, name] {
            itemName = name;
            ItemNameInput->SetText(name);
        });
    }
    // The template is hidden only after the last button has been made from it.
    ItemButton->SetActive(false);
}

void CheatUI::OnChangeItem(const std::string& value) {
    // A half-typed name matches no item and is ignored, so the last valid name stays in force for
    // adding and removing.
    if (ItemNamed(value)) itemName = value;
}

void CheatUI::OnChangeItemCnt(const std::string& value) {
    itemCnt = NumberIn(value);
}

void CheatUI::OnChangeStage(const std::string& value) {
    clearStage = NumberIn(value);
}

void CheatUI::OnClickAddItem() {
    // Nothing happens until a valid name has been typed or picked.
    if (const auto item = ItemNamed(itemName)) Economy().AddItem(*item, itemCnt);
}

void CheatUI::OnClickSubItem() {
    if (const auto item = ItemNamed(itemName)) Economy().UseItem(*item, itemCnt);
}

void CheatUI::OnClickMainQuestClear() {
    cheats::CompleteChapterQuests();
}

void CheatUI::OnClickDailyQuestClear() {
    cheats::CompleteDailyQuests();
}

void CheatUI::OnClickCharMax() {
    cheats::MaximizeCharacters();
}

void CheatUI::OnClickWeaponMax() {
    cheats::MaximizeWeapons();
}

void CheatUI::OnClickStageClear() {
    cheats::ClearStages(clearStage);
}

void CheatUI::OnClickDefenseClear() {
    // The limit is written back to the shared field: after entering 100, a click here leaves 80,
    // and a later stage clear uses 80 as well.
    clearStage = std::min(clearStage, MaxDefenseClears);
    cheats::ClearDefenseStages(clearStage);
}

void CheatUI::OnClickAddOfferwallReward() {
    HubServices().TestOfferwall();
}
