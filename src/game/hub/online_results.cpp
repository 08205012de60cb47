/*
 * Settles the result of an online match: it updates win and loss counters, works out the trophy
 * change from both players' trophies, pays a winner and stores the match in the history. The order
 * matters, because the trophy change also sets the tier that the rewards and reports then read.
 * Friend matches leave early and change neither trophies nor counters.
 */
#include "game/online_results.h"
#include "data/enums/items.h"
#include "data/enums/quests.h"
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
    // The row is picked by the gap alone; the sign of the gap picks the column. With 300 against
    // 500 the gap is 200 and the term is TrophyPlus; with 500 against 300 it is TrophyMinus, and
    // equal trophies give 0.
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
    // The loser's term swaps the arguments, so each side is judged from its own point of view.
    return {base.WinTrophyPlus + RangeTerm(tables.WinRangeTrophy, winner, loser),
            base.LoseTrophyMinus + RangeTerm(tables.LoseRangeTrophy, loser, winner)};
}

void ReportResult(std::string_view event, eBattleModeTierType tier) {
    Report("KD_PVP_Play_End_Count");
    Report(event, engine::ToInt(tier));
}

}  // namespace

void GameOnlineResults::SetPVPMatchData(const cPVPMatch& data) {
    Hub.GameData.PVPMatchData = data;
    Hub.SaveGameData();
}

void GameOnlineResults::SetPVPMatchData() {
    // Only the room name is cleared; the other match data stays.
    Hub.GameData.PVPMatchData.RoomName.clear();
    Hub.SaveGameData();
}

bool GameOnlineResults::EndFriendMatch() {
    // Reads and clears the flag in one step, so the next match is not taken for a friend match.
    if (!std::exchange(Hub.GameData.isFriendMatch, false)) return false;
    SetPVPMatchData();
    return true;
}

void GameOnlineResults::PVPWin(const std::string& enermyNation, const std::string& enermyName, int enermyTrophy,
                               const WinCallback& callback) {
    if (EndFriendMatch()) {
        if (callback) callback({}, 0, 0);
        return;
    }
    Hub.AddRecordData(RDT_Battle_WinCount, 1);
    Hub.AddRecordData(RDT_Battle_WinStreakCount, 1);
    Hub.SetRecordData(RDT_Battle_LoseStreakCount, 0);
    // Read after the increment, so the streak includes this win.
    const int streak = Hub.GetRecordData(RDT_Battle_WinStreakCount);
    Hub.SetRecordData(RDT_Battle_MaxWinStreakCount, streak);

    // Must be worked out before AddPVPTrophy changes the player's trophies.
    const TrophyChanges changes = ChangesOf(Hub.GameData.PVPTrophy, enermyTrophy);
    const int own = AddPVPTrophy(changes.Winner);
    // Uses the tier that AddPVPTrophy has just set, so a promoting win is paid at the new tier.
    const RewardList rewards = WinRewards(streak);
    Hub.AddItems(rewards);
    RecordMatch({enermyNation, enermyName, true, own});

    // The opponent's figure is the table's change, without the floor and cap applied to the
    // player's own.
    if (callback) callback(rewards, own, changes.Loser);
    Hub.ReportPart->UAT_BattleModeWinCount();
    Hub.ReportPart->UAT_BattleModeWinStreakCount(streak);
    ReportResult("KD_PVP_Win_{0:000}", Hub.GameData.PVPTierType);
}

void GameOnlineResults::PVPLose(const std::string& enermyNation, const std::string& enermyName, int enermyTrophy,
                                const LoseCallback& callback) {
    if (EndFriendMatch()) {
        if (callback) callback(0, 0);
        return;
    }
    Hub.AddRecordData(RDT_Battle_LoseCount, 1);
    Hub.AddRecordData(RDT_Battle_LoseStreakCount, 1);
    Hub.SetRecordData(RDT_Battle_WinStreakCount, 0);
    Hub.SetRecordData(RDT_Battle_MaxLoseStreakCount, Hub.GetRecordData(RDT_Battle_LoseStreakCount));

    // The opponent won, so their trophies go first.
    const TrophyChanges changes = ChangesOf(enermyTrophy, Hub.GameData.PVPTrophy);
    const int own = AddPVPTrophy(changes.Loser);
    RecordMatch({enermyNation, enermyName, false, own});

    if (callback) callback(own, changes.Winner);
    ReportResult("KD_PVP_Defeat_{0:000}", Hub.GameData.PVPTierType);
}

RewardList GameOnlineResults::WinRewards(int streak) const {
    const cPVPTable& tables = PVPTable();
    const eBattleModeTierType tier = Hub.GameData.PVPTierType;
    const cBasicReward& basic = tables.BasicReward.Get(tier);

    // A streak without a row of its own takes the last row of the tier; if the tier has none,
    // there is no bonus.
    const cWinningStreakReward* bonus = tables.WinningStreakReward.Find(tier, streak);
    if (!bonus)
        bonus =
            tables.WinningStreakReward.FindLastIf([tier](const auto& row) { return row.BattleModeTierType == tier; });

    const cWinningStreakRepeat& repeat = tables.WinningStreakRepeat.Get(tier);
    // The first test avoids a division by zero. With a repeat of 5, streaks 5 and 10 pay gold and
    // 11 does not.
    const bool paysGold = repeat.WinningStreakRepeat > 0 && streak % repeat.WinningStreakRepeat == 0;

    return {{eItemType::IT_Money, basic.MoneyReward + (bonus ? bonus->MoneyAddReward : 0)},
            {eItemType::IT_Pvp_Coin, basic.PvpCoinReward},
            {eItemType::IT_Gold, paysGold ? repeat.GoldReward : 0}};
}

void GameOnlineResults::RecordMatch(cPVPRecord record) {
    std::vector<cPVPRecord>& history = Hub.GameData.PVPRecord;
    history.push_back(std::move(record));
    // Drops the oldest matches from the front: with 11 records, one goes.
    if (history.size() > KeptMatchRecords) history.erase(history.begin(), history.end() - KeptMatchRecords);
    Hub.PostRanking();
    // Also clears the finished match's room name and saves the game, history included.
    SetPVPMatchData();
}

int GameOnlineResults::AddPVPTrophy(int change) {
    const int before = Hub.GameData.PVPTrophy;
    // Trophies never fall below 0. With 20 trophies and a change of -30 the total becomes 0, and
    // the method returns -20, the change that really took place.
    const int trophies = std::max(0, SaturatingAdd(Hub.GameData.PVPTrophy, change));
    const cTierDatas& tier = PVPTable().TierDatas.GetInRangeOrLast(trophies);
    Hub.GameData.PVPTrophy = std::min(trophies, tier.MaxTrophy);
    Hub.GameData.PVPTierType = tier.BattleModeTierType;
    // Reported after the trophies and tier are stored, since the last two reports read them from
    // GameData.
    if (change > 0) Hub.ReportPart->UAT_BattleModeTrophy(change);
    Hub.ReportPart->UAT_BattleModeMaxTrophy();
    Hub.ReportPart->UAT_BattleModeTier();
    return Hub.GameData.PVPTrophy - before;
}

const std::string& GameOnlineResults::GetPVPRoomName() const {
    return Hub.GameData.PVPMatchData.RoomName;
}

GameOnlineResults& OnlineResults() {
    return GameManager::instance();
}
