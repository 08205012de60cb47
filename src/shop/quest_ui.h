#pragma once

#include "lobby/ui_base.h"

/// The quest screen.
class QuestUI : public UIBase {
public:
    MEMBER_ENUM(eTabType, None, Main, Daily, Achieve)

    void SetData(eTabType tab);
};
