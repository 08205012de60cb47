#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace nDataTables {
struct cRewardData;
}  // namespace nDataTables

class GameManager;
struct cPVPMatch;
struct cPVPRecord;

/// GameManager's part for the online matches' results: the running match kept for a resumption, the trophies, the
/// streaks and rewards of a win or a loss, and the history of matches. A friend match counts for none of them. Its
/// names are GameManager's own, as a base.
class GameOnlineResults {
public:
    // The callbacks are told the player's trophy change and the opponent's.
    using WinCallback =
        std::function<void(const std::vector<nDataTables::cRewardData>& rewards, int ownChange, int enemyChange)>;
    using LoseCallback = std::function<void(int ownChange, int enemyChange)>;

    explicit GameOnlineResults(GameManager& hub) : Hub(hub) {}

    /// What the lobby tells first: the online match that the title found over has been counted.
    std::optional<int> Forfeit_Notice_Text;

    /// Keeps the running match for a resumption at the next start; without an argument, forgets it.
    void SetPVPMatchData(const cPVPMatch& data);
    void SetPVPMatchData();
    const std::string& GetPVPRoomName() const;
    void PVPWin(const std::string& enermyNation, const std::string& enermyName, int enermyTrophy,
                const WinCallback& callback = {});
    void PVPLose(const std::string& enermyNation, const std::string& enermyName, int enermyTrophy,
                 const LoseCallback& callback = {});
    /// Returns the change as made: none below 0 trophies, none past the last tier's cap.
    int AddPVPTrophy(int change);

private:
    /// False when the match was a ranked one.
    bool EndFriendMatch();
    /// Always money, coins and gold, in that order, though an amount may be 0.
    std::vector<nDataTables::cRewardData> WinRewards(int streak) const;
    void RecordMatch(cPVPRecord record);

    GameManager& Hub;
};

/// The running game's.
GameOnlineResults& OnlineResults();
