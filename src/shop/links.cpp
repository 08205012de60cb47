// The places of the shop's screens, where the hub's and the lobby's shortcuts lead.

#include "data/enums/navigation.h"
#include "game/screen_links.h"
#include "lobby/main_ui_manager.h"
#include "shop/draw_menu_ui.h"
#include "shop/main_shop_ui.h"
#include "shop/quest_ui.h"

namespace {

using enum eDrawSystemType;
using enum eNaviPositionType;

// Looked up at each use, so that nothing asks for the UI manager until a link is followed.
MainUIManager& Lobby() {
    return LobbyAccess::UIManager();
}

// The initialiser runs during static initialisation, and its value serves only to make that
// happen. It merely stores functions, so Place has to work this early but the lobby need not exist
// yet.
const bool Answered = [] {
    const auto shop = [](eNaviPositionType place, MainShopUI::eTabType tab) {
        // The tab is captured by value, as the parameter is gone by the time the link is followed.
        Place(place).Fill([tab] { Lobby().OpenUI<MainShopUI>(eUIType::MainShop)->SetData(tab); });
    };
    shop(NPT_MainShop_Cash, MainShopUI::eTabType::Cash);
    shop(NPT_MainShop_Supplies, MainShopUI::eTabType::Supplies);
    shop(NPT_MainShop_Material, MainShopUI::eTabType::Material);

    const auto quests = [](eNaviPositionType place, QuestUI::eTabType tab) {
        Place(place).Fill([tab] { Lobby().OpenUI<QuestUI>(eUIType::Quest)->SetData(tab); });
    };
    quests(NPT_Quest_Main, QuestUI::eTabType::Main);
    quests(NPT_Quest_Daily, QuestUI::eTabType::Daily);
    quests(NPT_Quest_Achievement, QuestUI::eTabType::Achieve);

    // Works like the two above: following NPT_DrawMenu_Weapon, for instance, opens the draw menu
    // and hands it DST_Weapon_Draw.
    const auto draw = [](eNaviPositionType place, eDrawSystemType system) {
        Place(place).Fill([system] { Lobby().OpenUI<DrawMenuUI>(eUIType::DrawMenu)->SetData(system); });
    };
    draw(NPT_DrawMenu_Weapon, DST_Weapon_Draw);
    draw(NPT_DrawMenu_Character, DST_Character_Draw);
    draw(NPT_DrawMenu_Daily, DST_DailyGift_Draw);
    draw(NPT_DrawMenu_Free, DST_FreeGift_Draw);
    return true;
}();

}  // namespace
