/*
 * Shows the list of characters and the details of the chosen one, owned or locked. SetData picks
 * the character and UpdateUI rebuilds the list. Every selection then goes through OnClickChar,
 * which sets curCharList and curAttr together before SetCharUI fills the details. Using manuals,
 * making a character and equipping go through Growth and Economy, after which only the affected
 * parts are refreshed. The buttons read curAttr, so SetData has to come before any press.
 */
#include "growth/char_detail_ui.h"

#include "data/enums/items.h"
#include "data/enums/navigation.h"
#include "data/game_const.h"
#include "data/tables/character.h"
#include "data/text_key.h"
#include "foundation/game_tools.h"
#include "foundation/sound.h"
#include "game/economy.h"
#include "game/growth.h"
#include "game/holdings.h"
#include "game/lobby.h"
#include "game/save/records.h"
#include "game/tutorials.h"
#include "growth/grade_up_ui.h"
#include "growth/popups.h"
#include "growth/reward_popups.h"
#include "lobby/main_ui_manager.h"
#include "lobby/tutorial_ids.h"

REGISTER_COMPONENT(CharDetailUI, UIBase)

namespace {

constexpr eItemType ExpItem = eItemType::IT_Character_Up_Exp;
constexpr int ExpPerItem = GameConst::CHARACTER_EXP_ITEM_VALUE;
constexpr int LevelsPerExtraItem = 10;

TEXT_KEY(ChosenForStoryText, "UI", 451);
TEXT_KEY(ChosenForOnlineText, "UI", 452);
TEXT_KEY(ChosenForDefenseText, "UI", 598);

}  // namespace

int ExpItemsPerUse(const cCharData& character) {
    // Levels 1 to 10 use one item, 11 to 20 two, and level 25 uses (25 - 1) / 10 + 1 = 3.
    const int usual = (character.Level - 1) / LevelsPerExtraItem + 1;
    if (character.MaxLevel != character.Level + 1) return usual;
    // One level below the maximum, the count is capped by the experience still missing, rounded up
    // to whole items. If one and a half items' worth is missing and the usual count is 3, this
    // gives 2.
    return std::min(usual, (character.NeedExp - character.Exp + ExpPerItem - 1) / ExpPerItem);
}

void CharDetailUI::SetData(eCharacterType type) {
    // Set before UpdateUI, which finds the row to select and scroll to from this pointer.
    curAttr = &CharacterTable().Character_Attribute.Get(type);
    UpdateUI();
    Tutorials().PlayTuto(Tutorial::Character);
}

void CharDetailUI::UpdateUI() {
    const auto& rows = CharacterTable().Character_Attribute;
    GameTools::DestroyChildren(*CharListTarget);
    CharList.clear();
    for (const cCharacter_Attribute& attr : rows) {
        const auto row = GameTools::AddChild<CharDetailList>(*CharListTarget, CharListObj.Path);
        row->Owner().SetName(std::string(engine::EnumName(attr.CharacterType)));
        row->SetData(attr, [this](CharDetailList& pressed) { OnClickChar(pressed); });
        CharList.push_back(row);
    }
    // The distance from the first row is the position in the list. This holds because curAttr
    // points into the same table and CharList was filled in table order.
    const ptrdiff_t index = curAttr - &rows.front();
    OnClickChar(*CharList.at(index));
    ScrollToCell(*CharListScroll, index, rows.size());
}

void CharDetailUI::OnClickChar(CharDetailList& comp) {
    // Pressing the selected row again changes nothing.
    if (curCharList == &comp) return;
    curCharList = comp;
    for (const auto& row : CharList) row->SetSelect(row == curCharList);
    curAttr = &CharacterTable().Character_Attribute.Get(comp.curCharType);
    SetCharUI();
}

void CharDetailUI::SetCharUI() {
    // Selecting a locked character whose pieces suffice makes it at once, with no further press.
    // This comes before the lookup below, so the new character is already shown as owned.
    if (!OwnedCharacter(curAttr->CharacterType) && HasPiecesToMake(*curAttr)) Make();
    const cCharData* owned = OwnedCharacter(curAttr->CharacterType);
    if (owned) {
        ExpSlider->SetExpData(owned->Exp, owned->NeedExp);
        ShowOwned(*owned);
    } else {
        ShowLocked();
    }
}

void CharDetailUI::Make() {
    // The pieces are paid first, and the character must be added before the popup opens, because
    // the popup is given its record.
    Economy().UseItem(curAttr->PieceItemType, curAttr->NeedPieceItemTypeValue);
    Growth().AddChar(curAttr->CharacterType);
    curCharList->SetUI();
    UIManager().OpenPopup<CharGetPopup>(eUIType::CharacterGet)->SetData(*OwnedCharacter(curAttr->CharacterType));
}

void CharDetailUI::ShowOwned(const cCharData& owned) {
    Character->Show(*curAttr, owned.Grade);
    LevelText->SetLocalizeParam(owned.Level, owned.MaxLevel);
    LevelUpExpText->SetLocalizeParam(ExpPerItem);
    ShowCosts();
    UpdateStatus(owned.Grade, owned.Level);
    UpdateButton(&owned);
}

void CharDetailUI::ShowLocked() {
    const cCharacterTable& tables = CharacterTable();
    Character->Show(*curAttr, 0);
    // A locked character is previewed as it would begin: level 1, with the level limit, experience
    // need and stats of grade 1.
    LevelText->SetLocalizeParam(1, tables.Character_Grade.Get(curAttr->CharacterRarityType, 1).LimitLv);
    ExpSlider->SetExpData(0, tables.Character_Lv.Get(curAttr->CharacterRarityType, 1).NeedExp);
    ShopItemText->SetText(GameTools::CheckItemStr(curAttr->PieceItemType, curAttr->NeedPieceItemTypeValue, true));
    UpdateStatus(1, 1);
    UpdateButton(nullptr);
}

void CharDetailUI::ShowCosts() {
    // An item may change before SetData has chosen a character, and a locked one has no such
    // costs; both cases leave the texts alone.
    const cCharData* owned = curAttr ? OwnedCharacter(curAttr->CharacterType) : nullptr;
    if (!owned) return;
    GradeUpItemText->SetText(GameTools::CheckItemStr(curAttr->PieceItemType, owned->GradeUpItemValue, true));
    LevelUpItemText->SetText(GameTools::CheckItemStr(ExpItem, ExpItemsPerUse(*owned), true));
}

void CharDetailUI::UpdateStatus(int grade, int level) {
    const auto& stats = CharacterTable().Character_Stats.Get(curAttr->CharacterType, level);
    const auto& bonus = CharacterTable().Character_Grade.Get(curAttr->CharacterRarityType, grade);
    // The figures shown are the level's stats plus the grade's bonus: 100 from the level and 20
    // from the grade show as 120.
    HPText->SetLocalizeParam(stats.Hp + bonus.Hp);
    PowerText->Show(stats.Power + bonus.Power);
    Skills->SetData(curAttr->CharacterType, grade);
}

void CharDetailUI::UpdateButton(const cCharData* owned) {
    // Only the top grade and top level together count as finished. At the top level of a lower
    // grade, the level button stays visible but cannot be pressed, and the grade button is
    // offered.
    const bool perfect = owned && owned->IsMaxGrade() && owned->IsMaxLevel();
    ShopBtnObj->SetActive(!owned);
    EquipBtnObj->SetActive(owned);
    MaxObj->SetActive(perfect);
    GradeUpBtnObj->SetActive(owned && !owned->IsMaxGrade());
    LevelUpBtn->Owner().SetActive(owned && !perfect);
    LevelUpBtn->Interactable = owned && !owned->IsMaxLevel() && Economy().CheckItem(ExpItem, ExpItemsPerUse(*owned));
}

void CharDetailUI::OnClickUseExpItemBtn(float delay) {
    // A reference to the live record: after AddCharExp it already holds the new level and
    // experience, which is why the old level is copied beforehand.
    const cCharData& owned = *OwnedCharacter(curAttr->CharacterType);
    // Counted once, before the experience changes, so the items paid and the experience given
    // match.
    const int items = ExpItemsPerUse(owned);
    // The level is checked first, so no item is spent at the maximum. The button can repeat, so
    // this is checked on each call.
    if (owned.IsMaxLevel() || !Economy().UseItem(owned.CharType, ExpItem, items)) return;
    Sound::instance().PlaySE("Weapon_LvUp");
    UseExpItemEff->Play();
    const int levelBefore = owned.Level;
    Growth().AddCharExp(owned.CharType, items * ExpPerItem);
    ExpSlider->SetExpAni(owned.Exp, owned.NeedExp, delay);
    ShowCosts();
    // Without a new level, the bar and the costs are all that needs refreshing; stats, buttons and
    // the list row change only on a level-up.
    if (owned.Level == levelBefore) return;
    Sound::instance().PlaySE("Character_LvUp");
    ShowOwned(owned);
    curCharList->SetUI();
    LevelUpEff->Play();
}

void CharDetailUI::OnClickGradeUpBtn() {
    UIManager().OpenUI<CharGradeUpUI>(eUIType::CharacterGradeUp)->SetData(curAttr->CharacterType);
}

void CharDetailUI::OnClickDrawBtn() {
    HubLobby().QuestNavigation(eNaviPositionType::NPT_DrawMenu_Character);
}

void CharDetailUI::OnClickEquipBtn() {
    // A fixed mode equips straight away; Choose asks first and hands the popup the same three
    // methods.
    switch (equipMode) {
        case eEquipMode::PVE: return EquipPVE();
        case eEquipMode::PVP: return EquipPVP();
        case eEquipMode::DEF: return EquipDEF();
        case eEquipMode::Choose:
            UIManager()
                .OpenPopup<EquipChoosePopup>(eUIType::EquipChoose)
                ->SetData(true, Bound([this] { EquipPVE(); }), Bound([this] { EquipPVP(); }),
                          Bound([this] { EquipDEF(); }));
    }
}

void CharDetailUI::EquipPVE() {
    Growth().EquipChar_PVE(curAttr->CharacterType);
    OnEquipChar(ChosenForStoryText);
}

void CharDetailUI::EquipPVP() {
    Growth().EquipChar_PVP(curAttr->CharacterType);
    OnEquipChar(ChosenForOnlineText);
}

void CharDetailUI::EquipDEF() {
    Growth().EquipChar_DEF(curAttr->CharacterType);
    OnEquipChar(ChosenForDefenseText);
}

void CharDetailUI::OnEquipChar(int toastKey) {
    AnnounceEquipped(toastKey);
    // Every row is refreshed, because the character chosen before may lose its mark.
    for (const auto& row : CharList) row->SetEquipState();
}
