#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/scene/component.h"
#include "net/net_view.h"
#include "net/protocol.h"
#include "server/rooms/messages.h"

/// Keeps this device's scene in step with the room: loads the arena that the room names, makes and removes the shared
/// objects, and hands each the calls of its twin. All that comes from the room is checked against the protocol first.
class SharedScene : public engine::Component {
public:
    /// Empty outside a room.
    engine::Handle<engine::Object> Create(std::string_view path, rooms::Values data);

    /// The room has named its arena, so the battle can no longer be called off.
    bool HasArena() const { return !Arena.empty(); }

private:
    struct Shared {
        engine::Handle<NetView> View;
        protocol::Kind Kind;
    };

    void OnCreate() override;
    void LoadArena(const std::string& scene);
    void OnSceneLoaded(const std::string& scene);
    engine::Handle<engine::Object> Make(int number, bool mine, std::string_view path, const rooms::Values& data);
    bool HasPlayer(bool mine) const;
    void Remove(int number);
    void Deliver(const rooms::RemoteCall& call);
    bool HasRoomForEffect();
    void ShowEffect(NetView& view, const rooms::RemoteCall& call);

    std::string Arena;
    std::map<int, Shared> Objects;
    protocol::EffectBudget Effects;
    std::vector<engine::Handle<engine::Object>> Shown;  ///< The effects of the other device's calls.
};
