/*
 * Offers each registered subcommand on the command line, runs the chosen one and tells the outcome
 * by the exit status. Declare ties the options to the subcommand's own Invocation, the parser
 * writes into it, and Run then reads it. Once parsing is done, the count of logged errors decides
 * the status, so an error that was logged without being thrown fails the run too.
 */
#include <CLI/CLI.hpp>

#include <filesystem>

#include "engine/core/bake_cache.h"
#include "engine/core/log.h"
#include "foundation/debug.h"
#include "kdtool/subcommand.h"

namespace {

void Declare(CLI::App& app, const kdtool::Subcommand& subcommand, kdtool::Invocation& invocation) {
    CLI::App& options = *app.add_subcommand(std::string(subcommand.Name), std::string(subcommand.Help));
    for (const auto& [name, help, fallback] : subcommand.Options) {
        // The parser keeps a reference to this string, so the Invocation must stay in place until
        // parsing is over; the std::map in main does not move its entries as others are added.
        std::string& value = invocation.Values[name] = fallback;
        // A name without a leading dash is positional and required, such as DIR; --only may be
        // left out and keeps its fallback.
        options.add_option(name, value, help)->capture_default_str()->required(!name.starts_with('-'));
    }
    kdtool::SessionOptions& session = invocation.Session;
    options.add_option("--seed", session.Seed, "Seed of all randomness")->capture_default_str();
    options.add_option("--fps", session.FrameRate, "Frames a second")->capture_default_str()->check(CLI::Range(5, 240));
    options.add_option("--profile", session.Profile, "Profile folder (default: a throw-away one)");
    options.add_option("--server", session.Server, "Host of a kaldorant-server");
    options.add_flag("--qa", session.Qa, "Run as a QA build");
}

}  // namespace

int main(int argc, char** argv) {
    engine::ReportCrashes();
    Debug::AlwaysShowErrors = true;
    // Line by line even into a pipe, so that progress shows as it is made.
    std::setvbuf(stdout, nullptr, _IOLBF, 0);

    CLI::App app("Runs Kaldorant without a window, to test it and to take pictures of it.", "kdtool");
    app.require_subcommand(1)->failure_message(CLI::FailureMessage::help);
    std::map<std::string_view, kdtool::Invocation> invocations;
    for (const auto& subcommand : kdtool::Register<kdtool::Subcommand>::All()) {
        Declare(app, subcommand, invocations[subcommand.Name]);
    }
    // Returns from main itself on a parse error or a call for help.
    CLI11_PARSE(app, argc, argv);

    // Beside the build, whichever profile is used: kdtool's runs share their bakes, and never a player's.
    engine::bakes::SetFolder(std::filesystem::read_symlink("/proc/self/exe").parent_path() / "bake-cache");
    const std::string chosen = app.get_subcommands().front()->get_name();
    try {
        kdtool::Register<kdtool::Subcommand>::Find(chosen)->Run(invocations.at(chosen));
    } catch (const std::exception& failure) {
        engine::LogError("{}", failure.what());
    }
    return engine::LoggedErrorCount() == 0 ? EXIT_SUCCESS : EXIT_FAILURE;
}
