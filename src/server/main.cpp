#include <CLI/CLI.hpp>
#include <csignal>

#include "engine/core/content_files.h"
#include "engine/core/log.h"
#include "engine/core/read.h"
#include "server/cluster/redis_directory.h"
#include "server/leaderboard/leaderboard_server.h"
#include "server/rooms/relay_server.h"

namespace {

constexpr int FreePortAttempts = 5;

/// Must come before any thread starts, since threads inherit it.
sigset_t HoldStopSignals() {
    std::signal(SIGPIPE, SIG_IGN);
    sigset_t signals;
    sigemptyset(&signals);
    sigaddset(&signals, SIGINT);
    sigaddset(&signals, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &signals, nullptr);
    return signals;
}

int Serve(int argc, char** argv) {
    const engine::Node settings = engine::content::Load("settings.yaml").Require("Leaderboard");
    server::LeaderboardServer::Options options{.Port = settings.Require("Port").As<int>(),
                                               .AppKey = settings.Require("AppKey").Text(),
                                               .Storage = "leaderboard.db"};
    std::string sharedBoard;

    CLI::App app("Serves Kaldorant's online battles and leaderboard.", "kaldorant-server");
    app.add_option("--listen", options.Host, "Address to listen on; 0.0.0.0 for every network")->capture_default_str();
    app.add_option("--port", options.Port, "Port for the leaderboard (TCP) and the rooms (UDP); 0 for a free one")
        ->capture_default_str()
        ->check(CLI::Range(0, UINT16_MAX));
    app.add_option("--database", options.Storage, "File of the leaderboard")->capture_default_str();
    app.add_option("--leaderboard", sharedBoard, "redis://HOST:PORT keeps the board in Redis, for several servers")
        ->check([](const std::string& address) {
            return address.starts_with("redis://") ? "" : "the leaderboard is an address such as redis://HOST:PORT";
        });
    std::string keyPath = "rooms.key";
    app.add_option("--key", keyPath, "File of the rooms' lasting key, made when missing; games refuse a changed one")
        ->capture_default_str();
    std::string world;
    app.add_option("--rooms", world, "redis://HOST:PORT shares the rooms with every server that names that Redis");
    std::string address;
    app.add_option("--address", address,
                   "Host by which games reach these rooms, for the other servers of --rooms; "
                   "the --listen address by default");
    CLI11_PARSE(app, argc, argv);
    if (!sharedBoard.empty()) options.Storage = sharedBoard;
    if (!world.empty() && address.empty()) address = options.Host;
    if (address == "0.0.0.0" || address == "::") throw std::runtime_error("--rooms needs the --address of this host");
    const auto directory = world.empty() ? nullptr : cluster::RedisDirectory::Open(world);

    const auto keys = std::make_shared<const rooms::ServerKeys>(rooms::ServerKeys::Kept(keyPath));
    const sigset_t stopSignals = HoldStopSignals();
    std::optional<server::LeaderboardServer> leaderboard;
    std::optional<rooms::RelayServer> relay;
    // A free TCP port may be taken for UDP; then another is tried.
    for (int attempt = 1; !relay; ++attempt) {
        leaderboard.reset();
        leaderboard.emplace(options);
        try {
            relay.emplace(options.Host, leaderboard->Port(), keys, directory);
        } catch (const std::runtime_error&) {
            if (options.Port != 0 || attempt == FreePortAttempts) throw;
        }
    }
    if (directory) directory->Start({address, relay->Port(), rooms::KeyText(keys->Public())});
    fmt::print("leaderboard at {}\nrooms on UDP port {}\nroom key {}\n", leaderboard->Address(), relay->Port(),
               rooms::KeyText(keys->Public()));
    std::fflush(stdout);

    int received = 0;
    sigwait(&stopSignals, &received);
    return EXIT_SUCCESS;
}

}  // namespace

int main(int argc, char** argv) {
    engine::ReportCrashes();
    try {
        return Serve(argc, argv);
    } catch (const std::exception& failure) {
        engine::LogError("{}", failure.what());
        return EXIT_FAILURE;
    }
}
