#pragma once

#include "data/enums/quests.h"

namespace nDataTables {
struct cAttendanceType_Reward;
}  // namespace nDataTables

class GameManager;
struct cAttendanceRecord;

/// GameManager's part for attendance: the calendars of daily rewards, the day marked at each daily reset, and the
/// claims. GameManager has the claim's name too, and hands it on to this.
class GameAttendance {
public:
    explicit GameAttendance(GameManager& hub) : Hub(hub) {}

    /// For a day that is marked and not yet received. `addReward` shows an advertisement and pays its reward too.
    void GetAttendanceReward(const nDataTables::cAttendanceType_Reward& data, bool addReward);
    /// Gives the loaded game a record for every calendar, and queues the popups of those with a reward waiting.
    void InitAttendance();
    /// Marks the day on each calendar when a daily reset has passed, and starts a calendar anew when it is done.
    void AttendanceCheck();

private:
    void ResetAttendance(cAttendanceRecord& record);
    void QueueAttendancePopup(eAttendanceType type);

    GameManager& Hub;
};

/// The running game's.
GameAttendance& Attendance();
