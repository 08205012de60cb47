#pragma once

#include <functional>

#include "engine/core/reflect.h"
#include "engine/scene/component.h"

namespace nDataTables {

ENUM_DECLARATION(eCharacterType)
ENUM_DECLARATION(eWeaponGroupType)
ENUM_DECLARATION(eWeaponType)

struct cCharacter_Attribute;
struct cWeapon_Attribute;
}  // namespace nDataTables
using namespace nDataTables;

class GradeDisplay;
class Localizer;
class SliderValue;
struct cCharData;
struct cWeaponData;
namespace ui {
class Image;
class Text;
}  // namespace ui

// Cards that show one survivor or weapon. They read the saved game when they are set, and keep no state of their own.

class CharacterDisplay : public engine::Component {
public:
    void SetUI(const cCharacter_Attribute& attr, int grade, int level, std::function<void()> OnClickChar);
    void OnClickCharBtn();

    eCharacterType curCharType{};

protected:
    engine::OptionalHandle<ui::Image> RarityColorImg, CharImg;
    engine::OptionalHandle<GradeDisplay> GradeSlider;
    engine::Handle<Localizer> LevelText;

private:
    std::function<void()> OnClickCharCB;

    FIELDS(RarityColorImg, CharImg, GradeSlider, LevelText)
    METHODS(OnClickCharBtn)
};

/// The survivor of a loadout.
class CharSlot : public CharacterDisplay {
public:
    void SetData(const cCharData& data, std::function<void()> OnClick);

private:
    engine::OptionalHandle<ui::Image> PassiveImg, ActiveImg;
    engine::OptionalHandle<Localizer> HPText;
    FIELDS(PassiveImg, ActiveImg, HPText)
};

/// A row of the survivor list.
class CharDetailList : public CharacterDisplay {
public:
    void SetData(const cCharacter_Attribute& attr, std::function<void(CharDetailList&)> OnClick);
    void SetUI();
    void SetEquipState();
    void SetSelect(bool isSelect) { SelectObj->SetActive(isSelect); }

private:
    engine::Handle<ui::Image> WeaponImg;
    engine::Handle<Localizer> NameText;
    engine::Handle<ui::Text> PieceText;
    engine::Handle<engine::Object> LockObj, LockIconObj, NewObj, HaveObj, SelectObj;
    engine::Handle<engine::Object> EquipPVEObj, EquipPVPObj, EquipDEFObj, EquipAllObj;
    FIELDS(WeaponImg, NameText, PieceText, LockObj, LockIconObj, NewObj, HaveObj, SelectObj, EquipPVEObj, EquipPVPObj,
           EquipDEFObj, EquipAllObj)

    const cCharacter_Attribute* curAttr = nullptr;
    std::function<void(CharDetailList&)> OnClickBtnCB;
};

class WeaponDisplay : public engine::Component {
public:
    void SetUI(const cWeapon_Attribute& attr, int grade, int level, std::function<void(eWeaponType)> OnClick);
    void OnClickWeaponBtn();

    eWeaponType curWeaponType{};

protected:
    /// As the player has it; one that he lacks has no stars and no level.
    void ShowAsHeld(const cWeapon_Attribute& attr, std::function<void(eWeaponType)> OnClick);

    std::function<void(eWeaponType)> OnClickCB;

private:
    engine::Handle<ui::Image> RarityImg, RarityColorImg, WeaponImg;
    engine::Handle<GradeDisplay> GradeSlider;
    engine::Handle<Localizer> LevelText, WeaponNameText;
    FIELDS(RarityImg, RarityColorImg, WeaponImg, GradeSlider, LevelText, WeaponNameText)
    METHODS(OnClickWeaponBtn)
};

/// The weapon of one group in a loadout.
class WeaponSlot : public WeaponDisplay {
public:
    using Callback = std::function<void(eWeaponType, eWeaponGroupType)>;

    /// Null shows an empty slot, whose press reports WT_None.
    void SetUI(const cWeaponData* weaponData, eWeaponGroupType groupType, Callback OnClickWeapon);
    static int GetWeaponSlotNameKey(eWeaponGroupType type);

    const cWeaponData* WeaponData = nullptr;

private:
    void ShowBadges(const cWeaponData& weapon, eWeaponGroupType group);

    engine::Handle<engine::Object> WeaponObj, SlotObj, GradeUpObj, LevelUpObj;
    engine::Handle<Localizer> SlotName;
    engine::OptionalHandle<ui::Image> SlotInfoImg;
    engine::OptionalHandle<Localizer> SlotInfoName;
    FIELDS(WeaponObj, SlotObj, GradeUpObj, LevelUpObj, SlotName, SlotInfoImg, SlotInfoName)
};

/// A cell of the strip on a weapon screen.
class WeaponStripCell : public WeaponDisplay {
public:
    void SetData(const cWeapon_Attribute& attr, std::function<void(WeaponStripCell&)> OnClick);
    virtual void SetUI();
    void SetSelect(bool isSelect) { SelectObj->SetActive(isSelect); }

protected:
    const cWeapon_Attribute* curAttr = nullptr;

private:
    engine::Handle<engine::Object> LockObj, HaveObj, SelectObj;
    FIELDS(LockObj, HaveObj, SelectObj)

    std::function<void(WeaponStripCell&)> OnClickBtnCB;
};

class WeaponDetailList : public WeaponStripCell {
public:
    void SetUI() override;
    /// `type` is the weapon that is equipped in that loadout.
    void SetEquipState(eWeaponType type, bool isPve);

private:
    engine::Handle<engine::Object> LockIconObj, NewObj, GradeUpObj, EquipPVEObj, EquipPVPObj;
    engine::Handle<ui::Text> PieceText;
    FIELDS(LockIconObj, NewObj, GradeUpObj, EquipPVEObj, EquipPVPObj, PieceText)
};

class DefenseWeaponDetailList : public WeaponStripCell {
public:
    void SetEquipState(eWeaponType type) { EquipDEFObj->SetActive(type == curWeaponType); }

private:
    engine::Handle<engine::Object> EquipDEFObj;
    FIELDS(EquipDEFObj)
};

/// A cell of the weapon list, with the pieces held toward its next step.
class WeaponList : public WeaponDisplay {
public:
    using Callback = std::function<void(WeaponList&, const cWeapon_Attribute&, bool isMakeable)>;
    void SetUI(const cWeapon_Attribute& attr, Callback OnClick);

private:
    engine::Handle<engine::Object> LockObj, NewObj, GradeUpObj;
    engine::Handle<SliderValue> PieceSlider;
    FIELDS(LockObj, NewObj, GradeUpObj, PieceSlider)
};
