#pragma once

#include <vector>

#include "game/hub_records.h"
#include "lobby/ui_base.h"

/// The leaderboard beside the player's match history.
class PvpRankingRecordPopup : public UIBase {
public:
    void SetData(const std::vector<cRankingInfo>& userInfos);
};
