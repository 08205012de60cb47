#pragma once

#include <memory>

#include "server/rooms/directory.h"

namespace cluster {

/// The rooms of every server that shares one Redis. Each server writes there who it is and where games reach it, and
/// renews that every second; one silent for five is gone, and its rooms with it. Its own rooms it lists by name, and
/// the open ones by what a random join wants. What it cannot tell Redis, or ask it, it does alone: a server that has
/// lost Redis still serves its own rooms and its own players.
class RedisDirectory : public rooms::Directory {
public:
    /// Throws std::runtime_error for an address that is not "redis://HOST:PORT". Redis itself need not be up yet.
    static std::shared_ptr<RedisDirectory> Open(const std::string& address);

    /// Makes this server known to the others, once the relay listens: `self` says how a game reaches it.
    virtual void Start(rooms::Moved self) = 0;
};

}  // namespace cluster
