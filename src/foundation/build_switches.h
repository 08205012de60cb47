#pragma once

#include <string>

#include "engine/core/ordered_map.h"
#include "engine/core/reflect.h"

namespace nDataTables {
ENUM_DECLARATION(eItemType)
ENUM_DECLARATION(eMarketType)
}  // namespace nDataTables

using namespace nDataTables;

/// What a build is, and the switches of its developers. GameManager has all of these as fields of its own.
struct BuildSwitches {
    /// The main store's build.
    BuildSwitches();

    eMarketType MarketType;
    std::string GameVersion;
    bool isQAMode = false;  ///< Cheat panel and test leaderboard; no analytics and no version check.
    bool bShowDebug = false;
    bool bAddTestItem = false;  ///< A new game receives TestItemList.
    engine::OrderedMap<eItemType, int> TestItemList;
    bool bDisableWaitingPopup = false;
    bool isLocalPVPTest = false;
    bool isBotPVPTest = false;
    bool bSkipTuto = false;
    bool isUnlockContents = false;  ///< Every mode is open, whatever the progress.
    FIELDS(MarketType, GameVersion, isQAMode, bShowDebug, bAddTestItem, TestItemList, bDisableWaitingPopup,
           isLocalPVPTest, isBotPVPTest, bSkipTuto, isUnlockContents)
};

/// The running game's, which are GameManager's own.
BuildSwitches& Switches();
