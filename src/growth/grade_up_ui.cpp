/*
 * Previews the next grade of an owned survivor or weapon and carries out the upgrade. SetData
 * picks the subject and UpdateUI draws both grades, ending in ShowCost, which stores the price
 * that Pay later charges. A click pays, applies the growth, closes the screen and opens a success
 * popup with the updated record. The subject must be owned, since its record is dereferenced
 * without a check.
 */
#include "growth/grade_up_ui.h"

#include "data/enums/items.h"
#include "data/enums/navigation.h"
#include "data/tables/character_rows.h"
#include "data/tables/weapon.h"
#include "data/text_key.h"
#include "foundation/game_tools.h"
#include "foundation/sound.h"
#include "game/economy.h"
#include "game/growth.h"
#include "game/holdings.h"
#include "game/lobby.h"
#include "game/save/records.h"
#include "growth/reward_popups.h"
#include "growth/weapon_detail_ui.h"
#include "lobby/main_ui_manager.h"

using enum eItemType;

REGISTER_COMPONENT(CharGradeUpUI, GradeUpScreen, UIBase)
REGISTER_COMPONENT(WeaponGradeUpUI, GradeUpScreen, UIBase)

namespace {

TEXT_KEY(WeaponPiecesShortText, "UI", 166);
TEXT_KEY(SurvivorPiecesShortText, "UI", 167);

}  // namespace

// The cost is kept as well as shown, so that Pay charges exactly what the player saw. It must run
// again whenever the subject or its grade changes.
void GradeUpScreen::ShowCost(eItemType piece, int pieces, int money) {
    Piece = piece;
    Pieces = pieces;
    Money = money;
    GradeUpItemText->SetText(GameTools::CheckItemStr(piece, pieces, true));
    GradeUpMoneyText->SetText(GameTools::CheckItemStr(IT_Money, money, false));
}

// Both balances are checked before either is touched, so a player with enough pieces but too
// little money loses no pieces. Missing pieces give a toast with the caller's text, while missing
// money opens the shop choice.
bool GradeUpScreen::Pay(int piecesShortKey) {
    if (!Economy().CheckItem(Piece, Pieces)) {
        HubLobby().OpenToast("UI", piecesShortKey);
        return false;
    }
    if (!Economy().CheckItem(IT_Money, Money)) {
        UIManager().OpenChooseShopPopup(IT_Money);
        return false;
    }
    Sound::instance().PlaySE("GradeUp");
    Economy().UseItem(Piece, Pieces);
    Economy().UseItem(IT_Money, Money);
    return true;
}

// ---- Survivors

void CharGradeUpUI::SetData(eCharacterType type) {
    curCharType = type;
    UpdateUI();
}

void CharGradeUpUI::UpdateUI() {
    const cCharData& now = *OwnedCharacter(curCharType);
    // The next grade is worked out on a copy, so the preview gets its HP, power and skills from
    // the real grade change while the owned record keeps its grade.
    cCharData next = now;
    next.ChangeGrade(now.Grade + 1);
    Character->Show(*now.Attribute, now.Grade);
    CurHPText->SetLocalizeParam(now.MaxHP);
    NextHPText->SetLocalizeParam(next.MaxHP);
    CurPowerText->SetLocalizeParam(now.Power);
    NextPowerText->SetLocalizeParam(next.Power);
    CurSkills->SetData(curCharType, now.Grade);
    NextSkills->SetData(curCharType, next.Grade);
    ShowCost(now.Attribute->PieceItemType, now.GradeUpItemValue, now.GradeUpMoneyValue);
}

void CharGradeUpUI::OnClickGradeUpBtn() {
    if (!Pay(SurvivorPiecesShortText)) return;
    // Runs only after Pay has succeeded. The popup below looks the survivor up again and so shows
    // the new grade.
    Growth().CharGradeUp(curCharType);
    OnClickCloseBtn();
    UIManager()
        .OpenPopup<CharGradeUpSuccessPopup>(eUIType::CharacterGradeUpSuccess)
        ->SetData(*OwnedCharacter(curCharType));
}

void CharGradeUpUI::OnClickShopBtn() {
    HubLobby().QuestNavigation(eNaviPositionType::NPT_DrawMenu_Character);
}

// ---- Weapons

void ShowWeaponAtGrade(const cWeaponData& weapon, int grade, ui::Text& attack, ui::Text& critical, ui::Text& power) {
    // The grade comes from the argument and the level from the weapon, so one function serves the
    // present grade, the next one and the success popup.
    const cWeaponTable& tables = WeaponTable();
    const cWeapon_Stats_Grade& row = tables.Weapon_Stats_Grade.Get(weapon.WeaponType, grade);
    const float levelAttack = tables.Weapon_Stats_Lv_Display.Get(weapon.WeaponType, weapon.Level).Atk_PVE;
    // Attack is the level's share plus the grade's: 120 from the level and 30 from the grade show
    // 150. Power is summed in the same way, but the critical chance depends on the grade alone.
    attack.SetText(engine::Format("{0}", levelAttack + row.Atk_PVE));
    critical.SetText(engine::FormatNumber(row.CriChance, "#0.#%"));
    power.SetText(
        std::to_string(tables.Weapon_Stats_Lv.Get(weapon.WeaponType, weapon.Level).Power_PVE + row.Power_PVE));
}

void WeaponGradeUpUI::SetData(eWeaponType type) {
    curWeaponType = type;
    UpdateUI();
}

void WeaponGradeUpUI::UpdateUI() {
    const cWeaponData& weapon = *OwnedWeapon(curWeaponType);
    Title->SetLocalizeKey(WeaponGroupTitle(weapon.Attribute->WeaponGroupType));
    Weapon->Show(*weapon.Attribute, weapon.Grade);
    ShowWeaponAtGrade(weapon, weapon.Grade, *CurAtkText, *CurCritText, *CurPowerText);
    // Same level, one grade higher, so the difference on screen is due to the grade alone.
    ShowWeaponAtGrade(weapon, weapon.Grade + 1, *NextAtkText, *NextCritText, *NextPowerText);
    ShowCost(weapon.Attribute->PieceItemType, weapon.GradeUpItemValue, weapon.GradeUpMoneyValue);
}

void WeaponGradeUpUI::OnClickGradeUpBtn() {
    if (!Pay(WeaponPiecesShortText)) return;
    Growth().WeaponGradeUp(curWeaponType);
    OnClickCloseBtn();
    UIManager()
        .OpenPopup<WeaponGradeUpSuccessPopup>(eUIType::WeaponGradeUpSuccess)
        ->SetData(*OwnedWeapon(curWeaponType));
}

void WeaponGradeUpUI::OnClickShopBtn() {
    HubLobby().QuestNavigation(eNaviPositionType::NPT_DrawMenu_Weapon);
}
