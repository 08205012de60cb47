#pragma once

#include <initializer_list>
#include <map>
#include <string_view>

#include "data/enums/weapons.h"
#include "engine/scene/object.h"

/// The models below `holder` of the weapons of those groups in Weapon_Attribute, by model number (`WeaponPrefab`). Each
/// is named `prefix` and its number; one that is missing is logged and left out.
std::map<int, engine::Handle<engine::Object>> FindWeaponModels(const engine::Object& holder, std::string_view prefix,
                                                               std::initializer_list<eWeaponGroupType> groups);
