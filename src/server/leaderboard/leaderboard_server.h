#pragma once

#include <chrono>
#include <memory>
#include <string>

namespace server {

/// The leaderboard's REST interface, served from threads of its own for as long as the object lives.
///
/// Under /leaderboard/v2.0/appkeys/KEY/factors/BOARD/:
///   POST users/ID/score-with-extra              {"score": 310.0, "extra": "KR0012Gunner"}
///   GET  users?userId=ID                        one player; rank 0 when unknown
///   GET  users?userId=ID&prevSize=4&nextSize=5  a player and the neighbours
///   GET  users?start=1&size=10                  a run of ranks
///
/// A post is signed by the player's device (see post_signature.h). The board keeps the player's key from his first post
/// on, and takes a later post only when it is signed with that key and numbered above the last one taken.
class LeaderboardServer {
public:
    struct Rate {
        int Burst;
        std::chrono::steady_clock::duration Refill;  ///< For one more post.
    };

    struct Options {
        std::string Host = "127.0.0.1";
        int Port = 0;  ///< 0 takes a free one.
        std::string AppKey;
        std::string Storage;  ///< A file of SQLite, or redis://HOST:PORT.
        Rate PostsPerAddress{30, std::chrono::seconds(2)};
        Rate PostsPerUser{5, std::chrono::seconds(10)};  ///< A game posts once a match.
        /// Keys kept at a hello for ids that had none: a new player's first hellos, so one address makes few. A
        /// player who comes beyond them has his key kept at his first post instead.
        Rate NewKeysPerAddress{100, std::chrono::seconds(36)};
        std::chrono::milliseconds RequestDeadline{2000};  ///< For the whole request to come in.
        bool MayLoseBoard = false;  ///< Else a storage that keeps nothing across a restart is refused.
    };

    /// Answers requests once this returns. Throws std::runtime_error when the port or the storage is not to be had.
    explicit LeaderboardServer(const Options& options);
    ~LeaderboardServer();

    int Port() const;
    /// Such as "http://127.0.0.1:47311".
    std::string Address() const;

    /// Keeps `playerKey`, a public key of post_signature.h, as that of the player with this id in the rooms, unless he
    /// has one already: so his place is his before anyone has seen his id. An address that has had its share of new
    /// keys kept is asked to wait, so that made-up ids cannot fill the storage: nothing is kept then. Throws
    /// std::runtime_error when the storage fails.
    void ClaimForPlayer(const std::string& roomUserId, const std::string& playerKey, const std::string& address);

    /// The answer to one whole request, as the gate hands it over from the client at that address.
    std::string Answer(const std::string& request, const std::string& client);

private:
    class Service;
    std::unique_ptr<Service> Running;
};

}  // namespace server
