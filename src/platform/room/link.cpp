/*
 * Gives RoomClient two kinds of link to a relay. NetworkLink runs its socket on a thread of its
 * own and trades messages with the main thread through two queues under Guard, while
 * LocalRelay::Link calls a relay in this process directly. On the network, a server's key is
 * remembered the first time it is proven and demanded on later connections, unless the caller
 * vouches for one. Both kinds report a loss only after the messages that came before it have been
 * read.
 */
#include "platform/room/link.h"

#include <deque>
#include <mutex>
#include <thread>
#include <utility>

#include "engine/core/log.h"
#include "engine/host/preferences.h"
#include "engine/scene/time.h"
#include "server/rooms/endpoint.h"

namespace platform {
namespace {

using Queue = std::deque<std::string>;
using EventKind = rooms::Endpoint::Event::Kinds;

constexpr int RelayPeer = 0;
// The worker looks for messages to send and for a stop only between polls, so a longer wait would
// delay both.
constexpr int PollMs = 2;
/// How long a closing link may take to deliver its last messages, such as who has won.
constexpr std::chrono::milliseconds FarewellLimit{1000};

/// The profile's entry for the key of the relay at that address.
std::string KnownKeyEntry(const std::string& host, int port) {
    // Host and port both count: "host" and 7000 give "ServerKey:host:7000", and another port has a
    // key of its own.
    return fmt::format("ServerKey:{}:{}", host, port);
}

std::optional<std::string> TakeFirst(Queue& queue) {
    if (queue.empty()) return {};
    std::string first = std::move(queue.front());
    queue.pop_front();
    return first;
}

// Destroying it asks the worker to stop and waits for it, which includes the farewell.
class NetworkLink : public RoomLink {
public:
    /// On the main thread, which alone may use the profile. A vouched key is trusted as it stands, and not kept.
    NetworkLink(std::string host, int port, std::optional<rooms::PublicKey> vouched = {})
        : Entry(vouched ? std::string() : KnownKeyEntry(host, port)),
          Known(vouched ? vouched : rooms::KeyFromText(engine::Preferences::Get().GetString(Entry))),
          Worker([this, host = std::move(host), port](const std::stop_token& stop) { Run(host, port, stop); }) {}

    void Send(std::string bytes) override {
        const std::lock_guard lock(Guard);
        // Only queued here, so it may be called before the connection is made; the worker sends
        // the queue once it is.
        Outgoing.push_back(std::move(bytes));
    }

    std::optional<std::string> Receive() override {
        const std::lock_guard lock(Guard);
        // The worker finds the key but may not touch the profile, so it is stored here, on the
        // main thread. A key that was known or vouched for is not replaced.
        if (Proven && !Known) Remember(*Proven);
        return TakeFirst(Incoming);
    }

    bool IsLost() override {
        const std::lock_guard lock(Guard);
        return Broken && Incoming.empty();
    }

    bool RefusedServerKey() override {
        const std::lock_guard lock(Guard);
        return Impostor;
    }

    bool ServerFull() override {
        const std::lock_guard lock(Guard);
        return Full;
    }

private:
    void Run(const std::string& host, int port, const std::stop_token& stop) {
        // An exception that left the thread would end the process; caught here, it becomes a lost
        // link.
        try {
            rooms::Endpoint socket = rooms::Endpoint::Connect(host, port, Known);
            bool open = true;
            while (open && !stop.stop_requested()) open = Exchange(socket);
            // Without a connection there is nobody to deliver the last messages to.
            if (open && Connected) SayFarewell(socket);
            const std::lock_guard lock(Guard);
            // Set before Broken, so both answers are final by the time IsLost gives true.
            Impostor = socket.RefusedKey();
            Full = socket.Refused();
        } catch (const std::exception& failure) {
            engine::LogWarning("{}", failure.what());
        }
        const std::lock_guard lock(Guard);
        Broken = true;
    }

    /// Trusts the key from now on. The relay has proven it: what came was sealed with it.
    void Remember(const rooms::PublicKey& key) {
        Known = key;
        engine::Preferences::Get().SetString(Entry, rooms::KeyText(key));
    }

    /// False once the connection has ended.
    bool Exchange(rooms::Endpoint& socket) {
        if (Connected) Flush(socket);
        std::optional<rooms::Endpoint::Event> event = socket.Poll(PollMs);
        // Silence is not an end: the link stays open, even while it is still connecting.
        if (!event) return true;
        Connected = event->Kind != EventKind::Disconnected;
        const std::lock_guard lock(Guard);
        if (event->Kind == EventKind::Received) {
            Incoming.push_back(std::move(event->Bytes));
            // The first message settles the key; later ones leave it alone.
            if (!Proven) Proven = socket.ServerKey();
        }
        return Connected;
    }

    void Flush(rooms::Endpoint& socket) {
        const std::lock_guard lock(Guard);
        for (const std::string& bytes : std::exchange(Outgoing, {})) socket.Send(RelayPeer, bytes);
    }

    void SayFarewell(rooms::Endpoint& socket) {
        Flush(socket);
        socket.Close(RelayPeer);
        const auto limit = std::chrono::steady_clock::now() + FarewellLimit;
        // Exchange does the work: it polls until the other side has ended the connection or the
        // time is up.
        while (Exchange(socket) && std::chrono::steady_clock::now() < limit) {
        }
    }

    const std::string Entry;
    std::optional<rooms::PublicKey> Known;  ///< Read by the worker only before the main thread may change it.
    bool Connected = false;                 ///< The worker's alone.
    std::mutex Guard;
    Queue Outgoing, Incoming;
    std::optional<rooms::PublicKey> Proven;
    bool Broken = false, Impostor = false, Full = false;
    // Declared last, so that the thread starts when the other members exist and is joined before
    // they are destroyed.
    std::jthread Worker;
};

}  // namespace

std::unique_ptr<RoomLink> DialRelay(std::string host, int port) {
    return std::make_unique<NetworkLink>(std::move(host), port);
}

std::unique_ptr<RoomLink> DialVouchedRelay(std::string host, int port, const rooms::PublicKey& key) {
    return std::make_unique<NetworkLink>(std::move(host), port, key);
}

class LocalRelay::Link : public RoomLink {
public:
    // Each link takes a new number, so what is meant for an earlier one cannot reach it.
    explicit Link(LocalRelay& relay) : Home(relay), Peer(++relay.LastPeer) {
        // Entered before the rooms hear of the peer, so that a message sent to it during that call
        // finds its link.
        Home.Links[Peer] = this;
        Home.Rooms.Connected(Peer, engine::Time::RealNow());
    }

    // Uses the relay, which must therefore outlive its links.
    ~Link() override {
        Home.Drop(Peer);
        Home.Rooms.Disconnected(Peer);
    }

    // Runs the relay on the caller's stack, so an answer may be waiting in Incoming when this
    // returns.
    void Send(std::string bytes) override { Home.Rooms.Received(Peer, bytes, engine::Time::RealNow()); }
    std::optional<std::string> Receive() override { return TakeFirst(Incoming); }
    bool IsLost() override { return Incoming.empty() && !Home.Links.contains(Peer); }

    Queue Incoming;

private:
    LocalRelay& Home;
    rooms::PeerId Peer;
};

std::unique_ptr<RoomLink> LocalRelay::Dial() {
    return std::make_unique<Link>(*this);
}

void LocalRelay::Send(rooms::PeerId peer, std::string bytes) {
    // The peer must still have a link here, since at throws for an unknown one.
    Links.at(peer)->Incoming.push_back(std::move(bytes));
}

}  // namespace platform
