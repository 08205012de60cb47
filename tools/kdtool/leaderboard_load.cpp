/*
 * Times a leaderboard server that runs in this same process, over HTTP. One path fills a store,
 * starts a server on it and takes medians of rank, neighbour and post requests, first with SQLite
 * and then with Redis. The other fills a SQLite board, lets a background thread crowd the server
 * with connections and times rank queries meanwhile. Both close the store they have filled before
 * the server opens it, and both hand their figures to the caller's report function.
 */
#include "kdtool/leaderboard_load.h"

#include <arpa/inet.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <random>
#include <thread>

#include "platform/http_client.h"
#include "server/leaderboard/leaderboard_server.h"
#include "server/leaderboard/post_signature.h"
#include "server/leaderboard/score_store.h"
#include "support/private_redis.h"

namespace kdtool {
namespace {

using Clock = std::chrono::steady_clock;
using namespace std::chrono_literals;

constexpr int Requests = 300;  ///< Of each kind.
constexpr int MaxTrophies = 6000;
// Bounds the memory that a batch takes when the board is large.
constexpr size_t FillBatch = 10'000;
const std::string AppKey = "BenchKey01234567";
const std::string BoardPath = "/leaderboard/v2.0/appkeys/" + AppKey + "/factors/1/";

// The number is padded to twelve digits and fills the last group of a UUID: 7 gives
// 00000000-0000-4000-8000-000000000007. The same number gives the same player, so requests can
// name those that were filled in.
std::string PlayerId(int number) {
    return fmt::format("00000000-0000-4000-8000-{:012}", number);
}

class Timer {
public:
    explicit Timer(const std::string& address) : Board(address + BoardPath) {}

    // Takes a URL relative to the board and blocks until the answer is delivered, so requests
    // never overlap. The status stays 0 if no answer sets it, and anything but 200 throws, which
    // keeps the time of a failed request out of the medians.
    double Milliseconds(platform::HttpRequest request) {
        request.Url = Board + request.Url;
        int status = 0;
        const auto start = Clock::now();
        Http.Send(std::move(request), [&](const platform::HttpResponse& response) { status = response.Status; });
        Http.WaitForAnswers();
        Http.Deliver();
        const double spent = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
        if (status != 200) throw std::runtime_error(fmt::format("the leaderboard answered {}", status));
        return spent;
    }

private:
    std::string Board;
    platform::HttpClient Http{10s};
};

// The list must not be empty. An even count gives the upper of the two middle values: index 150 of
// 300.
double Median(std::vector<double> values) {
    std::ranges::sort(values);
    return values[values.size() / 2];
}

void Measure(std::string_view name, const std::string& storage, int players,
             const std::function<void(std::string_view, double)>& report) {
    // A fixed seed, so that each store gets the same scores and is asked for the same players.
    std::mt19937 random(1);
    {
        // Closed at the end of this block, before the server opens the same storage.
        const std::unique_ptr<server::ScoreStore> store = server::OpenScoreStore(storage);
        std::vector<server::PostedScore> batch;
        for (int player = 0; player < players; ++player) {
            batch.push_back({PlayerId(player), double(random() % MaxTrophies), "US0001Bench"});
            // The last batch may be short: 25,000 players go in as 10,000, 10,000 and 5,000.
            if (batch.size() == FillBatch || player + 1 == players) {
                store->PostMany(1, batch);
                batch.clear();
            }
        }
    }
    // A server reads its board when it starts.
    const auto start = Clock::now();
    // The 300 posts all come from this process, so the post allowances are set to twice that; a
    // refused post would throw and end the measurement.
    const server::LeaderboardServer leaderboard({.AppKey = AppKey, .Storage = storage,
                                                 .PostsPerAddress = {Requests * 2, 1ms},
                                                 .PostsPerUser = {Requests * 2, 1ms}, .MayLoseBoard = true});
    report(fmt::format("leaderboard_{}_start_ms", name),
           std::chrono::duration<double, std::milli>(Clock::now() - start).count());
    Timer timer(leaderboard.Address());
    std::vector<double> ranks, neighbours, posts;
    using Verb = platform::HttpRequest::Verb;
    for (int i = 0; i < Requests; ++i) {
        // Needs at least one player, as a remainder by zero is undefined.
        const int number = static_cast<int>(random() % players);
        const std::string player = PlayerId(number);
        ranks.push_back(timer.Milliseconds({Verb::Get, "users?userId=" + player, "application/json"}));
        neighbours.push_back(
            timer.Milliseconds({Verb::Get, "users?userId=" + player + "&prevSize=4&nextSize=5", "application/json"}));
        // A low player's post moves him past most of the board.
        const std::string body = fmt::format(R"({{"transactionId":1234,"score":{}.0,"extra":"US0001Bench"}})",
                                             random() % 50);
        // Signed as the player's own device would, with a key of his own.
        const std::string path = "users/" + player + "/score-with-extra";
        // The signature covers the whole path, the board's part included, while the timer is given
        // only the rest and puts the board in front itself.
        const auto signature = server::SignPost(fmt::format("{:064x}", number), i + 1, "POST", BoardPath + path, body);
        posts.push_back(timer.Milliseconds({Verb::Post, path, "application/json", body, signature->Headers()}));
    }
    report(fmt::format("leaderboard_{}_rank_ms", name), Median(ranks));
    report(fmt::format("leaderboard_{}_neighbours_ms", name), Median(neighbours));
    report(fmt::format("leaderboard_{}_post_ms", name), Median(posts));
}

// Writes the board as a single batch and closes the store on return, so that a server can open the
// file next. The seed is fixed, so each siege meets the same scores.
void Fill(const std::string& storage, int players) {
    std::mt19937 random(2);
    const std::unique_ptr<server::ScoreStore> store = server::OpenScoreStore(storage);
    std::vector<server::PostedScore> batch;
    for (int player = 0; player < players; ++player) batch.push_back({PlayerId(player), double(random() % MaxTrophies), "US0001Bench"});
    store->PostMany(1, batch);
}

constexpr int SiegeAddresses = 20;
constexpr int SiegePerAddress = 30;  ///< 600 in all.
constexpr int NonReaders = 16;
constexpr int HonestRequests = 100;
constexpr auto DripEvery = 300ms;

/// Connections that hold the board's gate: 600 from 20 addresses, half of them idle and half sending a byte of a
/// request every 0.3 s, each made again as soon as it is cut; and 16 from another address that ask for the largest
/// answer and never read it. All on threads of their own until the object goes.
class Siege {
public:
    // The thread starts last, when the port is set. Destroying the jthread asks Run to stop and
    // joins it; Run looks at the request once a round, and a round waits at most 50 ms in poll.
    explicit Siege(int port) : Port(port) {
        Thread = std::jthread([this](const std::stop_token& stop) { Run(stop); });
    }

private:
    // One connection and the address it comes from, which stays the same when the connection is
    // made again. The count of bytes sent and the next time belong to the present socket, so Open
    // sets them anew.
    struct Held {
        int Socket = -1;
        std::string From;
        bool Reads = true;  ///< False for one that asks for the largest answer and never reads it.
        size_t Sent = 0;
        Clock::time_point Next;
    };

    // A complete request, closed by its blank line, and built once. Player 1000 is among the 3000
    // that the board is filled with.
    static const std::string& LargestAsk() {
        static const std::string ask = "GET " + BoardPath + "users?userId=" + PlayerId(1000) +
                                       "&prevSize=1000&nextSize=1000 HTTP/1.1\r\nHost: x\r\n\r\n";
        return ask;
    }

    // Does not wait for the connection: the socket is non-blocking, so connect returns at once and
    // a later poll shows a failure. The one address structure serves twice, first for the source
    // and then for the server.
    void Open(Held& held) {
        held.Socket = socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        inet_pton(AF_INET, held.From.c_str(), &address.sin_addr);
        bind(held.Socket, reinterpret_cast<sockaddr*>(&address), sizeof address);
        if (!held.Reads) {
            // Set before connecting, because the receive window is settled as the connection is
            // made. A small buffer fills soon and leaves the rest of the answer waiting at the
            // server.
            const int small = 4096;
            setsockopt(held.Socket, SOL_SOCKET, SO_RCVBUF, &small, sizeof small);
        }
        address.sin_port = htons(static_cast<uint16_t>(Port));
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        connect(held.Socket, reinterpret_cast<sockaddr*>(&address), sizeof address);
        held.Sent = 0;
        held.Next = Clock::now() + DripEvery;
    }

    void Run(const std::stop_token& stop) {
        std::vector<Held> all;
        for (int from = 0; from < SiegeAddresses; ++from) {
            for (int i = 0; i < SiegePerAddress; ++i) {
                all.push_back({-1, fmt::format("127.0.1.{}", from + 1), true, 0, {}});
                all.back().Reads = i % 2 == 0;  // The idle ones: they never send, so never read either.
            }
        }
        for (int i = 0; i < NonReaders; ++i) all.push_back({-1, "127.0.2.1", false, 0, {}});
        for (Held& held : all) Open(held);
        std::vector<pollfd> watched(all.size());
        while (!stop.stop_requested()) {
            // Filled anew each round, since a reopened connection has another socket. POLLRDHUP
            // has to be asked for, while POLLHUP and POLLERR are reported unasked. POLLIN is left
            // out, so that unread answers do not wake the poll.
            for (size_t i = 0; i < all.size(); ++i) watched[i] = {all[i].Socket, POLLRDHUP, 0};
            poll(watched.data(), watched.size(), 50);
            const auto now = Clock::now();
            for (size_t i = 0; i < all.size(); ++i) {
                Held& held = all[i];
                if (watched[i].revents & (POLLRDHUP | POLLHUP | POLLERR)) {
                    close(held.Socket);
                    Open(held);
                    continue;
                }
                const bool drips = held.Reads && i % 2 == 1;
                if (!held.Reads && held.Sent == 0) {
                    // Before the connection stands, send fails and the count stays 0, so the next
                    // round tries again. Without MSG_NOSIGNAL, sending to a closed connection
                    // could raise SIGPIPE and end the whole process.
                    const ssize_t sent = send(held.Socket, LargestAsk().data(), LargestAsk().size(), MSG_NOSIGNAL);
                    if (sent > 0) held.Sent = static_cast<size_t>(sent);
                } else if (drips && now >= held.Next) {
                    if (send(held.Socket, &"POST /leaderboard"[held.Sent % 17], 1, MSG_NOSIGNAL) == 1) ++held.Sent;
                    held.Next = now + DripEvery;
                }
            }
        }
        for (const Held& held : all) close(held.Socket);
    }

    int Port;
    std::jthread Thread;
};

}  // namespace

void MeasureSiegedLeaderboard(const std::function<void(std::string_view, double)>& report) {
    // The process number keeps runs at the same time apart.
    const std::string file = (std::filesystem::temp_directory_path() /
                              ("kaldorant-siege-" + std::to_string(getpid()) + ".db")).string();
    // SQLite keeps its write-ahead log and shared memory beside the database, so all three go
    // together; a leftover log must not meet a new board. Removing a file that is not there is no
    // error.
    const auto forget = [&] {
        for (const char* end : {"", "-wal", "-shm"}) std::filesystem::remove(file + end);
    };
    forget();
    Fill(file, 3000);
    {
        const server::LeaderboardServer leaderboard({.AppKey = AppKey, .Storage = file});
        // Declared after the server, so it is stopped and joined first, while the server still
        // stands.
        const Siege siege(leaderboard.Port());
        std::this_thread::sleep_for(3s);  // Every place that the siege can take is taken.
        platform::HttpClient http(10s);
        std::vector<double> spent;
        int failed = 0;
        for (int i = 0; i < HonestRequests; ++i) {
            int status = 0;
            const auto start = Clock::now();
            http.Send({platform::HttpRequest::Verb::Get,
                       leaderboard.Address() + BoardPath + "users?userId=" + PlayerId(i), "application/json"},
                      [&](const platform::HttpResponse& response) { status = response.Status; });
            http.WaitForAnswers();
            http.Deliver();
            spent.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
            // The time of a failed query stays in the list, so a time-out shows as a slow query as
            // well as in the count of failures.
            if (status != 200) ++failed;
        }
        std::ranges::sort(spent);
        report("leaderboard_siege_p50_ms", spent[spent.size() / 2]);
        report("leaderboard_siege_p99_ms", spent[spent.size() * 99 / 100]);
        report("leaderboard_siege_max_ms", spent.back());
        report("leaderboard_siege_failed", failed);
    }
    forget();
}

void MeasureLeaderboard(int players, const std::function<void(std::string_view, double)>& report) {
    const std::string file = (std::filesystem::temp_directory_path() /
                              ("kaldorant-bench-" + std::to_string(getpid()) + ".db")).string();
    const auto forget = [&] {
        for (const char* end : {"", "-wal", "-shm"}) std::filesystem::remove(file + end);
    };
    forget();
    Measure("sqlite", file, players, report);
    forget();
    // Lives to the end of the function and so outlasts the server that Measure runs on it.
    const PrivateRedis redis;
    Measure("redis", redis.Address(), players, report);
}

}  // namespace kdtool
