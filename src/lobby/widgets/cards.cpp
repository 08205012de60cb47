/*
 * Fills the cards for survivors and weapons from table rows and from what the player holds. The
 * detail and list cards look up the owned copy, pass grade and level to the SetUI of their base
 * class, and then set their own marks on top. That base call also stores the current type, which
 * later steps compare with, so it has to come first. Presses travel back through stored callbacks.
 * Nothing here watches the holdings: a card shows the state at its last SetUI, and must be set
 * again after a change.
 */
#include "lobby/widgets/cards.h"

#include "data/enums/characters.h"
#include "data/enums/items.h"
#include "data/enums/weapons.h"
#include "data/tables/character.h"
#include "data/tables/weapon.h"
#include "foundation/game_tools.h"
#include "foundation/localizer.h"
#include "game/economy.h"
#include "game/holdings.h"
#include "game/save/game_data.h"
#include "game/save/saving.h"
#include "lobby/widgets/gauges.h"

using enum eWeaponGroupType;

REGISTER_COMPONENT(CharSlot, CharacterDisplay)
REGISTER_COMPONENT(CharDetailList, CharacterDisplay)
REGISTER_COMPONENT(WeaponDisplay)
REGISTER_COMPONENT(WeaponSlot, WeaponDisplay)
REGISTER_COMPONENT(WeaponDetailList, WeaponStripCell, WeaponDisplay)
REGISTER_COMPONENT(DefenseWeaponDetailList, WeaponStripCell, WeaponDisplay)
REGISTER_COMPONENT(WeaponList, WeaponDisplay)

namespace {

constexpr engine::Color SurvivorCardColor = engine::Color::FromBytes(47, 94, 64);

// The icon and text keys of one weapon group. NameKey labels the group, EmptyKey names a slot with
// nothing in it: WGT_SG has 476 and 60, while the last two rows use one key for both.
struct GroupCaption {
    eWeaponGroupType Group;
    const char* Icon;
    int NameKey;
    int EmptyKey;
};

constexpr GroupCaption Captions[] = {
    {WGT_AR, "icon_bullet_AR", 475, 59},      {WGT_SG, "icon_bullet_SG", 476, 60},
    {WGT_MG, "icon_bullet_MG", 477, 61},      {WGT_MNG, "icon_Weapontype_MINI", 581, 581},
    {WGT_AT, "icon_Weapontype_AT", 582, 582},
};

const GroupCaption& CaptionOf(eWeaponGroupType group) {
    const auto* caption = std::ranges::find(Captions, group, &GroupCaption::Group);
    // A group with no row gets the first one, so the reference is valid for any value.
    return caption != std::end(Captions) ? *caption : Captions[0];
}

int Held(eItemType item) {
    return Economy().GetItemAmount(item);
}

std::string PiecesToMake(const auto& attr) {
    return fmt::format("{}/{}", Held(attr.PieceItemType), attr.NeedPieceItemTypeValue);
}

}  // namespace

// ---- Survivors

void CharacterDisplay::SetUI(const cCharacter_Attribute& attr, int grade, int level,
                             std::function<void()> OnClickChar) {
    OnClickCharCB = std::move(OnClickChar);
    curCharType = attr.CharacterType;
    // The parts declared as OptionalHandle may be missing from a card and are tested before use;
    // LevelText is required.
    if (RarityColorImg) RarityColorImg->Color = SurvivorCardColor;
    if (GradeSlider) GradeSlider->SetData(grade, CharacterTable().GetMaxGrade(attr.CharacterRarityType));
    if (CharImg) CharImg->SetSprite(attr.ChracterSmallImg);
    LevelText->SetLocalizeParam(level);
}

void CharacterDisplay::OnClickCharBtn() {
    // The owner may set this card anew from inside the callback.
    if (const auto callback = OnClickCharCB) callback();
}

void CharSlot::SetData(const cCharData& data, std::function<void()> OnClick) {
    const auto& skills = CharacterTable().Character_Skill;
    if (HPText) HPText->SetLocalizeParam(data.MaxHP);
    if (PassiveImg) PassiveImg->SetSprite(skills.Get(data.CharType, eUseSkillType::UST_Passive).SkillIconImg);
    if (ActiveImg) ActiveImg->SetSprite(skills.Get(data.CharType, eUseSkillType::UST_Active).SkillIconImg);
    SetUI(*data.Attribute, data.Grade, data.Level, std::move(OnClick));
}

void CharDetailList::SetData(const cCharacter_Attribute& attr, std::function<void(CharDetailList&)> OnClick) {
    curAttr = &attr;
    OnClickBtnCB = std::move(OnClick);
    // A cell that is filled anew must not keep the selection mark of its former survivor.
    SetSelect(false);
    SetUI();
}

void CharDetailList::SetUI() {
    // Null for a survivor the player lacks. The card then gets grade 0 and level 1, but that level
    // is not seen, because its text is switched off below.
    const cCharData* owned = OwnedCharacter(curAttr->CharacterType);
    CharacterDisplay::SetUI(*curAttr, owned ? owned->Grade : 0, owned ? owned->Level : 1,
                            [this] { OnClickBtnCB(*this); });
    NameText->SetLocalizeKey(curAttr->CharacterNameStringKey);
    WeaponImg->SetSprite(curAttr->WeaponSmallImg);
    LevelText->Owner().SetActive(owned);
    HaveObj->SetActive(owned);
    LockObj->SetActive(!owned);
    PieceText->SetText(PiecesToMake(*curAttr));
    // A survivor who is not owned shows exactly one of these two marks, depending on whether the
    // pieces suffice; an owned one shows neither.
    LockIconObj->SetActive(!owned && !HasPiecesToMake(*curAttr));
    NewObj->SetActive(!owned && HasPiecesToMake(*curAttr));
    SetEquipState();
}

void CharDetailList::SetEquipState() {
    const cGameData& game = Saving().GameData;
    const bool pve = game.PVECharType == curCharType;
    const bool pvp = game.PVPCharType == curCharType;
    const bool def = game.DEFCharType == curCharType;
    // At most one of the four badges is lit, in the order all, PVE, PVP, DEF. A survivor set for
    // PVP and DEF but not PVE has all = false and lights only the PVP badge.
    const bool all = pve && pvp && def;
    EquipAllObj->SetActive(all);
    EquipPVEObj->SetActive(pve && !all);
    EquipPVPObj->SetActive(pvp && !pve);
    EquipDEFObj->SetActive(def && !pve && !pvp);
}

// ---- Weapons

void WeaponDisplay::SetUI(const cWeapon_Attribute& attr, int grade, int level,
                          std::function<void(eWeaponType)> OnClick) {
    OnClickCB = std::move(OnClick);
    curWeaponType = attr.WeaponType;
    RarityImg->SetSprite(GameTools::GetRarityImg(attr.WeaponRarityType));
    RarityColorImg->Color = GameTools::GetRarityColor(attr.WeaponRarityType);
    WeaponImg->SetSprite(attr.WeaponSimpleImg);
    WeaponNameText->SetLocalizeKey(attr.WeaponName);
    LevelText->SetLocalizeParam(level);
    // Only main groups have grades. For the others the whole star row is hidden, and the maximum
    // grade is not looked up.
    const bool hasGrades = IsMainGroup(attr.WeaponGroupType);
    GradeSlider->Owner().SetActive(hasGrades);
    if (hasGrades) GradeSlider->SetData(grade, WeaponTable().GetMaxGrade(attr.WeaponRarityType));
}

void WeaponDisplay::ShowAsHeld(const cWeapon_Attribute& attr, std::function<void(eWeaponType)> OnClick) {
    const cWeaponData* owned = OwnedWeapon(attr.WeaponType);
    // As with survivors, the level 1 given for a missing weapon only fills a text that the next
    // line hides.
    SetUI(attr, owned ? owned->Grade : 0, owned ? owned->Level : 1, std::move(OnClick));
    LevelText->Owner().SetActive(owned);
}

void WeaponDisplay::OnClickWeaponBtn() {
    // The owner may set this card anew from inside the callback.
    if (const auto callback = OnClickCB) callback(curWeaponType);
}

int WeaponSlot::GetWeaponSlotNameKey(eWeaponGroupType type) {
    return CaptionOf(type).EmptyKey;
}

void WeaponSlot::SetUI(const cWeaponData* weaponData, eWeaponGroupType groupType, Callback OnClickWeapon) {
    // The slot keeps the pointer, not a copy, so the weapon data must outlive its use here.
    WeaponData = weaponData;
    WeaponObj->SetActive(weaponData);
    SlotObj->SetActive(!weaponData);
    // Wraps the callback to add the group, which the base class does not know. It is set before
    // the branch, so that an empty slot answers a press too.
    OnClickCB = [groupType, OnClickWeapon](eWeaponType type) {
        if (OnClickWeapon) OnClickWeapon(type, groupType);
    };
    if (weaponData) {
        WeaponDisplay::SetUI(*weaponData->Attribute, weaponData->Grade, weaponData->Level, OnClickCB);
        ShowBadges(*weaponData, groupType);
    } else {
        // Clears the type of the weapon shown before; otherwise a press on the empty slot would
        // still report it.
        curWeaponType = eWeaponType::WT_None;
        SlotName->SetLocalizeKey(GetWeaponSlotNameKey(groupType));
    }
    if (SlotInfoImg) SlotInfoImg->SetSprite(CaptionOf(groupType).Icon);
    if (SlotInfoName) SlotInfoName->SetLocalizeKey(CaptionOf(groupType).NameKey);
}

void WeaponSlot::ShowBadges(const cWeaponData& weapon, eWeaponGroupType group) {
    const bool gradesUp = CanGradeUp(*weapon.Attribute);
    // Main groups pay for a level with the weapon's own level-up item, the others with money.
    const bool affordsLevel = IsMainGroup(group) ? Held(weapon.LevelUpItem) >= weapon.LevelUpItemValue
                                                 : Held(eItemType::IT_Money) >= weapon.LevelUpMoneyValue;
    GradeUpObj->SetActive(gradesUp);
    // A possible grade-up hides the level-up badge, so the two never show together.
    LevelUpObj->SetActive(!gradesUp && !weapon.IsMaxLevel() && affordsLevel);
}

void WeaponStripCell::SetData(const cWeapon_Attribute& attr, std::function<void(WeaponStripCell&)> OnClick) {
    curAttr = &attr;
    OnClickBtnCB = std::move(OnClick);
    SetSelect(false);
    SetUI();
}

void WeaponStripCell::SetUI() {
    // Must run first: it sets curWeaponType, which the two ownership tests below read.
    ShowAsHeld(*curAttr, [this](eWeaponType) { OnClickBtnCB(*this); });
    HaveObj->SetActive(OwnedWeapon(curWeaponType));
    LockObj->SetActive(!OwnedWeapon(curWeaponType));
}

void WeaponDetailList::SetUI() {
    WeaponStripCell::SetUI();
    GradeUpObj->SetActive(CanGradeUp(*curAttr));
    NewObj->SetActive(CanMake(*curAttr));
    LockIconObj->SetActive(!CanMake(*curAttr));
    PieceText->SetText(PiecesToMake(*curAttr));
}

void WeaponDetailList::SetEquipState(eWeaponType type, bool isPve) {
    // Each call rewrites both marks, so a cell shows one loadout at a time: a call for PVE also
    // switches the PVP mark off.
    EquipPVEObj->SetActive(type == curWeaponType && isPve);
    EquipPVPObj->SetActive(type == curWeaponType && !isPve);
}

void WeaponList::SetUI(const cWeapon_Attribute& attr, Callback OnClick) {
    const cWeaponData* weaponData = OwnedWeapon(attr.WeaponType);
    const bool isMakeable = CanMake(attr);
    // The row is captured by reference and must outlive the cell. isMakeable is captured by value,
    // so a press reports what was true when the cell was set.
    ShowAsHeld(attr, [this, &attr, isMakeable, OnClick](eWeaponType) { OnClick(*this, attr, isMakeable); });
    NewObj->SetActive(isMakeable);
    LockObj->SetActive(!weaponData && !isMakeable);
    GradeUpObj->SetActive(CanGradeUp(attr));

    const int held = Held(attr.PieceItemType);
    // Pieces count toward the next grade of an owned weapon, or toward making one that is missing.
    const int need = weaponData ? weaponData->GradeUpItemValue : attr.NeedPieceItemTypeValue;
    // With 12 held and 30 needed, the bar gets 0.4 and the text is "12 / 30". A need of 0 gives a
    // full bar and avoids a division by zero.
    PieceSlider->SetData(need > 0 ? static_cast<float>(held) / need : 1, fmt::format("{} / {}", held, need));
    PieceSlider->ProgBarImg().Color = GameTools::GetRarityGaugeColor(attr.WeaponRarityType);
}
