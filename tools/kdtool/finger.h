#pragma once

#include "engine/scene/object.h"
#include "kdtool/session.h"

// Touches, as a player makes them: through the UI's hit test.
namespace kdtool {

/// Where a finger reaches one of the objects of that name just now, scrolling it into view if need be.
std::optional<engine::Vec2> Reach(std::string_view path);
/// Waits until it can be reached and has stopped moving; fails, naming what is in the way, after that many seconds.
engine::Vec2 AwaitReach(Session& session, std::string_view path, float seconds = 20);

void Tap(Session& session, engine::Vec2 point);
void Drag(Session& session, engine::Vec2 from, engine::Vec2 to, float seconds);

/// Draws the world and writes "<picture folder>/<name>.png".
void TakePicture(Session& session, const std::string& name);

}  // namespace kdtool
