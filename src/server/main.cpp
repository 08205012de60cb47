#include <CLI/CLI.hpp>
#include <atomic>
#include <chrono>
#include <csignal>
#include <filesystem>

#include "engine/core/content_files.h"
#include "engine/core/log.h"
#include "engine/core/read.h"
#include "server/cluster/redis_directory.h"
#include "server/leaderboard/leaderboard_server.h"
#include "server/rooms/relay_server.h"

namespace {

constexpr int FreePortAttempts = 5;
constexpr std::chrono::milliseconds ClaimPause(10'000);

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

/// Where the server keeps its files unless told otherwise, as the XDG base directories have it: its key and its board
/// outlive a restart, and belong to no folder that it happens to be started from.
std::filesystem::path DefaultStateFolder() {
    const char* state = std::getenv("XDG_STATE_HOME");
    if (state && *state == '/') return std::filesystem::path(state) / "kaldorant-server";
    const char* home = std::getenv("HOME");
    if (!home || *home != '/') throw std::runtime_error("no state folder: HOME is not set; give one with --state");
    return std::filesystem::path(home) / ".local/state/kaldorant-server";
}

/// `file` as given, or in the state folder, which is made, readable by its owner alone, when a file goes there.
std::string InStateFolder(const std::string& file, const std::string& given, const std::filesystem::path& folder) {
    if (!given.empty()) return given;
    std::filesystem::create_directories(folder);
    std::filesystem::permissions(folder, std::filesystem::perms::owner_all, std::filesystem::perm_options::replace);
    return folder / file;
}

/// A player's id is seen by others only in a room, so his key goes on the board before he is welcomed. The relay waits
/// for it, so a board whose storage has failed is left alone for a while rather than asked at every hello; the posts
/// that could take an id fail with it meanwhile.
void ClaimForPlayer(server::LeaderboardServer& leaderboard, const rooms::Hello& hello, const std::string& address) {
    static std::atomic<int64_t> pausedUntil = 0;  // Steady milliseconds.
    const auto now = std::chrono::duration_cast<std::chrono::milliseconds>(
        std::chrono::steady_clock::now().time_since_epoch());
    if (now.count() < pausedUntil) return;
    try {
        leaderboard.ClaimForPlayer(hello.UserId, hello.PostKey, address);
    } catch (const std::runtime_error& failure) {
        pausedUntil = (now + ClaimPause).count();
        engine::LogWarning("the leaderboard did not keep a player's key: {}", failure.what());
    }
}

int Serve(int argc, char** argv) {
    const engine::Node settings = engine::content::Load("settings.yaml").Require("Leaderboard");
    server::LeaderboardServer::Options options{.Port = settings.Require("Port").As<int>(),
                                               .AppKey = settings.Require("AppKey").Text()};
    std::string sharedBoard, database, keyPath, stateFolder;

    CLI::App app("Serves Kaldorant's online battles and leaderboard.", "kaldorant-server");
    app.add_option("--listen", options.Host, "Address to listen on; 0.0.0.0 for every network")->capture_default_str();
    app.add_option("--port", options.Port, "Port for the leaderboard (TCP) and the rooms (UDP); 0 for a free one")
        ->capture_default_str()
        ->check(CLI::Range(0, UINT16_MAX));
    app.add_option("--state", stateFolder,
                   "Folder of the server's files (default: $XDG_STATE_HOME/kaldorant-server, or "
                   "~/.local/state/kaldorant-server)");
    app.add_option("--database", database, "File of the leaderboard (default: leaderboard.db in the state folder)");
    app.add_option("--leaderboard", sharedBoard, "redis://HOST:PORT keeps the board in Redis, for several servers")
        ->check([](const std::string& address) {
            return address.starts_with("redis://") ? "" : "the leaderboard is an address such as redis://HOST:PORT";
        });
    app.add_flag("--board-may-be-lost", options.MayLoseBoard,
                 "Serve a board in a Redis that keeps nothing across its restart, which then forgets every post");
    app.add_option("--key", keyPath,
                   "File of the rooms' lasting key, made when missing; games refuse a changed one (default: rooms.key "
                   "in the state folder)");
    std::string world;
    app.add_option("--rooms", world, "redis://HOST:PORT shares the rooms with every server that names that Redis");
    std::string address;
    app.add_option("--address", address,
                   "Host by which games reach these rooms, for the other servers of --rooms; "
                   "the --listen address by default");
    CLI11_PARSE(app, argc, argv);
    const std::filesystem::path state = stateFolder.empty() ? DefaultStateFolder() : std::filesystem::path(stateFolder);
    options.Storage = !sharedBoard.empty() ? sharedBoard : InStateFolder("leaderboard.db", database, state);
    keyPath = InStateFolder("rooms.key", keyPath, state);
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
            relay.emplace(options.Host, leaderboard->Port(), keys, directory, [&leaderboard](const rooms::Hello& hello, const std::string& from) {
                ClaimForPlayer(*leaderboard, hello, from);
            });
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
