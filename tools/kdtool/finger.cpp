/*
 * Turns object paths into screen points that pass the UI's hit test, and plays a single simulated
 * finger into the engine's input. A point comes from Reach or AwaitReach and goes to Tap or Drag,
 * which step the session after the press, each move and the release, so that the game runs between
 * them.
 */
#include "kdtool/finger.h"

#include "engine/render/frame.h"
#include "engine/scene/input.h"
#include "engine/ui/queries.h"
#include "engine/ui/scroll_view.h"
#include "kdtool/objects.h"

namespace kdtool {
namespace {

constexpr int FingerId = 90;
constexpr float StillPixels = 1;

}  // namespace

std::optional<engine::Vec2> Reach(std::string_view path) {
    const std::vector<engine::Object*> objects = FindAll(path);
    // Every match is tried where it stands before any is scrolled, so one already in view wins and
    // the screen is left as it was.
    for (const bool scroll : {false, true}) {
        for (engine::Object* object : objects) {
            if (scroll) ui::ScrollIntoView(*object);
            if (const auto point = ui::ReachablePoint(*object)) return point;
        }
    }
    return {};
}

engine::Vec2 AwaitReach(Session& session, std::string_view path, float seconds) {
    // What keeps moving, such as a pulsing button, is tapped all the same after a moment.
    int framesReached = 0;
    std::optional<engine::Vec2> point;
    // At 60 frames a second, the 31st successful check in a row accepts a target that still moves;
    // one miss starts the count again.
    const auto isSettled = [&] {
        const auto before = std::exchange(point, Reach(path));
        framesReached = point ? framesReached + 1 : 0;
        return point && before &&
               (glm::distance(*point, *before) < StillPixels || framesReached > session.Options.FrameRate / 2);
    };
    if (session.StepUntil(isSettled, seconds)) return *point;
    const auto obstacle = ui::TopmostAt(ui::ScreenBounds(FindOne(path)).Centre());
    Fail("a finger cannot reach '{}': {} is there", path, obstacle ? obstacle->Path() : "nothing that takes touches");
}

void Tap(Session& session, engine::Vec2 point) {
    engine::Input::Get().Press(FingerId, point);
    session.Step();
    engine::Input::Get().Release(FingerId);
    session.Step();
}

void Drag(Session& session, engine::Vec2 from, engine::Vec2 to, float seconds) {
    engine::Input& input = engine::Input::Get();
    input.Press(FingerId, from);
    session.Step();
    // At least one move, so that a drag of zero seconds still arrives at its end; 0.5 s at 60
    // frames a second makes 30 moves.
    const int frames = std::max(1, engine::RoundToInt(seconds * session.Options.FrameRate));
    for (int frame = 1; frame <= frames; ++frame) {
        input.Move(FingerId, engine::Lerp(from, to, static_cast<float>(frame) / frames));
        session.Step();
    }
    input.Release(FingerId);
    session.Step();
}

void TakePicture(Session& session, const std::string& name) {
    if (session.PictureFolder.empty()) return;
    const glm::ivec2 size = session.ScreenSize;
    render::SavePng(render::CaptureFrame(size.x, size.y), fmt::format("{}/{}.png", session.PictureFolder, name));
}

}  // namespace kdtool
