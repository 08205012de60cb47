#include "app/outside_services.h"

#include <filesystem>

#include "engine/core/log.h"
#include "foundation/app_settings.h"
#include "platform/room/client.h"
#include "platform/room/link.h"
#include "platform/stand_in/stand_ins.h"
#include "server/leaderboard/leaderboard_server.h"

namespace {

// Takes the first variable that is set and not empty, so LC_ALL overrides LANG. The value is
// returned raw, such as "de_DE.UTF-8".
std::string UserLocale() {
    for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(variable);
        if (value && *value) return value;
    }
    return {};
}

/// Beside the profile, so that the profiles of one folder share their cloud saves.
std::string AccountFolderOf(const std::string& profile) {
    // The folder must exist, since canonical throws otherwise. Profiles /games/a and /games/b both
    // give /games/kaldorant-account.
    return std::filesystem::canonical(profile).parent_path() / "kaldorant-account";
}

/// `server` is "HOST" or "HOST:PORT". The rooms have the UDP port of the leaderboard's number.
void UseRoomServer(const std::string& server) {
    // "host:7000" splits into "host" and 7000. Without a colon, substr takes the whole text and
    // the port comes from the settings.
    const size_t colon = server.find(':');
    const int port = colon == std::string::npos ? AppSettings::Get().Leaderboard.Port : std::atoi(&server[colon + 1]);
    // The closure owns its copy of the host because it outlives this call.
    platform::RoomClient::Get().Dial = [host = server.substr(0, colon), port] {
        return platform::DialRelay(host, port);
    };
    platform::RoomClient::Get().Follow = [](const rooms::Moved& move) -> std::unique_ptr<platform::RoomLink> {
        // A key that cannot be read gives a null link, and nothing is dialled.
        const std::optional<rooms::PublicKey> key = rooms::KeyFromText(move.Key);
        if (!key) return nullptr;
        return platform::DialVouchedRelay(move.Host, move.Port, *key);
    };
}

}  // namespace

// Defined here, where LeaderboardServer is a complete type: the unique_ptr needs that to delete
// it, and the header only declares the class.
OutsideServices::OutsideServices() = default;
OutsideServices::~OutsideServices() = default;

void OutsideServices::Start(const AppOptions& options) {
    AppSettings& settings = AppSettings::Get() = AppSettings::Load();
    if (options.Qa) settings.Build.isQAMode = true;
    // An address from the settings wins even over a named server, and then no leaderboard is
    // started here.
    if (settings.Leaderboard.Address.empty()) settings.Leaderboard.Address = FindLeaderboard(options);
    if (!options.Server.empty()) UseRoomServer(options.Server);

    // A run with a clock of its own must come out the same on any machine, at any speed.
    const bool isSimulated = options.World.WallClock.has_value();
    platform::StandIns& standIns = platform::StandIns::Get();
    standIns.AccountFolder = AccountFolderOf(options.Profile);
    standIns.Locale = isSimulated ? "" : UserLocale();
    standIns.WaitsForHttp = isSimulated;
    standIns.PublishedValues = {settings.Services.RemoteConfig.begin(), settings.Services.RemoteConfig.end()};
}

std::string OutsideServices::FindLeaderboard(const AppOptions& options) {
    const auto& settings = AppSettings::Get().Leaderboard;
    if (options.Server.find(':') != std::string::npos) return "http://" + options.Server;
    if (!options.Server.empty()) return fmt::format("http://{}:{}", options.Server, settings.Port);
    try {
        Leaderboard = std::make_unique<server::LeaderboardServer>(server::LeaderboardServer::Options{
            .AppKey = settings.AppKey, .Storage = options.Profile + "/leaderboard.db"});
        return Leaderboard->Address();
    } catch (const std::runtime_error& failure) {
        // Failing to start costs the run only its rankings: the address stays empty and Start goes
        // on.
        engine::LogWarning("there will be no rankings: {}", failure.what());
        return {};
    }
}
