/*
 * Runs the game frame by frame under a fixed frame time for scripts and tools. Begin replaces the
 * running game with a new one, and the constructor, Quit, Kill and SwitchProfile all end there.
 * Waiting goes through Step, which also turns a logged error into a failure.
 */
#include "kdtool/session.h"

#include <ctime>
#include <filesystem>

#include "engine/core/log.h"
#include "engine/scene/device.h"

namespace kdtool {

std::string MakeScratchFolder() {
    // mkdtemp writes the name it chose over the X's in this same string.
    std::string path = std::filesystem::temp_directory_path() / "kdtool-XXXXXX";
    if (!mkdtemp(path.data())) Fail("cannot make a temporary folder");
    return path;
}

engine::Instant LocalInstant(const std::string& date, const std::string& time) {
    // The -1 lets mktime work out whether daylight saving time applies on that date.
    std::tm parts{.tm_isdst = -1};
    const std::string text = date + " " + time;
    const char* rest = strptime(text.c_str(), "%Y-%m-%d %H:%M", &parts);
    // For "09:00:30" the first pass stops at ":30" and this one reads it; anything left over is
    // refused.
    if (rest && *rest) rest = strptime(rest, ":%S", &parts);
    if (!rest || *rest) Fail("'{}' is not a date and time", text);
    return engine::Instant(std::chrono::seconds(std::mktime(&parts)));
}

Session::Session(SessionOptions options)
    : Options(std::move(options)), Scratch(MakeScratchFolder()), ErrorsBefore(engine::LoggedErrorCount()) {
    if (Options.Profile.empty()) Options.Profile = Scratch + "/first";
    Begin(LocalInstant("2026-01-05", "12:00"));
}

Session::~Session() {
    if (Game) World().Quit();
    BeforeFrame.clear();
    Game.reset();
    std::error_code ignored;
    std::filesystem::remove_all(Scratch, ignored);
}

void Session::Begin(engine::Instant now) {
    BeforeFrame.clear();
    // The old game must be gone before the next is built, as make_unique would otherwise construct
    // it while the old one still exists.
    Game.reset();
    // Each start has a stream of its own, or a second profile would draw the first one's user id.
    const uint64_t seed = Options.Seed + (uint64_t{1} << 32) * Launches++;
    Game = std::make_unique<Application>(AppOptions{Options.Profile, Options.Server, Options.Qa, {seed, now}});
    engine::Device::Get().ScreenSize = ScreenSize;
}

void Session::Launch() {
    Game->ShowTitle();
    Step();
}

void Session::Quit() {
    World().Quit();
    Kill();
}

void Session::Kill() {
    Begin(engine::Time::WallClock());
}

void Session::SwitchProfile(const std::string& name) {
    // Set before quitting, because Quit already begins the next game with this profile.
    Options.Profile = Scratch + "/" + name;
    Quit();
}

void Session::Step() {
    if (Pacer) Pacer();
    engine::Device::Get().ScreenSize = ScreenSize;
    for (const auto& act : BeforeFrame) act();
    World().Step(1.f / Options.FrameRate);
    if (engine::LoggedErrorCount() != ErrorsBefore) Fail("stopped by the error above");
    if (Watcher) Watcher();
}

void Session::StepFor(float seconds) {
    for (int frames = engine::RoundToInt(seconds * Options.FrameRate); frames > 0; --frames) Step();
}

bool Session::StepUntil(const std::function<bool()>& condition, float seconds) {
    // The condition is checked before each frame and once after the last: two frames give up to
    // three checks.
    for (int frames = engine::RoundToInt(seconds * Options.FrameRate); !condition(); --frames) {
        if (frames <= 0) return false;
        Step();
    }
    return true;
}

}  // namespace kdtool
