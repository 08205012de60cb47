#pragma once

#include "app/options.h"
#include "app/outside_services.h"
#include "engine/scene/world.h"

/// The game with everything it stands on, short of a window. `kaldorant` and `kdtool` both run this.
class Application {
public:
    /// Throws an engine::ProfileError when the profile cannot be used.
    explicit Application(const AppOptions& options);

    /// Begins at the title screen, on the next frame.
    void ShowTitle();

    /// Brings up the hub, the saved game and the services as the title does, but with no scene. For tests.
    void StartWithoutTitle();

    OutsideServices Outside;  ///< Ends after the world, whose last requests it may have to answer.
    engine::World World;
};
