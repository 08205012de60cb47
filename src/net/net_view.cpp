/*
 * Passes a shared object's calls and removal on to the room client, and lets the game read the
 * current room and change its properties. No room state is kept here: each function asks the
 * client afresh.
 */
#include "net/net_view.h"

#include "platform/room/client.h"

using platform::RoomClient;

REGISTER_COMPONENT(NetView)

void NetView::Call(std::string name, rooms::Values arguments) const {
    if (Number) RoomClient::Get().Call(*Number, std::move(name), std::move(arguments));
}

void NetView::NetworkDestroy() {
    // The room is told before the local object goes, and that does not wait for an answer.
    if (Number) RoomClient::Get().DestroyObject(*Number);
    engine::Destroy(Owner());
}

void NetView::DestroyEverywhere() {
    if (!IsShared()) {
        engine::Destroy(Owner());
    } else if (Mine) {
        NetworkDestroy();
    } else {
        Call("Network_Destroy");
    }
}

namespace CurrentRoom {

bool IsConnected() {
    return RoomClient::Get().IsConnected();
}

int PlayerCount() {
    const RoomClient& client = RoomClient::Get();
    const auto& room = client.Room();
    // Two members with the other one away give 1.
    return room ? static_cast<int>(room->Members.size()) - (client.IsOtherAway() ? 1 : 0) : 0;
}

std::string Name() {
    const auto& room = RoomClient::Get().Room();
    return room ? room->Name : "";
}

const rooms::Properties& Properties() {
    // Callers get a reference, so the empty map has to outlive the call.
    static const rooms::Properties none;
    const auto& room = RoomClient::Get().Room();
    return room ? room->Room : none;
}

void SetProperties(rooms::Properties changes) {
    RoomClient::Get().SetRoomProperties({.Changes = std::move(changes)});
}

void SetOnce(const std::string& key, rooms::Value value) {
    RoomClient::Get().SetRoomProperties({.Changes = {{key, std::move(value)}}, .Once = true});
}

}  // namespace CurrentRoom
