#pragma once

#include "app/options.h"
#include "engine/scene/world.h"

/// The game with everything it stands on, short of a window. `kaldorant` and `kdtool` both run this.
class Application {
public:
    /// Throws an engine::ProfileError when the profile cannot be used.
    explicit Application(const AppOptions& options);

    /// Begins at the title screen, on the next frame.
    void ShowTitle();

    engine::World World;
};
