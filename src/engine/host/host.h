#pragma once

#include <memory>
#include <string>

#include "engine/scene/world.h"

namespace engine {

struct WindowOptions {
    std::string Title;
    std::string Icon;         ///< An SVG file of the content.
    bool Background = false;  ///< Never report the loss of the focus.
};

/// Runs a world in a resizable window, with sound, until the player closes it, the game asks to quit, or SIGINT or
/// SIGTERM comes. Then it tells the world to quit. Throws when there is no usable display or OpenGL ES 3.
void RunInWindow(World& world, const WindowOptions& options);

/// Tells the player why the game cannot go on: in the log, and in a box if there is a display and no terminal.
void ShowFatalError(const std::string& title, const std::string& text);

}  // namespace engine
