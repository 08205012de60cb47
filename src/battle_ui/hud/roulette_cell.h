#pragma once

#include "data/enums/weapons.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "foundation/localizer.h"

/// How the HUD shows one of the three main weapon groups.
struct WeaponSlotLook {
    eWeaponGroupType Group;
    const char* Sprite;
    int NameKey;  ///< In "UI".
};

inline constexpr std::array<WeaponSlotLook, 3> WeaponSlots{{{eWeaponGroupType::WGT_AR, "icon_Weapontype_AR", 383},
                                                            {eWeaponGroupType::WGT_SG, "icon_Weapontype_SG", 384},
                                                            {eWeaponGroupType::WGT_MG, "icon_Weapontype_MG", 385}}};

/// A main group's place in WeaponSlots.
std::optional<int> SlotOf(eWeaponGroupType group);

/// One cell of the online upgrade roulette.
class PVP_SLOT_LIST_Script : public engine::Component {
public:
    void Init(eWeaponGroupType Upgrade_Type, int Level);

    engine::Handle<engine::Object> LevelUp_Particle_OJ;

private:
    engine::Handle<ui::Image> BG_Img, Weapon_Img;
    engine::Handle<ui::Text> Level_Text;
    engine::Handle<Localizer> Weapon_Name_Text;
    FIELDS(BG_Img, Weapon_Img, Level_Text, Weapon_Name_Text, LevelUp_Particle_OJ)
};
