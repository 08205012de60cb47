#pragma once

#include "lobby/ui_base.h"

/// The shop screen.
class MainShopUI : public UIBase {
public:
    MEMBER_ENUM(eTabType, None, Cash, Supplies, Material)

    void SetData(eTabType tab);
};
