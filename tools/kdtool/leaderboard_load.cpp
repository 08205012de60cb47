#include "kdtool/leaderboard_load.h"

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <random>

#include "platform/http_client.h"
#include "server/leaderboard/leaderboard_server.h"
#include "server/leaderboard/score_store.h"
#include "support/private_redis.h"

namespace kdtool {
namespace {

using Clock = std::chrono::steady_clock;
using namespace std::chrono_literals;

constexpr int Requests = 300;  ///< Of each kind.
constexpr int MaxTrophies = 6000;
constexpr size_t FillBatch = 10'000;
const std::string AppKey = "BenchKey01234567";

std::string PlayerId(int number) {
    return fmt::format("00000000-0000-4000-8000-{:012}", number);
}

class Timer {
public:
    explicit Timer(const std::string& address) : Board(address + "/leaderboard/v2.0/appkeys/" + AppKey + "/factors/1/") {}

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

double Median(std::vector<double> values) {
    std::ranges::sort(values);
    return values[values.size() / 2];
}

void Measure(std::string_view name, const std::string& storage, int players,
             const std::function<void(std::string_view, double)>& report) {
    std::mt19937 random(1);
    {
        const std::unique_ptr<server::ScoreStore> store = server::OpenScoreStore(storage);
        std::vector<server::PostedScore> batch;
        for (int player = 0; player < players; ++player) {
            batch.push_back({PlayerId(player), double(random() % MaxTrophies), "US0001Bench"});
            if (batch.size() == FillBatch || player + 1 == players) {
                store->PostMany(1, batch);
                batch.clear();
            }
        }
    }
    // A server reads its board when it starts.
    const auto start = Clock::now();
    const server::LeaderboardServer leaderboard({.AppKey = AppKey, .Storage = storage,
                                                 .PostsPerAddress = {Requests * 2, 1ms},
                                                 .PostsPerUser = {Requests * 2, 1ms}});
    report(fmt::format("leaderboard_{}_start_ms", name),
           std::chrono::duration<double, std::milli>(Clock::now() - start).count());
    Timer timer(leaderboard.Address());
    std::vector<double> ranks, neighbours, posts;
    using Verb = platform::HttpRequest::Verb;
    for (int i = 0; i < Requests; ++i) {
        const std::string player = PlayerId(static_cast<int>(random() % players));
        ranks.push_back(timer.Milliseconds({Verb::Get, "users?userId=" + player, "application/json"}));
        neighbours.push_back(
            timer.Milliseconds({Verb::Get, "users?userId=" + player + "&prevSize=4&nextSize=5", "application/json"}));
        // A low player's post moves him past most of the board.
        const std::string body = fmt::format(R"({{"transactionId":1234,"score":{}.0,"extra":"US0001Bench"}})",
                                             random() % 50);
        posts.push_back(timer.Milliseconds({Verb::Post, "users/" + player + "/score-with-extra", "application/json",
                                            body, {{"Authorization", "Bearer " + std::string(32, 'a' + i % 26)}}}));
    }
    report(fmt::format("leaderboard_{}_rank_ms", name), Median(ranks));
    report(fmt::format("leaderboard_{}_neighbours_ms", name), Median(neighbours));
    report(fmt::format("leaderboard_{}_post_ms", name), Median(posts));
}

}  // namespace

void MeasureLeaderboard(int players, const std::function<void(std::string_view, double)>& report) {
    const std::string file = (std::filesystem::temp_directory_path() /
                              ("kaldorant-bench-" + std::to_string(getpid()) + ".db")).string();
    const auto forget = [&] {
        for (const char* end : {"", "-wal", "-shm"}) std::filesystem::remove(file + end);
    };
    forget();
    Measure("sqlite", file, players, report);
    forget();
    const PrivateRedis redis;
    Measure("redis", redis.Address(), players, report);
}

}  // namespace kdtool
