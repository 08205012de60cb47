#pragma once

#include "data/enums.h"
#include "growth/equip_mode.h"
#include "lobby/ui_base.h"

/// One character, with its level-up and equipping.
class CharDetailUI : public UIBase {
public:
    void SetData(eCharacterType type);
    void SetEquipMode(eEquipMode mode);
};
