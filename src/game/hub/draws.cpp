/*
 * Runs the prize draws, from payment to the stored result. DrawItem admits a gift draw or takes
 * payment for another, lets DrawSystem roll each prize, adds the items, then updates the draw
 * record, saves and calls back. A prize is rolled in two weighted steps, first a group and then a
 * row of that group, with the odds of the current draw level. The record's Count and ReDrawTime
 * decide when a gift draw is admitted again, and ResetDraw clears both for a new day.
 */
#include "game/draws.h"
#include "data/enums/items.h"
#include "data/enums/quests.h"
#include "data/tables/draw.h"
#include "data/tables/item.h"
#include "foundation/game_times.h"
#include "foundation/game_tools.h"
#include "game/economy.h"
#include "game/game_manager.h"
#include "game/hub/analytics.h"
#include "game/hub_records.h"
#include "game/reports.h"
#include "game/save/game_data.h"
#include "game/save/saturating.h"
#include "game/screen_links.h"

using enum eDrawSystemType;

namespace {

/// Each row's chance is its share of the weights.
template <class Row>
const Row& PickByWeight(std::vector<const Row*> rows, float Row::*weight) {
    // The roll can be exactly 0 and the test below is <=, so a leading row of weight 0 could
    // otherwise be picked.
    std::erase_if(rows, [&](const Row* row) { return row->*weight <= 0; });
    float total = 0;
    for (const Row* row : rows) total += row->*weight;

    // With weights 1, 3 and 6 the total is 10; a roll of 3.5 passes the first row (1) and stops at
    // the second (4).
    const float roll = engine::Random().Range(0.f, total);
    float reached = 0;
    for (const Row* row : rows) {
        reached += row->*weight;
        if (roll <= reached) return *row;
    }
    // Reached when rounding leaves the sum just short of the roll. With no rows left, at() throws.
    return *rows.at(rows.size() - 1);
}

bool IsGift(eDrawSystemType type) {
    return type == DST_DailyGift_Draw || type == DST_FreeGift_Draw;
}

void ReportDraw(eDrawSystemType type, int count) {
    if (IsGift(type)) return Report("KD_Free_Draw");
    // A count other than 1 is reported as 10.
    Report(type == DST_Weapon_Draw ? "KD_Weapon_Draw_{0}" : "KD_Character_Draw_{0}", count == 1 ? 1 : 10);
}

}  // namespace

void GameDraws::InitDraw() {
    for (const cDrawSystem& draw : DrawTable().DrawSystem) Hub.GameData.DrawRecordOf(draw.DrawSystemType);
}

void GameDraws::ResetDraw(DateTime now) {
    for (cDrawRecord& record : Hub.GameData.DrawRecord) {
        record.Count = 0;
        record.ReDrawTime = now;
    }
    Hub.GameData.Today_Draw_Confirm = false;
    Hub.SaveGameData();
}

void GameDraws::DrawItem(eDrawSystemType type, int count, DrawCallback callback) {
    const cDrawSystem* draw = DrawTable().DrawSystem.Find(type);
    if (!draw || !(IsGift(type) ? AdmitGiftDraw(*draw, callback) : PayForDraws(*draw, count))) return;

    std::vector<cDrawData> results;
    // Each prize is added before the next is rolled, because DrawSystem measures the surplus
    // against the pieces already held. If 3 more pieces are useful and two prizes of 2 come up,
    // the first is kept whole and the second yields 1 piece and 1 surplus.
    for (int i = 0; i < count; ++i) {
        const cDrawData& result = results.emplace_back(DrawSystem(type));
        Hub.AddItem(result);
        Hub.AddItem(eItemType::IT_Mileage_Point, SaturatingAdd(result.Mileage, draw->MileagePoint));
    }

    cDrawRecord& record = Hub.GameData.DrawRecordOf(type);
    record.Count += count;
    record.ReDrawTime = GameTools::GetResetTime();
    // Below the limit the next draw opens after the delay or at the reset, whichever comes first;
    // once the limit is reached, only the reset time counts.
    if (record.Count < draw->DrawLimitCount) {
        record.ReDrawTime = std::min(record.ReDrawTime, LocalNow() + std::chrono::seconds(draw->ReDrawDelaySec));
    }
    Hub.SaveGameData();
    if (callback) callback(results);
    ReportDraw(type, count);
}

bool GameDraws::PayForDraws(const cDrawSystem& draw, int count) {
    // Gold is tried only when the draw's own item cannot pay, so one draw is never charged both
    // ways.
    if (Hub.UseItem(draw.ItemType, count * draw.ItemAmount) ||
        Hub.UseItem(eItemType::IT_Gold, count * draw.GoldAmount)) {
        return true;
    }
    if (Hub.IsInLobby()) Screens().ChooseShop(eItemType::IT_Gold);
    return false;
}

/// While the wait lasts, an advertisement ends it instead, and the callback gets no results.
bool GameDraws::AdmitGiftDraw(const cDrawSystem& draw, const DrawCallback& callback) {
    const cDrawRecord& record = Hub.GameData.DrawRecordOf(draw.DrawSystemType);
    if (record.Count >= draw.DrawLimitCount) return false;
    if (record.ReDrawTime <= LocalNow()) return true;
    // The advertisement does not draw by itself: it moves ReDrawTime to now, so that the next
    // DrawItem gets through. The callback is captured by copy because it runs after this method
    // has returned.
    Hub.WatchAdvertisement([this, type = draw.DrawSystemType, callback] {
        Hub.GameData.DrawRecordOf(type).ReDrawTime = LocalNow();
        Hub.SaveGameData();
        if (callback) callback({});
        Report("KD_AD_Free_Draw");
    });
    return false;
}

cDrawData GameDraws::DrawSystem(eDrawSystemType type) {
    const cDrawTable& tables = DrawTable();
    const int odds = UpdateDrawLevelData(type).DrawIDX;
    const auto& group = PickByWeight(tables.DrawSystem_GroupRate.All(odds), &cDrawSystem_GroupRate::DrawGroupRate);
    const auto& prize = PickByWeight(tables.DrawSystem_DetailRate.All(odds, group.DrawSystemRewardType),
                                     &cDrawSystem_DetailRate::GetRatio);
    const int surplus = Hub.EconomyPart->SurplusPieces(group.ItemGroupType, prize.ItemType, prize.GetCount);

    Hub.ReportPart->UAT_DrawCount(type, 1);
    // Evaluated again after the draw is reported, so that a level it completes is recorded now;
    // the roll above used the odds from before.
    UpdateDrawLevelData(type);

    cDrawData result;
    result.ItemType = prize.ItemType;
    result.Amount = prize.GetCount - surplus;
    result.Idx = prize.DrawIDX_Log;
    result.ItemGroup = group.ItemGroupType;
    result.RarityType = group.WeaponRarityType;
    // A prize of 10 with 4 surplus gives Amount 6, OrigAmount 10 and four times the item's
    // MileagePoint.
    result.Mileage = SaturatingMultiply(surplus, ItemTable().Item.Get(prize.ItemType).MileagePoint);
    result.OrigAmount = prize.GetCount;
    result.EffectType = prize.EffectDisplayType;
    result.isFound = prize.IsFound;
    return result;
}

const cDraw_Level& GameDraws::UpdateDrawLevelData(eDrawSystemType type) {
    const cDrawTable& tables = DrawTable();
    const int progress = Hub.GetRecordData(tables.DrawSystem.Get(type).LvupConditionType);
    const cDraw_Level* level = &tables.Draw_Level.Get(type);
    // The last row reached wins, so the rows must come in ascending order. With values 0, 50 and
    // 200, a progress of 120 selects the second.
    for (const cDraw_Level* row : tables.Draw_Level.All(type)) {
        if (progress >= row->LvupConditionValue) level = row;
    }
    if (type == DST_Weapon_Draw) Hub.SetRecordData(eRecordDataType::RDT_WeaponDrawLv, level->DrawLv);
    return *level;
}

// ---- GameManager's names for them

void GameManager::DrawItem(eDrawSystemType type, int count, DrawCallback callback) {
    DrawPart->DrawItem(type, count, std::move(callback));
}

cDrawData GameManager::DrawSystem(eDrawSystemType type) {
    return DrawPart->DrawSystem(type);
}

const cDraw_Level& GameManager::UpdateDrawLevelData(eDrawSystemType type) {
    return DrawPart->UpdateDrawLevelData(type);
}

GameDraws& Draws() {
    return *GameManager::instance().DrawPart;
}
