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

engine::Routine GameManager::GameTimer() {
    while (true) {
        Tick();
        co_await engine::RealSeconds(TimeStamp);
    }
}

void GameManager::Tick() {
    const DateTime now = LocalNow();
    UpdateEnergy(now);
    if (IsResetBetween(std::exchange(BeforeGameTime, now), now)) ResetProcTimer(now);
    SendRankingPosts();
}

/// The stroke of the hour itself still belongs to the old day, as it does for the quests and the attendance, which go
/// by GameTools::GetResetTime: a reset made at that instant would leave them out.
bool GameManager::IsResetBetween(DateTime before, DateTime now) {
    const auto dayOf = [](DateTime time) {
        return std::chrono::ceil<std::chrono::days>(time - std::chrono::hours(GameConst::ResetTime));
    };
    return dayOf(before) < dayOf(now);
}

void GameManager::UpdateEnergy(DateTime now) {
    while (GameData.Energy() < GameData.PlayerData.MaxEnergy && GameData.EnergyChargeTime <= now) {
        GameData.EnergyChargeTime += std::chrono::seconds(GameConst::ENERGY_RECOVERSEC);
        AddItem(eItemType::IT_Energy, 1);
        Broadcast(GameConst::OnChangeItem, eItemType::IT_Energy);
    }
}

void GameManager::ResetProcTimer(DateTime now) {
    ResetDailyQuest();
    ResetBuyCount(now);
    DrawPart->ResetDraw(now);
    AttendancePart->AttendanceCheck();
    ResetPVPTicket();
}

void GameManager::ResetBuyCount(DateTime now) {
    for (cGoodsRecord& record : GameData.GoodsBuyRecord) {
        if (!record.IsCountReset) continue;
        record.BuyCount = 0;
        record.RePurchaseTime = now;
    }
}

void GameManager::ResetPVPTicket() {
    const int missing = GameConst::BASE_PVP_TICKET_MAX - GameData.PVPTicket();
    if (missing > 0) AddItem(eItemType::IT_PvpPlay_Ticket, missing);
}
