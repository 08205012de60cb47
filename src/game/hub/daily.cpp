#include "game/daily.h"
#include "data/enums/items.h"
#include "data/game_const.h"
#include "foundation/game_times.h"
#include "game/attendance.h"
#include "game/draws.h"
#include "game/game_manager.h"
#include "game/save/game_data.h"

namespace {

constexpr float TimeStamp = 0.2f;  ///< Real seconds between ticks.

}  // namespace

engine::Routine GameDaily::GameTimer() {
    while (true) {
        Tick();
        co_await engine::RealSeconds(TimeStamp);
    }
}

void GameDaily::Tick() {
    const DateTime now = LocalNow();
    UpdateEnergy(now);
    if (IsResetBetween(std::exchange(BeforeGameTime, now), now)) ResetProcTimer(now);
    Hub.SendRankingPosts();
}

/// The stroke of the hour itself still belongs to the old day, as it does for the quests and the attendance, which go
/// by GameTools::GetResetTime: a reset made at that instant would leave them out.
bool GameDaily::IsResetBetween(DateTime before, DateTime now) {
    const auto dayOf = [](DateTime time) {
        return std::chrono::ceil<std::chrono::days>(time - std::chrono::hours(GameConst::ResetTime));
    };
    return dayOf(before) < dayOf(now);
}

void GameDaily::UpdateEnergy(DateTime now) {
    while (Hub.GameData.Energy() < Hub.GameData.PlayerData.MaxEnergy && Hub.GameData.EnergyChargeTime <= now) {
        Hub.GameData.EnergyChargeTime += std::chrono::seconds(GameConst::ENERGY_RECOVERSEC);
        Hub.AddItem(eItemType::IT_Energy, 1);
        Hub.Broadcast(GameConst::OnChangeItem, eItemType::IT_Energy);
    }
}

void GameDaily::ResetProcTimer(DateTime now) {
    Hub.ResetDailyQuest();
    ResetBuyCount(now);
    Hub.DrawPart->ResetDraw(now);
    Hub.AttendancePart->AttendanceCheck();
    ResetPVPTicket();
}

void GameDaily::ResetBuyCount(DateTime now) {
    for (cGoodsRecord& record : Hub.GameData.GoodsBuyRecord) {
        if (!record.IsCountReset) continue;
        record.BuyCount = 0;
        record.RePurchaseTime = now;
    }
}

void GameDaily::ResetPVPTicket() {
    const int missing = GameConst::BASE_PVP_TICKET_MAX - Hub.GameData.PVPTicket();
    if (missing > 0) Hub.AddItem(eItemType::IT_PvpPlay_Ticket, missing);
}

GameDaily& Daily() {
    return GameManager::instance();
}
