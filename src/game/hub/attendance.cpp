/*
 * Keeps a record in the saved game for each attendance calendar and opens its days one at a time.
 * InitAttendance adds the missing records, AttendanceCheck opens the next day once the reset time
 * has moved on, and GetAttendanceReward grants a day's rewards and marks it received. Those who
 * show the calendars learn of a change through the OnChangeAttendance broadcast.
 */
#include "data/tables/attendance.h"
#include "data/game_const.h"
#include "data/reward_data.h"
#include "foundation/game_times.h"
#include "foundation/game_tools.h"
#include "game/attendance.h"
#include "game/game_manager.h"
#include "game/hub/analytics.h"
#include "game/reports.h"
#include "game/save/game_data.h"
#include "game/ui_type.h"

void GameAttendance::InitAttendance() {
    for (const cAttendanceType_Attribute& calendar : AttendanceTable().AttendanceType_Attribute) {
        if (Hub.GameData.FindAttendanceRecord(calendar.AttendanceType)) continue;
        ResetAttendance(Hub.GameData.AttendanceRecord.emplace_back(
            cAttendanceRecord{.AttType = calendar.AttendanceType, .LastCheckTime = GameConst::StandardTime}));
    }
    // This also brings back the popup for days that were opened in an earlier run and not yet
    // claimed.
    for (const cAttendanceRecord& record : Hub.GameData.AttendanceRecord) {
        if (std::ranges::any_of(record.AttList, &cPurposeData::IsAvailable)) QueueAttendancePopup(record.AttType);
    }
}

void GameAttendance::ResetAttendance(cAttendanceRecord& record) {
    const cAttendanceTable& tables = AttendanceTable();
    record.Count = 0;
    record.MaxCount = tables.AttendanceType_Attribute.Get(record.AttType).ResetCycleDay;
    // One entry for each reward row, replacing all earlier progress. AttendanceCheck opens a day
    // by raising its Count to this MaxCount.
    record.AttList.assign(tables.AttendanceType_Reward.All(record.AttType).size(), {.MaxCount = 1});
}

void GameAttendance::AttendanceCheck() {
    const DateTime nextReset = GameTools::GetResetTime();
    for (cAttendanceRecord& record : Hub.GameData.AttendanceRecord) {
        // LastCheckTime holds the reset time last seen, so repeated calls before the next reset
        // change nothing here. Several missed resets still count as one new day.
        const bool isNewDay = record.LastCheckTime < nextReset;
        if (isNewDay) ++record.Count;
        // The second case does not wait for a new day.
        const bool isNewCycle = (isNewDay && record.isAllReceive()) || (record.isAllCheck() && record.isClear());
        if (isNewCycle) {
            ResetAttendance(record);
            // The reset left 0, but the first day of the new cycle is opened just below.
            record.Count = 1;
        }
        if (!isNewDay && !isNewCycle) continue;

        record.LastCheckTime = nextReset;
        // The first day not yet open: with days 1 and 2 open, day 3 is next. When all are open,
        // none changes.
        const auto day = std::ranges::find_if_not(record.AttList, &cPurposeData::isClear);
        if (day != record.AttList.end()) day->Count = day->MaxCount;
        QueueAttendancePopup(record.AttType);
        Hub.Broadcast(GameConst::OnChangeAttendance);
        Hub.ReportPart->UAT_DailyLogin();
    }
}

void GameAttendance::QueueAttendancePopup(eAttendanceType type) {
    if (type == eAttendanceType::ADT_7D) Hub.QueuePopup(eUIType::Attendance7D);
    if (type == eAttendanceType::ADT_14D) Hub.QueuePopup(eUIType::Attendance14D);
}

void GameAttendance::GetAttendanceReward(const cAttendanceType_Reward& data, bool addReward) {
    // The reward row is captured by value, because an advertisement may end after the caller's
    // reference has gone.
    const auto claim = [this, data, addReward] {
        RewardList rewards = Hub.GrantRewardList(data.RewardIDX);
        if (addReward) std::ranges::copy(Hub.GrantRewardList(data.AdsRewardIDX), std::back_inserter(rewards));
        Hub.ShowRewards(rewards);

        // AttendanceDay counts from 1, so day 3 is entry 2.
        cPurposeData& day = Hub.GameData.FindAttendanceRecord(data.AttendanceType)->AttList.at(data.AttendanceDay - 1);
        if (day.IsAvailable()) {
            day.isReceived = true;
            Report(addReward ? "KD_AD_Attendance_Check_{0}Day" : "KD_Attendance_Check_{0}Day",
                   data.AttendanceType == eAttendanceType::ADT_7D ? 7 : 14);
        }
        Hub.Broadcast(GameConst::OnChangeAttendance);
    };
    if (addReward) {
        Hub.WatchAdvertisement(claim);
    } else {
        claim();
    }
}

// ---- GameManager's name for it

void GameManager::GetAttendanceReward(const cAttendanceType_Reward& data, bool addReward) {
    AttendancePart->GetAttendanceReward(data, addReward);
}

GameAttendance& Attendance() {
    return *GameManager::instance().AttendancePart;
}
