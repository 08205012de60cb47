/*
 * Fills one roulette cell with a weapon group's icon and name, its level and that level's
 * background colour. SlotOf turns a group into its index in WeaponSlots; a group not listed there
 * leaves the icon and name as they were.
 */
#include "battle_ui/hud/roulette_cell.h"

#include "data/tables/pvp.h"

REGISTER_COMPONENT(PVP_SLOT_LIST_Script)

std::optional<int> SlotOf(eWeaponGroupType group) {
    const auto slot = std::ranges::find(WeaponSlots, group, &WeaponSlotLook::Group);
    return slot == WeaponSlots.end() ? std::nullopt : std::optional<int>(slot - WeaponSlots.begin());
}

void PVP_SLOT_LIST_Script::Init(eWeaponGroupType Upgrade_Type, int Level) {
    LevelUp_Particle_OJ->SetActive(false);
    if (const std::optional<int> slot = SlotOf(Upgrade_Type)) {
        Weapon_Img->SetSprite(WeaponSlots[*slot].Sprite);
        Weapon_Name_Text->SetLocalize("UI", WeaponSlots[*slot].NameKey);
    }
    Level = std::max(Level, 1);
    Level_Text->SetText(fmt::format("Lv.{}", Level));
    const std::string& color = PVPTable().WeaponLevelAtkDamage.Get(Level).BackGroundColorCode;
    // A colour code that does not parse keeps the present background.
    BG_Img->Color = engine::Color::Parse(color).value_or(BG_Img->Color);
}
