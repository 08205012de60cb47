#include "kdtool/check.h"

#include <set>

#include "engine/core/content_files.h"
#include "engine/core/log.h"
#include "engine/core/recipe.h"
#include "engine/core/strings.h"
#include "engine/scene/template.h"
#include "foundation/localize.h"
#include "game/ui_type.h"
#include "kdtool/subcommand.h"

namespace kdtool {
namespace {

namespace content = engine::content;

/// What `use` names in a file as it is written.
void CollectUses(const engine::Node& node, std::set<std::string>& used) {
    if (node.IsList()) {
        for (const engine::Node& item : node.Items()) CollectUses(item, used);
    } else if (node.IsMap()) {
        if (node["use"].IsScalar()) used.insert(node["use"].Text().substr(0, node["use"].Text().find('#')));
        for (const auto& entry : node.Entries()) CollectUses(entry.Value, used);
    }
}

/// Each text that an expanded recipe names, as `Localizer: UI/402` or by its fields, must be there: otherwise the
/// screen shows the bare key.
void CheckTextsNamed(const engine::Node& node) {
    if (node.IsList()) {
        for (const engine::Node& item : node.Items()) CheckTextsNamed(item);
        return;
    }
    if (!node.IsMap()) return;
    if (const engine::Node& localizer = node["Localizer"]) {
        std::string folder;
        std::optional<int> key;
        const engine::Node& id = localizer.IsScalar() ? localizer : localizer["TextId"];
        if (id.IsScalar()) {
            const auto pieces = engine::Split(id.Text(), '/');
            if (pieces.size() == 2) folder = pieces[0], key = engine::ParseNumber<int>(pieces[1]);
        } else if (localizer.IsMap() && localizer["FileName"].IsScalar() && localizer["StringKey"].IsScalar()) {
            folder = localizer["FileName"].Text(), key = engine::ParseNumber<int>(localizer["StringKey"].Text());
        }
        // A key below 0 is for code to fill in.
        if (key && *key >= 0 && Localize::GetDisplayData(engine::ToLower(folder), *key).empty()) {
            Inspect([&] { localizer.Fail(fmt::format("{}/{} has no text", folder, *key)); });
        }
    }
    for (const auto& entry : node.Entries()) CheckTextsNamed(entry.Value);
}

void CheckRecipe(const engine::Node& recipe) {
    engine::ValidateRecipe(recipe);
    CheckTextsNamed(recipe);
}

/// A template that others use, or that has parameters, is checked where it is used: alone it may lack what its
/// references and bindings name.
void CheckTemplates() {
    std::set<std::string> used;
    for (const char* folder : {"templates", "scenes"}) {
        for (const std::string& name : content::List(folder, ".yaml")) {
            Inspect([&] { CollectUses(content::Load(fmt::format("{}/{}.yaml", folder, name)), used); });
        }
    }
    for (const std::string& name : content::List("templates", ".yaml")) {
        Inspect([&] {
            if (used.contains(name) || content::Load("templates/" + name + ".yaml").Has("params")) return;
            CheckRecipe(content::LoadRecipe("templates", name));
        });
    }
}

void CheckScenes() {
    for (const std::string& name : content::List("scenes", ".yaml")) {
        Inspect([&] { CheckRecipe(content::LoadRecipe("scenes", name, {}, "templates")); });
    }
}

/// The lobby finds its screens and popups by name, so a template of its lists that names no eUIType is never opened.
void CheckLobbyLists() {
    for (const auto& [list, kind] : {std::pair{"lobby.screens", "UI"}, std::pair{"lobby.popups", "Popup"}}) {
        for (const engine::Node& entry : content::Constant(list).Items()) {
            const std::string leaf = entry.Text().substr(entry.Text().rfind('/') + 1);
            if (UITypeNamed(leaf, kind)) continue;
            Inspect([&] {
                entry.Fail(fmt::format("{} is named for no eUIType: its name is the type's, followed by \"{}\"", leaf,
                                       kind));
            });
        }
    }
}

void RunChecks(const Invocation& invocation) {
    const std::string& only = invocation.Values.at("--only");
    if (!only.empty() && !Register<Check>::Find(only)) Fail("there is no check '{}'", only);
    std::optional<content::Overlay> overlay;
    if (const std::string& folder = invocation.Values.at("--content"); !folder.empty()) overlay.emplace(folder);
    if (const std::string& folder = invocation.Values.at("--next-key"); !folder.empty()) {
        return fmt::print("{}\n", NextFreeTextKey(folder));
    }

    for (const Check& check : Register<Check>::All()) {
        if (!only.empty() && check.Name != only) continue;
        const int errorsBefore = engine::LoggedErrorCount();
        const engine::World world;
        Inspect(check.Run);
        const int errors = engine::LoggedErrorCount() - errorsBefore;
        fmt::print("{}: {}\n", check.Name, errors == 0 ? "ok" : fmt::format("{} wrong", errors));
    }
}

const Register<Check> checks{{"templates", CheckTemplates}, {"scenes", CheckScenes}, {"lobby", CheckLobbyLists}};

const Register<Subcommand> subcommand{
    {"check",
     "Loads all content and reports what is broken",
     {{"--only", "Run just this check"},
      {"--content", "A folder whose files stand in for those of content/"},
      {"--next-key", "Print the next free key of this text folder, such as ui, and check nothing"}},
     RunChecks}};

}  // namespace

void Inspect(const std::function<void()>& inspect) {
    try {
        inspect();
    } catch (const std::exception& fault) {
        // One broken piece of the kit would otherwise be reported for every screen that uses it.
        static std::set<std::string> reported;
        if (reported.insert(fault.what()).second) engine::LogError("{}", fault.what());
    }
}

}  // namespace kdtool
