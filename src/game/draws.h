#pragma once

#include <functional>
#include <vector>

#include "data/enums/shop.h"
#include "foundation/date_time.h"

namespace nDataTables {
struct cDraw_Level;
struct cDrawSystem;
}  // namespace nDataTables

class GameManager;
struct cDrawData;

/// GameManager's part for the draws: what they cost, the day's limits and waits, the odds of the draw level reached,
/// and the prizes. GameManager has these names too, and hands them on to this.
class GameDraws {
public:
    using DrawCallback = std::function<void(const std::vector<cDrawData>&)>;

    explicit GameDraws(GameManager& hub) : Hub(hub) {}

    /// Pays for and makes `count` draws. No callback comes when they cannot be paid for or the day's limit is reached.
    void DrawItem(eDrawSystemType type, int count, DrawCallback callback);
    /// Picks and counts one result, but does not grant it.
    cDrawData DrawSystem(eDrawSystemType type);
    const nDataTables::cDraw_Level& UpdateDrawLevelData(eDrawSystemType type);
    /// Gives the loaded game a record for every draw.
    void InitDraw();
    /// The daily reset: every draw's count and wait start again.
    void ResetDraw(DateTime now);

private:
    bool PayForDraws(const nDataTables::cDrawSystem& draw, int count);
    bool AdmitGiftDraw(const nDataTables::cDrawSystem& draw, const DrawCallback& callback);

    GameManager& Hub;
};

/// The running game's.
GameDraws& Draws();
