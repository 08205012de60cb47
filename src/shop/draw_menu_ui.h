#pragma once

#include "data/enums.h"
#include "lobby/ui_base.h"

/// The draw screen.
class DrawMenuUI : public UIBase {
public:
    void SetData(eDrawSystemType type);
    void OnClickDraw10();
};
