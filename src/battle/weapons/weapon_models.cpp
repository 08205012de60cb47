/*
 * Pairs the rows of the weapon sheet with the objects below a holder. A row in one of the wanted
 * groups gives a number, and the object named prefix plus number is looked up, inactive ones
 * included. A row whose WeaponPrefab does not parse as a number takes the same path as one whose
 * model is not found: it is logged under its group's short name and gets no entry.
 */
#include "battle/weapons/weapon_models.h"

#include <algorithm>

#include "data/tables/weapon.h"
#include "engine/core/strings.h"
#include "foundation/debug.h"

namespace {

std::string_view NameOf(eWeaponGroupType group) {
    switch (group) {
        case eWeaponGroupType::WGT_AR: return "AR";
        case eWeaponGroupType::WGT_SG: return "SG";
        case eWeaponGroupType::WGT_MG: return "MG";
        default: return "Defence";
    }
}

}  // namespace

std::map<int, engine::Handle<engine::Object>> FindWeaponModels(const engine::Object& holder, std::string_view prefix,
                                                               std::initializer_list<eWeaponGroupType> groups) {
    std::map<int, engine::Handle<engine::Object>> models;
    // Every weapon of the sheet names its model, so a new one is looked for as soon as its row is there.
    for (const nDataTables::cWeapon_Attribute& weapon : WeaponTable().Weapon_Attribute) {
        if (std::ranges::find(groups, weapon.WeaponGroupType) == groups.end()) continue;
        const std::optional<int> number = engine::ParseNumber<int>(weapon.WeaponPrefab);
        const auto model = number ? holder.Find(engine::Format("{0}{1}", prefix, *number), engine::Search::IncludeInactive)
                                  : engine::Handle<engine::Object>{};
        if (model) {
            // emplace keeps the first entry, so rows that share a number end up with one model
            // between them.
            models.emplace(*number, model);
        } else {
            Debug::LogErrorFormat("{0} 무기 빠졌다 : {1}", NameOf(weapon.WeaponGroupType), weapon.WeaponPrefab);
        }
    }
    return models;
}
