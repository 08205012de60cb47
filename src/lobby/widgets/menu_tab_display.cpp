/*
 * Fills one tab with its title and badge, and hands a tap on to the callback that was set.
 */
#include "lobby/widgets/menu_tab_display.h"

#include "data/tables/quest.h"
#include "game/save/game_data.h"
#include "game/save/saving.h"

REGISTER_COMPONENT(MenuTabDisplay)

void MenuTabDisplay::SetData(int titleKey) {
    for (const auto& title : TitleText) title->SetLocalizeKey(titleKey);
    if (BadgeObj) BadgeObj->SetActive(false);
}

void MenuTabDisplay::SetData(const cEventQuest_Attribute& attr) {
    TabCategoryType = attr.QuestCategoryType;
    SetData(attr.QuestTapName);
}

void MenuTabDisplay::IsBadgeStillNeeded() {
    const auto quests = QuestTable().Quest_Attribute.AllBy(&cQuest_Attribute::QuestCategoryType, TabCategoryType);
    // When the category has no quests, the badge stays as it was.
    if (!BadgeObj || quests.empty()) return;
    BadgeObj->SetActive(std::ranges::any_of(quests, [](const cQuest_Attribute* quest) {
        return Saving().GameData.QuestRecord.at(quest->QuestIDX).IsAvailable();
    }));
}

void MenuTabDisplay::OnPointerClick(const ui::PointerEvent&) {
    // The copy keeps the function alive if the callback replaces OnClickCB or destroys this tab
    // while it runs.
    if (const auto callback = OnClickCB) callback();
}
