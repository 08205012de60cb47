#include "data/data_tables.h"
#include "data/game_const.h"
#include "data/text_key.h"
#include "foundation/localize.h"
#include "game/game_manager.h"
#include "growth/char_detail_ui.h"
#include "growth/weapon_detail_ui.h"
#include "growth/weapon_list_ui.h"
#include "lobby/lobby_ui.h"
#include "lobby/main_ui_manager.h"
#include "shop/draw_menu_ui.h"
#include "shop/main_shop_ui.h"
#include "shop/quest_ui.h"

using enum eDrawSystemType;
using enum eNaviPositionType;
using enum eWeaponGroupType;

namespace {

TEXT_KEY(StageLabelText, "Quest", 48);
TEXT_KEY(LockedText, "UI", 332);

}  // namespace

void GameManager::QuestNavigation(eNaviPositionType type) {
    if (!IsInLobby()) return;
    MainUIManager& lobby = *UIManager;
    const auto openWeapon = [&](eWeaponGroupType group) {
        const auto screen = lobby.OpenUI<WeaponDetailUI>(eUIType::WeaponDetail);
        screen->SetData(GameData.PVEWeapon.at(group), group, true);
        screen->SetEquipMode(eEquipMode::Choose);
    };
    const auto openCharacter = [&] {
        const auto screen = lobby.OpenUI<CharDetailUI>(eUIType::CharacterDetail);
        screen->SetData(GameData.PVECharType);
        screen->SetEquipMode(eEquipMode::Choose);
    };
    const auto openShop = [&](MainShopUI::eTabType tab) { lobby.OpenUI<MainShopUI>(eUIType::MainShop)->SetData(tab); };
    const auto openQuests = [&](QuestUI::eTabType tab) { lobby.OpenUI<QuestUI>(eUIType::Quest)->SetData(tab); };
    const auto openDraw = [&](eDrawSystemType draw) {
        if (PassGate(GameConst::DRAW_OPENSTAGEIDX, true)) lobby.OpenUI<DrawMenuUI>(eUIType::DrawMenu)->SetData(draw);
    };

    switch (type) {
        case NPT_None: break;
        case NPT_Lobby:
            lobby.CloseAllPopup();
            lobby.CloseAllUI();
            break;
        case NPT_Scenario: lobby.OpenUI(eUIType::Scenario); break;
        // By way of the main screen's buttons, which hand out the weapons that a mode starts with.
        case NPT_PVP: lobby.Lobby->OnClickPVPBtn(); break;
        case NPT_Defense: lobby.Lobby->OnClickDefenseMode(); break;
        case NPT_WeaponList: lobby.OpenUI<WeaponListUI>(eUIType::WeaponList)->SetData(WGT_AR); break;
        case NPT_WeaponDetail_AR: openWeapon(WGT_AR); break;
        case NPT_WeaponDetail_SG: openWeapon(WGT_SG); break;
        case NPT_WeaponDetail_MG: openWeapon(WGT_MG); break;
        case NPT_CharacterDetail: openCharacter(); break;
        case NPT_MainShop_Cash: openShop(MainShopUI::eTabType::Cash); break;
        case NPT_MainShop_Supplies: openShop(MainShopUI::eTabType::Supplies); break;
        case NPT_MainShop_Material: openShop(MainShopUI::eTabType::Material); break;
        case NPT_Quest_Main: openQuests(QuestUI::eTabType::Main); break;
        case NPT_Quest_Daily: openQuests(QuestUI::eTabType::Daily); break;
        case NPT_Quest_Achievement: openQuests(QuestUI::eTabType::Achieve); break;
        case NPT_DrawMenu_Weapon: openDraw(DST_Weapon_Draw); break;
        case NPT_DrawMenu_Character: openDraw(DST_Character_Draw); break;
        case NPT_DrawMenu_Daily: openDraw(DST_DailyGift_Draw); break;
        case NPT_DrawMenu_Free: openDraw(DST_FreeGift_Draw); break;
        case NPT_PackagePopup:
            lobby.CloseAllUI();
            lobby.OpenPopup(eUIType::PackageMenu);
            break;
        case NPT_EventPopup: lobby.OpenPopup(eUIType::EventMenu); break;
        case NPT_BattlePassPopup:
            lobby.OpenUI(eUIType::PVP);
            lobby.OpenPopup(eUIType::PvpBattlePass);
            break;
    }
}

bool GameManager::IsGateOpen(int stageIdx, bool unlocked) const {
    return isUnlockContents || (unlocked && GetRecordData(eRecordDataType::RDT_Scenario_MaxClearStage) >= stageIdx);
}

bool GameManager::PassGate(int stageIdx, bool unlocked) {
    if (IsGateOpen(stageIdx, unlocked)) return true;
    const cScenario_Stage& stage = Tables().ScenarioTable.Scenario_Stage.Get(stageIdx);
    OpenToast("UI", LockedText, {Localize::Format("Quest", StageLabelText, stage.AreaIDX, stage.StageName)});
    return false;
}
