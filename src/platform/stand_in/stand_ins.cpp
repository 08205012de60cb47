#include "platform/stand_in/stand_ins.h"

#include <fcntl.h>
#include <fmt/chrono.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/core/log.h"
#include "engine/host/preferences.h"
#include "engine/scene/component.h"
#include "platform/services.h"

namespace platform {
namespace {

namespace fs = std::filesystem;

constexpr std::chrono::seconds HttpTimeLimit(8);
constexpr size_t RecentEventCount = 500;
constexpr uintmax_t MaxLogBytes = 256 * 1024;

/// Adds `lines` to the log at `path`. A full log takes the place of the one before it, so the two never hold more than
/// twice the limit. A link in the log's place is removed: the lines go to the profile's own file, never to one that the
/// link points at.
void AppendToLog(const std::string& path, const std::string& lines) {
    std::error_code error;
    if (fs::is_symlink(path, error)) fs::remove(path, error);
    try {
        engine::ClearWay(path);  // A folder there would take every line.
    } catch (const engine::ProfileError&) {
    }
    if (fs::file_size(path, error) >= MaxLogBytes && !error) fs::rename(path, path + ".old", error);
    const int file = open(path.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (file < 0) return;  // The log is a courtesy: the game goes on without the lines.
    [[maybe_unused]] const ssize_t written = write(file, lines.data(), lines.size());
    close(file);
}

}  // namespace

Services::Services() {
    for (const auto install :
         {InstallDevice, InstallStore, InstallAds, InstallOfferwall, InstallCloud, InstallLoggedServices}) {
        install(*this, StandIns::Get());
    }
}

StandIns::StandIns() : Web(HttpTimeLimit) {}

StandIns::~StandIns() {
    WriteEvents();
}

void StandIns::Step(engine::Phase phase) {
    if (phase == engine::Phase::Present) WriteEvents();
    if (phase != engine::Phase::Services) return;
    for (const auto& answer : std::exchange(Answers, {})) engine::Guarded(nullptr, answer);
    if (WaitsForHttp) Web.WaitForAnswers();
    engine::Guarded(nullptr, [this] { Web.Deliver(); });
}

void StandIns::Record(const std::string& event) {
    RecentEvents.push_back(event);
    if (RecentEvents.size() > RecentEventCount) RecentEvents.pop_front();
    const std::string& profile = engine::Preferences::Get().Folder();
    if (profile.empty()) return;
    if (profile + "/events.log" != EventLog) WriteEvents();  // The lines of another profile go to its own log.
    EventLog = profile + "/events.log";
    const std::time_t now = std::chrono::system_clock::to_time_t(engine::Time::WallClock());
    UnwrittenEvents += fmt::format("{:%F %T} {}\n", fmt::localtime(now), event);
}

void StandIns::WriteEvents() {
    if (UnwrittenEvents.empty()) return;
    AppendToLog(EventLog, UnwrittenEvents);
    UnwrittenEvents.clear();
}

std::optional<std::string> StandIns::ReadAccountFile(const std::string& name) const {
    if (AccountFolder.empty()) return UnfiledAccount.contains(name) ? UnfiledAccount.at(name) : "";
    const fs::path path = fs::path(AccountFolder) / name;
    std::error_code error;
    if (!fs::exists(path, error) && !error) return "";
    std::ifstream file(path, std::ios::binary);
    if (!file) return std::nullopt;
    return (std::ostringstream() << file.rdbuf()).str();
}

bool StandIns::WriteAccountFile(const std::string& name, const std::string& content) {
    if (AccountFolder.empty()) {
        UnfiledAccount[name] = content;
        return true;
    }
    try {
        fs::create_directories(AccountFolder);
        engine::ReplaceFile(fs::path(AccountFolder) / name, content);
        return true;
    } catch (const std::runtime_error& failure) {
        engine::LogWarning("{}", failure.what());
        return false;
    }
}

}  // namespace platform
