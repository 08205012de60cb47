#pragma once

#include <string>

#include "engine/core/math.h"
#include "engine/scene/system.h"

namespace engine {

/// What the game knows and asks of the machine that it runs on. The host keeps the real one in step.
struct Device : System {
    static Device& Get() { return SystemOf<Device>(); }

    // Told by the host

    Vec2 ScreenSize{1280, 720};  ///< Pixels.
    std::string Clipboard;       ///< The game may write it too.

    // Asked by the game

    int FrameRate = 60;
    int MaxRenderHeight = 1080;  ///< The 3D picture has at most this many rows, and is stretched over a taller window.
    bool WantsTextEntry = false;
    bool WantsQuit = false;
    std::string WantsLinkOpened;  ///< A web address for the browser; the host clears it.
};

}  // namespace engine
