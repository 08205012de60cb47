/*
 * Runs what weapon screens share: the strip of a group's weapons, the figures of the chosen one
 * and its level-up. Open sets curAttr and UpdateUI rebuilds the strip, then chooses a cell through
 * OnClickWeapon, which calls the derived SetWeaponUI. That is expected to call ShowWeapon before
 * the stat methods, as they read curLevel. A level-up spends the cost, raises the weapon and then
 * redraws through Refresh.
 */
#include "growth/weapon_screen.h"

#include "data/game_const.h"
#include "data/tables/weapon.h"
#include "data/text_key.h"
#include "foundation/game_tools.h"
#include "foundation/sound.h"
#include "game/economy.h"
#include "game/growth.h"
#include "game/holdings.h"
#include "game/lobby.h"
#include "game/save/records.h"
#include "growth/popups.h"
#include "lobby/main_ui_manager.h"

using enum eItemType;

namespace {

TEXT_KEY(LevelOfLimitText, "UI", 142);
TEXT_KEY(NotOwnedText, "UI", 443);
TEXT_KEY(LevelLimitText, "UI", 489);
TEXT_KEY(MaterialsShortText, "UI", 547);

constexpr float ShakeTime = 0.5f;
constexpr anim::ShakeStyle LevelUpShake{.Strength = 15, .Vibrato = 30, .Randomness = 90};

}  // namespace

void WeaponScreen::Open(eWeaponType type, eWeaponGroupType group) {
    // The group matters only for WT_None, and must then have at least one weapon, or at(0) throws.
    curAttr = type == eWeaponType::WT_None ? WeaponsOf(group).at(0) : &WeaponTable().Weapon_Attribute.Get(type);
    UpdateUI();
}

void WeaponScreen::UpdateUI() {
    const std::vector<const cWeapon_Attribute*> rows = WeaponsOf(curAttr->WeaponGroupType);
    GameTools::DestroyChildren(*WeaponListTarget);
    // The handles go together with their cells; the new ones are added in the order of `rows`, so
    // one index fits both.
    weaponList.clear();
    for (const cWeapon_Attribute* row : rows) {
        const auto cell = GameTools::AddChild<WeaponStripCell>(*WeaponListTarget, WeaponListObj.Path);
        cell->Owner().SetName(std::string(engine::EnumName(row->WeaponType)));
        cell->SetData(*row, [this](WeaponStripCell& pressed) { OnClickWeapon(pressed); });
        weaponList.push_back(cell);
    }
    // Needs the finished cells, and curAttr for the group.
    ShowEquipMarks();
    const ptrdiff_t index = std::ranges::find(rows, curAttr) - rows.begin();
    OnClickWeapon(*weaponList.at(index));
    ScrollToCell(*WeaponListScroll, index, rows.size());
}

void WeaponScreen::OnClickWeapon(WeaponStripCell& comp) {
    // Pressing the chosen cell again does nothing. UpdateUI gets past this because its cells are
    // new, and Refresh exists for redrawing the same weapon.
    if (curWeaponList == &comp) return;
    // Set before SetWeaponUI, which may call Refresh and so use it.
    curWeaponList = comp;
    for (const auto& cell : weaponList) cell->SetSelect(cell == curWeaponList);
    curAttr = &WeaponTable().Weapon_Attribute.Get(comp.curWeaponType);
    SetWeaponUI(false);
}

void WeaponScreen::Refresh(bool isLvUp) {
    SetWeaponUI(isLvUp);
    curWeaponList->SetUI();
}

const cWeaponData* WeaponScreen::ShowWeapon() {
    const cWeaponData* owned = OwnedWeapon(curAttr->WeaponType);
    // A weapon not owned shows the stats of grade 1 and level 1, but no stars.
    curGrade = owned ? owned->Grade : 1;
    curLevel = owned ? owned->Level : 1;
    Weapon->Show(*curAttr, owned ? owned->Grade : 0);
    ShowEquipButton();
    if (owned) {
        LevelText->SetLocalize("UI", LevelOfLimitText, owned->Level, owned->MaxLevel);
        LevelUpMoneyText->SetText(GameTools::CheckItemStr(IT_Money, owned->LevelUpMoneyValue, false));
    } else {
        LevelText->SetLocalize("UI", NotOwnedText);
    }
    return owned;
}

void WeaponScreen::ShowEquipButton() {
    EquipBtnObj->SetActive(OwnedWeapon(curAttr->WeaponType) && !IsEquippedWhereChosen());
}

bool WeaponScreen::IsLastLevel() const {
    return !WeaponTable().Weapon_Stats_Lv_Display.Find(curAttr->WeaponType, curLevel + 1);
}

void WeaponScreen::ShowStats(float cWeapon_Stats_Lv_Display::*attack, float gradeAttack, float maxAttack, bool isLvUp) {
    ShowStat(*AtkSlider, attack, maxAttack, isLvUp, gradeAttack);
    ShowStat(*FRSlider, &cWeapon_Stats_Lv_Display::FR, GameConst::MAX_FR, isLvUp);
    ShowStat(*AimSlider, &cWeapon_Stats_Lv_Display::IncreaseAim, GameConst::MAX_INCREASEAIM, isLvUp);
    ShowStat(*CritDmgSlider, &cWeapon_Stats_Lv_Display::CriDmg, GameConst::MAX_CRIDMG, isLvUp);
}

void WeaponScreen::ShowStat(StatBar& bar, float cWeapon_Stats_Lv_Display::*column, float max, bool isLvUp,
                            float extra) const {
    const auto& levels = WeaponTable().Weapon_Stats_Lv_Display;
    const float value = levels.Get(curAttr->WeaponType, curLevel).*column;
    // Find gives null past the last level, and the gain is then 0.
    const auto* next = levels.Find(curAttr->WeaponType, curLevel + 1);
    // With 100 now, 108 at the next level and 20 extra, the bar shows 120 and a gain of 8.
    bar.Show(value + extra, next ? next->*column - value : 0, max, isLvUp);
}

void WeaponScreen::OnClickLevelUpBtn() {
    const cWeaponData* weapon = OwnedWeapon(curAttr->WeaponType);
    if (!weapon) return;
    if (weapon->IsMaxLevel()) return HubLobby().OpenToast("UI", LevelLimitText);

    // Needing 50 and holding 30 gives 20; holding 80 gives -30, which means nothing is missing.
    const RewardList shortfall{
        {weapon->LevelUpItem, weapon->LevelUpItemValue - Economy().GetItemAmount(weapon->LevelUpItem)},
        {IT_Money, weapon->LevelUpMoneyValue - Economy().GetItemAmount(IT_Money)}};
    if (shortfall[0].Amount > 0 || shortfall[1].Amount > 0) {
        return UIManager()
            .OpenPopup<LessItemPopup>(eUIType::LessItem)
            ->SetData(shortfall, Bound([this] { OnClickLevelUpBtn(); }), MaterialsShortText);
    }
    Sound::instance().PlaySE("Weapon_LvUp");
    // Both costs are read from the weapon as it is now, so they are spent before WeaponLevelUp
    // changes its level.
    Economy().UseItem(weapon->LevelUpItem, weapon->LevelUpItemValue);
    Economy().UseItem(IT_Money, weapon->LevelUpMoneyValue);
    Growth().WeaponLevelUp(curAttr->WeaponType);
    Refresh(true);
    CelebrateLevel();
}

void WeaponScreen::CelebrateLevel() {
    LevelUpEff->Play();
    // A quick second level-up would otherwise leave two shakes moving the same rect.
    Shaking.Kill();
    // The offset is written as the position and not added to it, so the rect must rest at zero.
    Shaking = anim::Shake(this, ShakeTime, LevelUpShake,
                          [this](engine::Vec2 offset) { LevelUpShakeRect->SetPosition(offset); });
}
