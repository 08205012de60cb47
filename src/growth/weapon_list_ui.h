#pragma once

#include "data/enums.h"
#include "lobby/ui_base.h"

/// The weapons of one group.
class WeaponListUI : public UIBase {
public:
    void SetData(eWeaponGroupType group);
};
