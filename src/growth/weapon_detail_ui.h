#pragma once

#include "data/enums.h"
#include "growth/equip_mode.h"
#include "lobby/ui_base.h"

/// One weapon, with its level-up and equipping.
class WeaponDetailUI : public UIBase {
public:
    /// WT_None shows the first weapon of the group.
    void SetData(eWeaponType type, eWeaponGroupType group, bool isPve);
    void SetEquipMode(eEquipMode mode);
};
