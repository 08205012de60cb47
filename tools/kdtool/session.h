#pragma once

#include <fmt/format.h>

#include <functional>
#include <memory>
#include <string>

#include "app/application.h"
#include "engine/scene/object.h"

namespace kdtool {

template <class... Args>
[[noreturn]] void Fail(fmt::format_string<Args...> format, Args&&... args) {
    throw std::runtime_error(fmt::format(format, std::forward<Args>(args)...));
}

struct SessionOptions {
    uint64_t Seed = 1;
    int FrameRate = 30;
    std::string Profile;  ///< Empty for a throw-away one.
    std::string Server;
    bool Qa = false;
};

/// One run of the real game, with a fixed frame time and a clock of its own. It begins with an empty world, on a
/// Monday at noon, local time.
class Session {
public:
    explicit Session(SessionOptions options);
    ~Session();

    /// Opens the game at its title screen.
    void Launch();
    /// Ends the game as closing the window would and begins with an empty world, at the same time of day.
    void Quit();
    /// The same, with no chance to save.
    void Kill();
    /// Quits, and goes on in another throw-away profile beside the first.
    void SwitchProfile(const std::string& name);

    /// Fails once an error has been logged.
    void Step();
    void StepFor(float seconds);
    /// False when that many seconds pass first.
    bool StepUntil(const std::function<bool()>& condition, float seconds);

    Application& App() { return *Game; }
    engine::World& World() { return Game->World; }

    SessionOptions Options;
    engine::Vec2 ScreenSize{1280, 720};
    /// Where `shot` saves its PNGs; with none given, a picture is only checked, so that a run leaves no files behind.
    std::string PictureFolder;
    /// Each runs before every frame until the game ends, for what acts by itself, like the auto-player.
    std::vector<std::function<void()>> BeforeFrame;
    /// Runs before every frame, across restarts too, and may hold it back.
    std::function<void()> Pacer;
    /// Runs after every frame, across restarts too, to watch the game.
    std::function<void()> Watcher;

private:
    void Begin(engine::Instant now);

    std::string Scratch;
    std::unique_ptr<Application> Game;
    int Launches = 0;
    int ErrorsBefore;
};

/// A new, empty folder among the temporary files.
std::string MakeScratchFolder();

/// Reads "2026-01-05" and "09:00" or "09:00:30" as local time.
engine::Instant LocalInstant(const std::string& date, const std::string& time);

}  // namespace kdtool
