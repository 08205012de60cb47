/*
 * Lets the command line override the default options, builds the game on the chosen profile and
 * runs it in a window. A std::exception from building or running it is shown as a fatal error and
 * turns into a failing exit code.
 */
#include <CLI/CLI.hpp>
#include <random>

#include "app/application.h"
#include "engine/core/bake_cache.h"
#include "engine/core/log.h"
#include "engine/host/host.h"

namespace {

constexpr const char* Title = "Kaldorant";

// An empty XDG_DATA_HOME counts as unset. With HOME=/home/me the result is
// /home/me/.local/share/kaldorant/profile, and without HOME the path is relative to the working
// directory.
std::string DefaultProfile() {
    const char* data = std::getenv("XDG_DATA_HOME");
    const char* home = std::getenv("HOME");
    return (data && *data ? std::string(data) : fmt::format("{}/.local/share", home ? home : ".")) +
           "/kaldorant/profile";
}

uint64_t FreshSeed() {
    // One draw has 32 bits, so two of them fill the upper and the lower half of the seed.
    std::random_device entropy;
    return uint64_t{entropy()} << 32 | entropy();
}

}  // namespace

int main(int argc, char** argv) {
    engine::ReportCrashes();
    AppOptions options{.Profile = DefaultProfile(), .World = {.Seed = FreshSeed()}};
    engine::WindowOptions window{.Title = Title, .Icon = "sprites/app_icon.svg"};

    CLI::App app("Kaldorant, a zombie shooter.", "kaldorant");
    app.failure_message(CLI::FailureMessage::help);
    app.add_option("--profile", options.Profile, "Folder of the saved game")->type_name("DIR")->capture_default_str();
    app.add_option("--server", options.Server, "Play against people through this kaldorant-server")->type_name("HOST");
    app.add_flag("--qa", options.Qa, "Run as a QA build, with the cheat panel");
    app.add_flag("--background", window.Background, "Keep playing without the focus, for two windows on one desktop");
    // The macro returns from main on --help or a bad argument, before any of the game is built.
    CLI11_PARSE(app, argc, argv);

    try {
        Application game(options);
        // In the profile, so that a player's bakes are his own, and a removed profile takes them along.
        engine::bakes::SetFolder(std::filesystem::path(options.Profile) / "bakes");
        game.ShowTitle();
        engine::RunInWindow(game.World, window);
    } catch (const std::exception& failure) {
        engine::ShowFatalError(Title, failure.what());
        return EXIT_FAILURE;
    }
    return EXIT_SUCCESS;
}
