#pragma once

#include "data/enums.h"
#include "lobby/ui_base.h"

/// The shops that take mileage and arena coins.
class PointShopPopup : public UIBase {
public:
    void SetData(eShopType type);
};
