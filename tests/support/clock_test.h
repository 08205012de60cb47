#pragma once

#include "foundation/date_time.h"
#include "support/game_test.h"

/// A game test that sets the clock or moves it, by the days from the first, Monday, 5 January 2026.
class ClockTest : public GameTest {
protected:
    /// That hour of the day `day` days after the first.
    static DateTime Day(int day, int hour, int minute = 0) {
        using namespace std::chrono;
        return local_days(year(2026) / 1 / 5) + days(day) + hours(hour) + minutes(minute);
    }

    /// Where the clock stands when the game opens next; where it stood when the game last ended.
    DateTime Now() const { return ToLocal(Clock); }
    /// The game opens next at that time.
    void SetNow(DateTime time) { Clock = ToInstant(time); }

    /// Moves the clock while the game runs, and lets the hub's timer notice.
    void PassTimeTo(DateTime time) {
        World().SetWallClock(ToInstant(time));
        World().StepFor(0.25f);
    }

    void RestartAt(DateTime time) {
        Quit();
        SetNow(time);
        Launch();
    }
};
