#pragma once

#include <string>

#include "engine/scene/world.h"

struct AppOptions {
    std::string Profile;  ///< The folder of the saved game.
    std::string Server;   ///< Empty: rooms and leaderboard run inside this process.
    bool Qa = false;
    engine::World::Options World;
};
