#include "data/enums/items.h"
#include "data/reward_data.h"
#include "data/tables/pvp.h"
#include "game/game_manager.h"
#include "game/hub/analytics.h"
#include "game/reports.h"
#include "game/save/game_data.h"
#include "game/save/saturating.h"

using enum eRecordDataType;

namespace {

constexpr size_t KeptMatchRecords = 10;

/// The underdog's term when `own` is the lower, the favourite's when it is the higher.
template <class Row>
int RangeTerm(const Table<Row>& table, int own, int other) {
    const Row& row = table.GetInRangeOrLast(std::abs(own - other));
    return own < other ? row.TrophyPlus : own > other ? row.TrophyMinus : 0;
}

struct TrophyChanges {
    int Winner;
    int Loser;
};

TrophyChanges ChangesOf(int winnerTrophies, int loserTrophies) {
    const cPVPTable& tables = PVPTable();
    const int winner = std::max(winnerTrophies, 0);
    const int loser = std::max(loserTrophies, 0);
    const cTrophyDatas& base = tables.TrophyDatas.GetInRangeOrLast(std::abs(winner - loser));
    return {base.WinTrophyPlus + RangeTerm(tables.WinRangeTrophy, winner, loser),
            base.LoseTrophyMinus + RangeTerm(tables.LoseRangeTrophy, loser, winner)};
}

void ReportResult(std::string_view event, eBattleModeTierType tier) {
    Report("KD_PVP_Play_End_Count");
    Report(event, engine::ToInt(tier));
}

}  // namespace

void GameManager::SetPVPMatchData(const cPVPMatch& data) {
    GameData.PVPMatchData = data;
    SaveGameData();
}

void GameManager::SetPVPMatchData() {
    GameData.PVPMatchData.RoomName.clear();
    SaveGameData();
}

/// False when the match was a ranked one.
bool GameManager::EndFriendMatch() {
    if (!std::exchange(GameData.isFriendMatch, false)) return false;
    SetPVPMatchData();
    return true;
}

void GameManager::PVPWin(const std::string& enermyNation, const std::string& enermyName, int enermyTrophy,
                         const WinCallback& callback) {
    if (EndFriendMatch()) {
        if (callback) callback({}, 0, 0);
        return;
    }
    AddRecordData(RDT_Battle_WinCount, 1);
    AddRecordData(RDT_Battle_WinStreakCount, 1);
    SetRecordData(RDT_Battle_LoseStreakCount, 0);
    const int streak = GetRecordData(RDT_Battle_WinStreakCount);
    SetRecordData(RDT_Battle_MaxWinStreakCount, streak);

    const TrophyChanges changes = ChangesOf(GameData.PVPTrophy, enermyTrophy);
    const int own = AddPVPTrophy(changes.Winner);
    const RewardList rewards = WinRewards(streak);
    AddItems(rewards);
    RecordMatch({enermyNation, enermyName, true, own});

    if (callback) callback(rewards, own, changes.Loser);
    ReportPart->UAT_BattleModeWinCount();
    ReportPart->UAT_BattleModeWinStreakCount(streak);
    ReportResult("KD_PVP_Win_{0:000}", GameData.PVPTierType);
}

void GameManager::PVPLose(const std::string& enermyNation, const std::string& enermyName, int enermyTrophy,
                          const LoseCallback& callback) {
    if (EndFriendMatch()) {
        if (callback) callback(0, 0);
        return;
    }
    AddRecordData(RDT_Battle_LoseCount, 1);
    AddRecordData(RDT_Battle_LoseStreakCount, 1);
    SetRecordData(RDT_Battle_WinStreakCount, 0);
    SetRecordData(RDT_Battle_MaxLoseStreakCount, GetRecordData(RDT_Battle_LoseStreakCount));

    const TrophyChanges changes = ChangesOf(enermyTrophy, GameData.PVPTrophy);
    const int own = AddPVPTrophy(changes.Loser);
    RecordMatch({enermyNation, enermyName, false, own});

    if (callback) callback(own, changes.Winner);
    ReportResult("KD_PVP_Defeat_{0:000}", GameData.PVPTierType);
}

/// Always money, coins and gold, in that order, though an amount may be 0.
RewardList GameManager::WinRewards(int streak) const {
    const cPVPTable& tables = PVPTable();
    const eBattleModeTierType tier = GameData.PVPTierType;
    const cBasicReward& basic = tables.BasicReward.Get(tier);

    const cWinningStreakReward* bonus = tables.WinningStreakReward.Find(tier, streak);
    if (!bonus)
        bonus =
            tables.WinningStreakReward.FindLastIf([tier](const auto& row) { return row.BattleModeTierType == tier; });

    const cWinningStreakRepeat& repeat = tables.WinningStreakRepeat.Get(tier);
    const bool paysGold = repeat.WinningStreakRepeat > 0 && streak % repeat.WinningStreakRepeat == 0;

    return {{eItemType::IT_Money, basic.MoneyReward + (bonus ? bonus->MoneyAddReward : 0)},
            {eItemType::IT_Pvp_Coin, basic.PvpCoinReward},
            {eItemType::IT_Gold, paysGold ? repeat.GoldReward : 0}};
}

void GameManager::RecordMatch(cPVPRecord record) {
    std::vector<cPVPRecord>& history = GameData.PVPRecord;
    history.push_back(std::move(record));
    if (history.size() > KeptMatchRecords) history.erase(history.begin(), history.end() - KeptMatchRecords);
    PostRanking();
    SetPVPMatchData();
}

int GameManager::AddPVPTrophy(int change) {
    const int before = GameData.PVPTrophy;
    const int trophies = std::max(0, SaturatingAdd(GameData.PVPTrophy, change));
    const cTierDatas& tier = PVPTable().TierDatas.GetInRangeOrLast(trophies);
    GameData.PVPTrophy = std::min(trophies, tier.MaxTrophy);
    GameData.PVPTierType = tier.BattleModeTierType;
    if (change > 0) ReportPart->UAT_BattleModeTrophy(change);
    ReportPart->UAT_BattleModeMaxTrophy();
    ReportPart->UAT_BattleModeTier();
    return GameData.PVPTrophy - before;
}
