/*
 * Runs the play scripts of the gallery folder one after another, each in a session of its own
 * whose picture folder is named after the script.
 */
#include <filesystem>
#include <set>

#include "engine/core/content_files.h"
#include "engine/core/strings.h"
#include "kdtool/check.h"
#include "kdtool/script.h"
#include "kdtool/subcommand.h"

namespace kdtool {
namespace {

namespace fs = std::filesystem;

/// Each script of tools/gallery/ takes its pictures into a folder of its own name.
void RunGallery(const Invocation& invocation) {
    const fs::directory_iterator folder(fs::path(engine::content::SourceRoot()) / "../tools/gallery");
    // A directory is read in no particular order; the set sorts the paths, so that runs go through
    // the scripts in the same order.
    for (const fs::path& script : std::set<fs::path>(fs::begin(folder), fs::end(folder))) {
        const std::string name = script.stem();
        // The pattern is held against the name without its extension.
        if (script.extension() != ".play" || !engine::MatchesPattern(name, invocation.Values.at("--only"))) continue;
        fmt::print("{}\n", name);
        Inspect([&] {
            Session session(invocation.Session);
            session.PictureFolder = fs::path(invocation.Values.at("DIR")) / name;
            RunScript(session, script.lexically_normal());
        });
    }
}

const Register<Subcommand> subcommand{
    {"gallery",
     "Takes a picture of every screen, model and place",
     {{"DIR", "Where the pictures go"}, {"--only", "Just the scripts whose names fit this pattern", "*"}},
     RunGallery}};

}  // namespace
}  // namespace kdtool
