/*
 * Shows one weapon with the actions its state allows, and carries those actions out. SetData fixes
 * the mode and hands over to Open, which builds the strip and comes back through SetWeaponUI; that
 * works out a status, sets the buttons by it and then draws costs and stats. Two modes are kept
 * apart: isPveStat picks the figures and marks on display, while equipMode picks the loadout that
 * the equip button deals with. After equipping, the marks are drawn again from the saved loadouts.
 */
#include "growth/weapon_detail_ui.h"

#include "data/enums/modes.h"
#include "data/enums/navigation.h"
#include "data/enums/weapons.h"
#include "data/game_const.h"
#include "data/tables/item.h"
#include "data/tables/weapon.h"
#include "data/text_key.h"
#include "foundation/game_tools.h"
#include "foundation/sound.h"
#include "game/game_manager.h"
#include "game/holdings.h"
#include "game/save/game_data.h"
#include "growth/grade_up_ui.h"
#include "growth/popups.h"
#include "growth/reward_popups.h"
#include "growth/weapon_info_popup.h"
#include "lobby/main_ui_manager.h"
#include "lobby/tutorial_ids.h"

REGISTER_COMPONENT(WeaponDetailUI, WeaponScreen, UIBase)

namespace {

TEXT_KEY(FirstGroupTitle, "UI", 120);
TEXT_KEY(EquippedForStoryText, "UI", 266);
TEXT_KEY(EquippedForOnlineText, "UI", 267);

}  // namespace

// Does not check the pieces itself, so callers must have found the weapon makeable first.
void MakeWeapon(const cWeapon_Attribute& attr) {
    GameManager& hub = GameManager::instance();
    hub.UseItem(attr.PieceItemType, attr.NeedPieceItemTypeValue);
    hub.AddWeapon(attr.WeaponType);
    // OwnedWeapon is dereferenced here, so the weapon has to be added before the popup is filled.
    hub.UIManager->OpenPopup<WeaponGetPopup>(eUIType::WeaponGet)->SetData(*OwnedWeapon(attr.WeaponType), true);
}

int WeaponGroupTitle(eWeaponGroupType group) {
    // Group index 2 gives key 122, so the names must follow the order of MainGroupIndex.
    return FirstGroupTitle + MainGroupIndex(group);
}

void WeaponDetailUI::SetData(eWeaponType type, eWeaponGroupType group, bool isPve) {
    // Both modes are set before Open, because Open already draws figures, marks and the equip
    // button from them.
    isPveStat = isPve;
    equipMode = isPve ? eEquipMode::PVE : eEquipMode::PVP;
    Open(type, group);
    // isPveStat already has its new value, so if the toggle reports this change, OnChangeMode
    // returns at once.
    StatusTab.at(isPve ? 0 : 1)->SetOn(true);
    // Asks curAttr and not `type`, which may be WT_None; Open has put a real row there.
    if (curAttr->WeaponType == eWeaponType::WT_AR1) GM().PlayTuto(Tutorial::WeaponLevelUp);
    if (curAttr->WeaponType == eWeaponType::WT_MG1 && OwnedWeapon(eWeaponType::WT_MG1)) {
        GM().PlayTuto(Tutorial::EquipMachineGun);
    }
}

// Owned weapons are sorted by two separate limits. At the top grade but below the level limit it
// is MaxGrade, which hides the grade-up button and keeps the level-up one; Max needs both limits.
WeaponDetailUI::eStatus WeaponDetailUI::StatusOf(const cWeaponData* owned) const {
    if (!owned) return HasPiecesToMake(*curAttr) ? eStatus::Makeable : eStatus::None;
    if (owned->IsMaxGrade()) return owned->IsMaxLevel() ? eStatus::Max : eStatus::MaxGrade;
    return owned->IsMaxLevel() ? eStatus::MaxLv : eStatus::Normal;
}

void WeaponDetailUI::SetWeaponUI(bool isLvUp) {
    const cWeaponData* owned = ShowWeapon();
    const eStatus status = StatusOf(owned);
    if (status == eStatus::Makeable) {
        // All its pieces are held: it is made as soon as it is looked at.
        MakeWeapon(*curAttr);
        // Draws everything again, now with the weapon owned, so the second pass cannot be Makeable
        // and the recursion ends there. Refresh also updates the strip cell, which OnClickWeapon
        // has chosen by then.
        return Refresh(false);
    }
    Title->SetLocalizeKey(WeaponGroupTitle(curAttr->WeaponGroupType));
    ShopBtnObj->SetActive(status == eStatus::None);
    GradeUpBtnObj->SetActive(status == eStatus::Normal || status == eStatus::MaxLv);
    GradeUpBadge->SetActive(CanGradeUp(*curAttr));
    // At the level limit its press explains why nothing happens.
    LevelUpBtnObj->SetActive(status == eStatus::Normal || status == eStatus::MaxLv || status == eStatus::MaxGrade);
    MaxObj->SetActive(status == eStatus::Max);
    ShopItemText->SetText(GameTools::CheckItemStr(curAttr->PieceItemType, curAttr->NeedPieceItemTypeValue, true));
    // The costs are read from the owned weapon, and `owned` is null for one not yet made.
    if (owned) ShowCosts(*owned);
    SetStatusUI(isLvUp);
}

void WeaponDetailUI::ShowCosts(const cWeaponData& weapon) {
    // Grading up takes the same kind of piece as making the weapon, in an amount that the weapon
    // itself gives.
    GradeUpItemText->SetText(GameTools::CheckItemStr(curAttr->PieceItemType, weapon.GradeUpItemValue, true));
    LevelUpItemImg->SetSprite(ItemTable().Item.Get(weapon.LevelUpItem).ItemImg);
    LevelUpItemText->SetText(GameTools::CheckItemStr(weapon.LevelUpItem, weapon.LevelUpItemValue, true));
}

// Needs curLevel and curGrade as ShowWeapon left them; for a weapon not owned both are 1.
void WeaponDetailUI::SetStatusUI(bool isLvUp) {
    using Display = cWeapon_Stats_Lv_Display;
    const auto& level = WeaponTable().Weapon_Stats_Lv.Get(curAttr->WeaponType, curLevel);
    const auto& grade = WeaponTable().Weapon_Stats_Grade.Get(curAttr->WeaponType, curGrade);
    // The bonus counts up only after a level-up and otherwise stands at its value at once.
    Buff->Show(curAttr->WeaponGroupType, isLvUp);
    if (isPveStat) {
        PowerText->Show(level.Power_PVE + grade.Power_PVE);
        // The grade's attack goes in separately, so that it adds to the value and not to the gain
        // of the next level.
        ShowStats(&Display::Atk_PVE, grade.Atk_PVE, GameConst::MAX_ATK_PVE, isLvUp);
    } else {
        PowerText->Show(level.Power_PVP + grade.Power_PVP);
        ShowStats(&Display::Atk_PVP, grade.Atk_PVP, GameConst::MAX_ATK_PVP, isLvUp);
    }
    ShowStat(*ClipSlider, &Display::ClipSize, GameConst::MAX_CLIPSIZE, isLvUp);
    ShowStat(*ReloadSlider, &Display::Reload, GameConst::MAX_RELOAD, isLvUp);
}

void WeaponDetailUI::ShowEquipMarks() {
    // Follows the mode on display, not equipMode: with the online figures open, the marks come
    // from the PVP loadout.
    const eWeaponType equipped = (isPveStat ? GameData().PVEWeapon : GameData().PVPWeapon).at(curAttr->WeaponGroupType);
    for (const auto& cell : weaponList) cell.As<WeaponDetailList>()->SetEquipState(equipped, isPveStat);
    ShowEquipButton();
}

bool WeaponDetailUI::IsEquippedWhereChosen() const {
    const auto holds = [this](const Loadout& loadout) {
        return loadout.at(curAttr->WeaponGroupType) == curAttr->WeaponType;
    };
    switch (equipMode) {
        case eEquipMode::PVE: return holds(GameData().PVEWeapon);
        case eEquipMode::PVP: return holds(GameData().PVPWeapon);
        // With the choice open, both loadouts must hold the weapon. One equipped for PVE alone
        // still gives false, so it can be equipped for PVP too.
        default: return holds(GameData().PVEWeapon) && holds(GameData().PVPWeapon);
    }
}

void WeaponDetailUI::OnChangeMode(bool isPve) {
    // Repeated reports of the same mode stop here and start no new counts.
    if (std::exchange(isPveStat, isPve) == isPve) return;
    ShowEquipMarks();
    SetStatusUI(false);
}

void WeaponDetailUI::OnClickEquipBtn() {
    // A fixed mode equips directly; only an open choice asks the player, with the same two
    // handlers as answers.
    if (equipMode == eEquipMode::PVE) return OnClickEquipPVEBtn();
    if (equipMode == eEquipMode::PVP) return OnClickEquipPVPBtn();
    UIManager()
        .OpenPopup<EquipChoosePopup>(eUIType::EquipChoose)
        ->SetData(false, Bound([this] { OnClickEquipPVEBtn(); }), Bound([this] { OnClickEquipPVPBtn(); }));
}

void WeaponDetailUI::OnClickEquipPVEBtn() {
    GM().EquipWeapon_PVE(curAttr->WeaponGroupType, curAttr->WeaponType);
    // The marks are read from the loadouts, so they are drawn after the equip call.
    ShowEquipMarks();
    AnnounceEquipped(EquippedForStoryText);
}

void WeaponDetailUI::OnClickEquipPVPBtn() {
    GM().EquipWeapon_PVP(curAttr->WeaponGroupType, curAttr->WeaponType);
    ShowEquipMarks();
    AnnounceEquipped(EquippedForOnlineText);
}

void WeaponDetailUI::OnClickGradeUpBtn() {
    UIManager().OpenUI<WeaponGradeUpUI>(eUIType::WeaponGradeUp)->SetData(curAttr->WeaponType);
}

void WeaponDetailUI::OnClickDrawBtn() {
    GM().QuestNavigation(eNaviPositionType::NPT_DrawMenu_Weapon);
}

void WeaponDetailUI::OnClickWeaponInfo() {
    // The popup finds the current weapon by address, so the list must hold the very row that
    // curAttr points to.
    UIManager().OpenPopup<WeaponInfoPopup>(eUIType::WeaponInfo)->SetData(*curAttr, WeaponsOf(curAttr->WeaponGroupType));
}

void WeaponDetailUI::OnClickExperience() {
    GM().SetGameState(eGameState::PVE, eModeType::MT_Experience);
    Sound::instance().StopBGM();
    // The trial weapon is built from its type alone and has its status worked out before the scene
    // change is asked for.
    GM().ExperienceWeapon.emplace(curAttr->WeaponType).CalcStatus();
    GM().ChangeSceneAsync(WeaponTable().Weapon_Group.Get(curAttr->WeaponGroupType).ExpModeScene);
}
