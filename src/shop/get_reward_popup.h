#pragma once

#include <functional>

#include "game/save/records.h"
#include "lobby/ui_base.h"

/// Shows what the player has just been granted.
class GetRewardPopup : public UIBase {
public:
    void SetData(const RewardList& rewards, bool purchased, std::function<void()> closeCallback = {});
};
