// Script commands that touch the screen and read it.

#include <regex>

#include "engine/core/log.h"
#include "engine/host/desktop_controls.h"
#include "engine/scene/input.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/queries.h"
#include "engine/ui/text.h"
#include "kdtool/finger.h"
#include "kdtool/objects.h"
#include "kdtool/script.h"

namespace kdtool {
namespace {

using engine::Input;
using engine::Vec2;

constexpr int HoldingFinger = 91;

Vec2 PointAt(const Session& session, const Words& words, size_t first) {
    return Vec2(words.As<float>(first), words.As<float>(first + 1)) * session.ScreenSize;
}

void DragObject(Session& session, const Words& words) {
    const Vec2 from = AwaitReach(session, words[0]);
    Drag(session, from, from + PointAt(session, words, 1), words.Or(3, 0.3f));
}

void Hold(Session& session, const Words& words) {
    Input::Get().Press(HoldingFinger, AwaitReach(session, words[0]));
    session.Step();
}

void Release(Session& session, const Words&) {
    Input::Get().Release(HoldingFinger);
    session.Step();
}

/// A key of the desktop, pressed and let go as the window would report it; it acts through the controls bound to it.
void Key(Session& session, const Words& words) {
    static engine::DesktopControls keyboard;
    keyboard.SetKey(words[0], true);
    session.Step();
    keyboard.SetKey(words[0], false);
    session.Step();
}

void Back(Session& session, const Words&) {
    Input::Get().Next.Back = true;
    session.Step();
}

void Type(Session& session, const Words& words) {
    Input::Get().Next.Typed = words[0];
    session.Step();
}

void Erase(Session& session, const Words& words) {
    Input::Get().Next.Edits.assign(words.As<int>(0), engine::EditKey::Backspace);
    session.Step();
}

void Enter(Session& session, const Words&) {
    Input::Get().Next.Edits = {engine::EditKey::Enter};
    session.Step();
}

void Resize(Session& session, const Words& words) {
    session.ScreenSize = {words.As<int>(0), words.As<int>(1)};
    session.Step();
}

void WarnOfBadLabels(const std::string& picture) {
    static const std::regex unfilled(R"(\{\d+[:}]|^(ui|name|quest|goods|etc|tutorial|explain|error) - -?\d+$)",
                                     std::regex::icase);
    for (engine::Object* root : engine::RootObjects()) {
        for (const auto& label : root->GetAllInChildren<ui::Text>()) {
            const std::string text = label->PlainText();
            const char* fault = std::regex_search(text, unfilled) ? "is a raw text"
                                : label->Overflows()              ? "does not fit"
                                                                  : nullptr;
            if (fault && label->IsLive())
                engine::LogWarning("{}: \"{}\" {} ({})", picture, text, fault, label->Owner().Path());
        }
    }
}

void Shot(Session& session, const Words& words) {
    TakePicture(session, words[0]);
    WarnOfBadLabels(words[0]);
}

/// Only controls, labels and what leads to them.
std::string Describe(engine::Object& object, const std::string& indent) {
    if (!object.IsActive()) return "";
    std::string notes, below;
    if (object.Get<ui::Control>()) notes += ui::ReachablePoint(object) ? " [tap]" : " [covered]";
    if (const auto label = object.Get<ui::Text>()) notes += fmt::format(" \"{}\"", label->PlainText());
    for (engine::Object* child : object.Children()) below += Describe(*child, indent + " ");
    return notes.empty() && below.empty() ? "" : indent + object.Name() + notes + "\n" + below;
}

void PrintTree(Session&, const Words& words) {
    for (engine::Object* root : words.size() > 0 ? FindAll(words[0]) : engine::RootObjects())
        fmt::print("{}", Describe(*root, ""));
}

template <class T>
T& PartOf(const Words& words) {
    const auto part = FindOne(words[0]).GetInChildren<T>();
    if (!part) Fail("'{}' has nothing of that kind to read", words[0]);
    return *part;
}

std::string Label(Session&, const Words& words) {
    const std::vector<engine::Object*> objects = FindAll(words[0]);
    const auto label = objects.empty() ? nullptr : objects[0]->GetInChildren<ui::Text>();
    return label ? label->PlainText() : "(no such label)";
}

std::string Number(Session&, const Words& words) {
    std::string text = PartOf<ui::Text>(words).PlainText();
    std::erase(text, ',');
    std::smatch found;
    if (!std::regex_search(text, found, std::regex(R"(-?\d+(\.\d+)?)"))) Fail("there is no number in \"{}\"", text);
    return found.str();
}

const Register<Command> commands{
    {"tap", "OBJECT [SECONDS]", "Waits until a finger can reach it, and taps it",
     [](Session& s, const Words& w) { Tap(s, AwaitReach(s, w[0], w.Or(1, 20.f))); }},
    {"tap_at", "X Y", "Taps a point, in shares of the screen from the bottom left",
     [](Session& s, const Words& w) { Tap(s, PointAt(s, w, 0)); }},
    {"drag", "OBJECT DX DY [SECONDS]", "Drags from an object, by shares of the screen", DragObject},
    {"swipe", "X Y X Y [SECONDS]", "Drags between two points",
     [](Session& s, const Words& w) { Drag(s, PointAt(s, w, 0), PointAt(s, w, 2), w.Or(4, 0.3f)); }},
    {"press", "OBJECT", "Puts a second finger on it and keeps it there", Hold},
    {"release", "", "Lifts that finger", Release},
    {"back", "", "The back key", Back},
    {"key", "NAME", "A key of the keyboard, such as Space, R or 1, through the controls bound to it", Key},
    {"type", "TEXT", "Types into the field being edited", Type},
    {"erase", "COUNT", "Backspace", Erase},
    {"enter", "", "The enter key", Enter},
    {"size", "WIDTH HEIGHT", "Resizes the window", Resize},
    {"shot", "NAME", "Saves a PNG, and warns of labels that do not fit or show a raw text", Shot},
    {"tree", "[OBJECT]", "Prints the controls and labels on screen", PrintTree},
};

const Register<Value> values{
    {"label", "OBJECT", "The text on or in it, without tags", Label},
    {"number", "OBJECT", "The first number in that text", Number},
    {"reachable", "OBJECT", "Whether a finger can reach it now",
     [](Session&, const Words& w) { return fmt::to_string(Reach(w[0]).has_value()); }},
    {"on", "OBJECT", "Whether a toggle is on",
     [](Session&, const Words& w) { return fmt::to_string(PartOf<ui::Toggle>(w).IsOn()); }},
    {"sprite", "OBJECT", "An image's sprite",
     [](Session&, const Words& w) { return PartOf<ui::Image>(w).Sprite.Name; }},
    {"fill", "OBJECT", "How full an image is",
     [](Session&, const Words& w) { return fmt::to_string(PartOf<ui::Image>(w).Fill); }},
};

}  // namespace
}  // namespace kdtool
