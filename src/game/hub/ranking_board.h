#pragma once

#include <chrono>
#include <functional>
#include <optional>
#include <vector>

#include "foundation/date_time.h"
#include "game/leaderboard.h"

class GameManager;
struct cRankingInfo;
namespace platform {
struct HttpResponse;
}

/// GameLeaderboard's connection to the board: it posts the player's results, keeping those that the board has not taken
/// in the saved game and sending them again later, and it reads the board.
class RankingBoard {
public:
    using RankingCallback = GameLeaderboard::RankingCallback;

    explicit RankingBoard(GameManager& hub) : Hub(hub) {}

    /// Keeps a post of the player's trophies and sends it at once.
    void Post();
    /// Sends the oldest of the posts that the board has not taken, unless one is under way or it is too soon.
    void SendPosts();
    /// The player's neighbours, or the top ten for an unranked player. Always answers; with nothing on failure.
    void GetMyRank(RankingCallback callback);

private:
    void Answer(const platform::HttpResponse& response);
    void GetTopRank(RankingCallback callback);
    void GetMyRangeRank(RankingCallback callback);

    GameManager& Hub;
    bool isSendingRanking = false;
    DateTime RankingRetryTime = NeverSet;    ///< No post is sent again before this.
    std::chrono::seconds RankingBackoff{0};  ///< Since the last failed post, doubling with each failure.
};
