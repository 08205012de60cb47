#pragma once

#include <vector>

#include "engine/render/frame.h"
#include "engine/scene/system.h"

namespace render {

class Camera;
class Drawable;

/// A world's live cameras and drawables.
struct Stage : engine::System {
    static Stage& Get() { return engine::SystemOf<Stage>(); }

    /// Differs from call to call, and is the same in every run.
    uint32_t NextSerial() { return Serial++; }

    std::vector<Camera*> Cameras;
    std::vector<Drawable*> Drawables;
    OverlayPainter Overlay;
    WorldPainter InWorld;

private:
    uint32_t Serial = 0;
};

}  // namespace render
