#pragma once

#include <functional>
#include <string>

#include "engine/scene/component.h"

/// The matchmaker.
class MatchManager : public engine::Component {
public:
    static MatchManager& instance();

    /// Each callback runs at most once.
    void Connect(std::function<void(bool isConnected)> callback);
    void JoinRoom(const std::string& roomName, std::function<void(bool isJoined)> callback);
    /// Leaves the room service; an answer that is still awaited never comes.
    void Disconnect();
};
