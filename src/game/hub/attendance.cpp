#include "data/tables/attendance.h"
#include "data/game_const.h"
#include "data/reward_data.h"
#include "foundation/game_tools.h"
#include "game/game_manager.h"
#include "game/hub/analytics.h"
#include "game/save/game_data.h"
#include "game/ui_type.h"

void GameManager::InitAttendance() {
    for (const cAttendanceType_Attribute& calendar : AttendanceTable().AttendanceType_Attribute) {
        if (GameData.FindAttendanceRecord(calendar.AttendanceType)) continue;
        ResetAttendance(GameData.AttendanceRecord.emplace_back(
            cAttendanceRecord{.AttType = calendar.AttendanceType, .LastCheckTime = GameConst::StandardTime}));
    }
    for (const cAttendanceRecord& record : GameData.AttendanceRecord) {
        if (std::ranges::any_of(record.AttList, &cPurposeData::IsAvailable)) QueueAttendancePopup(record.AttType);
    }
}

void GameManager::ResetAttendance(cAttendanceRecord& record) {
    const cAttendanceTable& tables = AttendanceTable();
    record.Count = 0;
    record.MaxCount = tables.AttendanceType_Attribute.Get(record.AttType).ResetCycleDay;
    record.AttList.assign(tables.AttendanceType_Reward.All(record.AttType).size(), {.MaxCount = 1});
}

void GameManager::AttendanceCheck() {
    const DateTime nextReset = GameTools::GetResetTime();
    for (cAttendanceRecord& record : GameData.AttendanceRecord) {
        const bool isNewDay = record.LastCheckTime < nextReset;
        if (isNewDay) ++record.Count;
        const bool isNewCycle = (isNewDay && record.isAllReceive()) || (record.isAllCheck() && record.isClear());
        if (isNewCycle) {
            ResetAttendance(record);
            record.Count = 1;
        }
        if (!isNewDay && !isNewCycle) continue;

        record.LastCheckTime = nextReset;
        const auto day = std::ranges::find_if_not(record.AttList, &cPurposeData::isClear);
        if (day != record.AttList.end()) day->Count = day->MaxCount;
        QueueAttendancePopup(record.AttType);
        Broadcast(GameConst::OnChangeAttendance);
        UAT_DailyLogin();
    }
}

void GameManager::QueueAttendancePopup(eAttendanceType type) {
    if (type == eAttendanceType::ADT_7D) QueuePopup(eUIType::Attendance7D);
    if (type == eAttendanceType::ADT_14D) QueuePopup(eUIType::Attendance14D);
}

void GameManager::GetAttendanceReward(const cAttendanceType_Reward& data, bool addReward) {
    const auto claim = [this, data, addReward] {
        RewardList rewards = GrantRewardList(data.RewardIDX);
        if (addReward) std::ranges::copy(GrantRewardList(data.AdsRewardIDX), std::back_inserter(rewards));
        ShowRewards(rewards);

        cPurposeData& day = GameData.FindAttendanceRecord(data.AttendanceType)->AttList.at(data.AttendanceDay - 1);
        if (day.IsAvailable()) {
            day.isReceived = true;
            Report(addReward ? "KD_AD_Attendance_Check_{0}Day" : "KD_Attendance_Check_{0}Day",
                   data.AttendanceType == eAttendanceType::ADT_7D ? 7 : 14);
        }
        Broadcast(GameConst::OnChangeAttendance);
    };
    if (addReward) {
        WatchAdvertisement(claim);
    } else {
        claim();
    }
}
