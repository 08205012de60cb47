#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class GameManager;
class RankingBoard;
struct cRankingInfo;

/// GameManager's part for the leaderboard: the player's id on it, his posts, which the board keeps trying until it has
/// them, and the lists it reads, also for the lobby's ranking screen. Its names are GameManager's own, as a base.
class GameLeaderboard {
public:
    /// The board's entries; nothing when the board could not be reached or its answer could not be read.
    using RankingCallback = std::function<void(const std::optional<std::vector<cRankingInfo>>&)>;

    explicit GameLeaderboard(GameManager& hub);
    ~GameLeaderboard();

    /// The player's id on the board: UserId as GUID text.
    std::string GetBoardId() const;
    void PostRanking();
    void OpenRankingUI();
    /// The player's neighbours, or the top ten for an unranked player. Always answers; with nothing on failure.
    void GetMyRank(RankingCallback callback);

private:
    // The hub's timer sends what the board has not taken.
    friend class GameDaily;

    /// Sends the oldest of the posts that the board has not taken, unless one is under way or it is too soon.
    void SendRankingPosts();

    GameManager& Hub;
    std::unique_ptr<RankingBoard> Board;
};

/// The running game's.
GameLeaderboard& Leaderboard();
