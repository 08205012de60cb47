#pragma once

#include <memory>
#include <optional>
#include <string>

#include "server/rooms/channel.h"
#include "server/rooms/relay.h"

namespace platform {

/// One connection to a relay, which ends with this object. What is sent before it is up waits for it.
class RoomLink {
public:
    virtual ~RoomLink() = default;

    virtual void Send(std::string bytes) = 0;
    /// The next message that has arrived.
    virtual std::optional<std::string> Receive() = 0;
    /// It could not be made or has broken, and every message from before that has been received.
    virtual bool IsLost() = 0;
    /// It was lost because the relay showed another key than the one that this profile knows it by.
    virtual bool RefusedServerKey() { return false; }
    /// It could not be made because the relay had no place for it.
    virtual bool ServerFull() { return false; }
};

/// A link over the network. A thread of its own keeps it alive through a long frame. The first relay to answer at an
/// address is trusted from then on: the profile keeps its key, and a link to that address that meets another key
/// sends nothing and is lost.
std::unique_ptr<RoomLink> DialRelay(std::string host, int port);
/// A link to a relay whose key another one has vouched for: any other key is refused, and the profile keeps nothing.
std::unique_ptr<RoomLink> DialVouchedRelay(std::string host, int port, const rooms::PublicKey& key);

/// A relay inside this process, which answers at once. It must outlive its links.
class LocalRelay : private rooms::Relay::Network {
public:
    std::unique_ptr<RoomLink> Dial();

private:
    class Link;

    void Send(rooms::PeerId peer, std::string bytes) override;
    void Drop(rooms::PeerId peer) override { Links.erase(peer); }

    rooms::Relay Rooms{*this};
    std::map<rooms::PeerId, Link*> Links;
    rooms::PeerId LastPeer = 0;
};

}  // namespace platform
