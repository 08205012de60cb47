#pragma once

#include "engine/scene/routine.h"
#include "foundation/date_time.h"

class GameManager;

/// GameManager's part for the clock of the run: a timer that grants the energy as it comes due, runs the daily reset
/// when its hour passes and sends the leaderboard what it has not taken. Its names are GameManager's own, as a base.
class GameDaily {
public:
    explicit GameDaily(GameManager& hub) : Hub(hub) {}

    void UpdateEnergy(DateTime now);
    void ResetProcTimer(DateTime now);

private:
    // The hub starts the timer when a game is loaded, and ticks once more when the run ends.
    friend class GameManager;

    engine::Routine GameTimer();
    void Tick();
    /// Whether a daily reset lies after `before` and no later than `now`.
    static bool IsResetBetween(DateTime before, DateTime now);
    void ResetBuyCount(DateTime now);
    void ResetPVPTicket();

    GameManager& Hub;
    engine::RoutineHandle Timer;
    DateTime BeforeGameTime = NeverSet;  ///< The timer's previous tick.
};

/// The running game's.
GameDaily& Daily();
