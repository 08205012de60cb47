// Script commands for time, the process, scenes and objects.

#include "engine/core/recipe.h"
#include "engine/core/strings.h"
#include "engine/host/preferences.h"
#include "engine/scene/scenes.h"
#include "engine/scene/template.h"
#include "kdtool/objects.h"
#include "kdtool/script.h"

namespace kdtool {
namespace {

std::chrono::seconds ParseDuration(std::string_view text) {
    constexpr std::pair<char, int> Units[] = {{'s', 1}, {'m', 60}, {'h', 3600}, {'d', 86400}};
    const auto count = engine::ParseNumber<int>(text.substr(0, text.size() - 1));
    for (const auto& [letter, seconds] : Units) {
        if (count && text.ends_with(letter)) return std::chrono::seconds(*count * seconds);
    }
    Fail("'{}' is not a length of time, such as 90s, 12m, 5h or 3d", text);
}

void MoveClock(Session& session, const Words& words) {
    session.World().SetWallClock(words.size() == 2 ? LocalInstant(words[0], words[1])
                                                   : engine::Time::WallClock() + ParseDuration(words[0]));
}

void Restart(Session& session, const Words&) {
    session.Quit();
    session.Launch();
}

void LoadScene(Session& session, const Words& words) {
    engine::Scenes::Get().Load(words[0]);
    session.Step();
}

void Spawn(Session&, const Words& words) {
    const bool isInline = words[0].starts_with('{');
    const engine::Handle<engine::Object> parent = words.size() > 1 ? &FindOne(words[1]) : nullptr;
    const auto made =
        isInline ? engine::InstantiateRecipe(
                       engine::content::ExpandRecipe(engine::Node::Parse(words[0], "script"), "templates"), parent)
                 : engine::Instantiate(words[0], parent);
    if (!made) Fail("cannot make {}", words[0]);
}

void Place(Session&, const Words& words) {
    engine::Object& object = FindOne(words[0]);
    object.SetPosition({words.As<float>(1), words.As<float>(2), words.As<float>(3)});
    if (words.size() > 4) object.SetEuler({words.As<float>(4), words.Or(5, 0.f), words.Or(6, 0.f)});
}

std::string Position(Session&, const Words& words) {
    const engine::Vec3 position = FindOne(words[0]).Position();
    if (words.size() == 1) return fmt::format("{} {} {}", position.x, position.y, position.z);
    if (words[1] != "x" && words[1] != "y" && words[1] != "z") Fail("the axis is x, y or z");
    return fmt::to_string(position[words[1][0] - 'x']);
}

/// A digest of every object's name, switch and pose.
std::string State(Session&, const Words&) {
    std::string state;
    for (engine::Object* root : engine::RootObjects()) {
        for (const engine::Object* object : root->Subtree(engine::Search::IncludeInactive)) {
            state += object->Name() + (object->IsActive() ? '+' : '-');
            state.append(reinterpret_cast<const char*>(&object->WorldMatrix()), sizeof(engine::Mat4));
        }
    }
    return fmt::format("#{:016x}", std::hash<std::string>()(state));
}

const Register<Command> commands{
    {"launch", "", "Opens the game at its title screen", [](Session& s, const Words&) { s.Launch(); }},
    {"quit", "", "Closes the game, which saves", [](Session& s, const Words&) { s.Quit(); }},
    {"kill", "", "Ends the game with no chance to save", [](Session& s, const Words&) { s.Kill(); }},
    {"restart", "", "Quits and launches", Restart},
    {"profile", "NAME", "Quits and goes on in another throw-away profile (the first is 'first')",
     [](Session& s, const Words& w) { s.SwitchProfile(w[0]); }},
    {"pause", "", "The window loses the focus", [](Session& s, const Words&) { s.World().SetPaused(true); }},
    {"resume", "", "The window regains the focus", [](Session& s, const Words&) { s.World().SetPaused(false); }},
    {"wait", "SECONDS", "Lets time pass", [](Session& s, const Words& w) { s.StepFor(w.As<float>(0)); }},
    {"step", "", "Runs one frame", [](Session& s, const Words&) { s.Step(); }},
    {"fps", "RATE", "Sets the frame rate", [](Session& s, const Words& w) { s.Options.FrameRate = w.As<int>(0); }},
    {"clock", "LENGTH|DATE [TIME]", "Moves the wall clock on (90s, 12m, 5h, 3d) or to 2026-01-06 09:00", MoveClock},
    {"scene", "NAME", "Loads a scene directly", LoadScene},
    {"spawn", "TEMPLATE [PARENT]", "Instantiates a template, or a quoted recipe: \"{use: x, name: y}\"", Spawn},
    {"place", "OBJECT X Y Z [PITCH] [YAW] [ROLL]", "Puts an object somewhere", Place},
    {"destroy", "OBJECT", "Destroys an object", [](Session&, const Words& w) { engine::Destroy(FindOne(w[0])); }},
    {"send", "OBJECT METHOD [ARGUMENT]", "Sends a message to an object",
     [](Session&, const Words& w) { FindOne(w[0]).Send(w[1], w.size() > 2 ? w[2] : engine::Argument()); }},
};

const Register<Value> values{
    {"scene", "", "The current scene", [](Session&, const Words&) { return engine::Scenes::Get().Current(); }},
    {"shown", "OBJECT", "Whether it is active",
     [](Session&, const Words& w) { return fmt::to_string(!FindAll(w[0]).empty()); }},
    {"gone", "OBJECT", "Whether it is inactive or absent",
     [](Session&, const Words& w) { return fmt::to_string(FindAll(w[0]).empty()); }},
    {"count", "OBJECT", "How many active objects fit",
     [](Session&, const Words& w) { return fmt::to_string(FindAll(w[0]).size()); }},
    {"position", "OBJECT [AXIS]", "Its place in the world", Position},
    {"timescale", "", "The time scale", [](Session&, const Words&) { return fmt::to_string(engine::Time::Scale()); }},
    {"preference", "KEY", "An entry of the preferences",
     [](Session&, const Words& w) { return engine::Preferences::Get().GetString(w[0]); }},
    {"state", "", "A digest of all objects and their poses", State},
    {"word", "TEXT", "The text itself, to compare variables", [](Session&, const Words& w) { return w[0]; }},
};

}  // namespace
}  // namespace kdtool
