#include "server/rooms/endpoint.h"

#include <dlfcn.h>
#include <enet/enet.h>
#include <enet/time.h>
#include <fmt/format.h>
#include <poll.h>
#include <sodium.h>
#include <sys/socket.h>
#include <zlib.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <mutex>
#include <stdexcept>
#include <thread>
#include <unordered_map>
#include <utility>

namespace rooms {
namespace {

constexpr int ChannelCount = 1;  ///< One, so that all messages keep one order.
/// Connections that have taken too long to be set up are looked for this often, so that they go soon after their time.
constexpr enet_uint32 PruneEveryMs = 100;
/// A message is sent again after the round trip and four times its jitter. On a fast, even line that is a millisecond
/// or two, and one short stall of the relay would have every client repeat everything, just when it is behind.
constexpr enet_uint32 LeastJitterMs = 12;
static_assert(limits::AcknowledgeDelayMs * 2 <= LeastJitterMs * 4, "an acknowledgement would come after the resend");
constexpr int SocketBufferBytes = 4 << 20;
constexpr size_t WaitingMessages = 64;
constexpr std::chrono::microseconds GatherUnderFlood{2000};

ENetAddress Resolve(const std::string& host, int port) {
    [[maybe_unused]] static const int started = enet_initialize();
    ENetAddress address{.port = static_cast<enet_uint16>(port)};
    if (enet_address_set_host(&address, host.c_str()) != 0) throw std::runtime_error("cannot find the host " + host);
    return address;
}

void LimitConnecting(ENetPeer* peer) {
    enet_peer_timeout(peer, 0, limits::HandshakeMs, limits::HandshakeMs);
}

/// ENet's own sum takes a byte at a time, which costs the relay more than the cipher does.
enet_uint32 Checksum(const ENetBuffer* buffers, size_t count) {
    uLong sum = crc32(0, nullptr, 0);
    for (size_t index = 0; index < count; ++index) {
        sum = crc32_z(sum, static_cast<const Bytef*>(buffers[index].data), buffers[index].dataLength);
    }
    return static_cast<enet_uint32>(sum);
}

bool IsOpening(const ENetPeer& peer) {
    return peer.state == ENET_PEER_STATE_ACKNOWLEDGING_CONNECT;
}

/// Being set up, or set up and not yet told of: neither has a place of its own yet, but each will.
bool IsComing(const ENetPeer& peer) {
    return peer.state == ENET_PEER_STATE_ACKNOWLEDGING_CONNECT || peer.state == ENET_PEER_STATE_CONNECTION_PENDING ||
           peer.state == ENET_PEER_STATE_CONNECTION_SUCCEEDED;
}

template <class Number>
Number ReadAt(const ENetHost& host, size_t offset) {
    Number value;
    std::memcpy(&value, host.receivedData + offset, sizeof value);
    return value;
}

/// What a caller's connection request says of itself: the number by which it tells its requests apart, and the word
/// that the library lets it send along, which carries its proof of address.
struct ConnectRequest {
    enet_uint32 Id = 0;  ///< As the peer keeps it.
    enet_uint32 Proof = 0;
};

/// The request, when the datagram that has just come is one to connect: it comes from no peer yet, and its first
/// command is a connect.
std::optional<ConnectRequest> ConnectionRequest(const ENetHost& host) {
    if (host.receivedDataLength < sizeof(enet_uint16)) return {};
    const enet_uint16 word = ENET_NET_TO_HOST_16(ReadAt<enet_uint16>(host, 0));
    const enet_uint16 flags = word & ENET_PROTOCOL_HEADER_FLAG_MASK;
    if ((word & ~(ENET_PROTOCOL_HEADER_FLAG_MASK | ENET_PROTOCOL_HEADER_SESSION_MASK)) != ENET_PROTOCOL_MAXIMUM_PEER_ID ||
        (flags & ENET_PROTOCOL_HEADER_FLAG_COMPRESSED) != 0) {
        return {};
    }
    const size_t start = ((flags & ENET_PROTOCOL_HEADER_FLAG_SENT_TIME) != 0 ? sizeof(ENetProtocolHeader)
                                                                             : offsetof(ENetProtocolHeader, sentTime)) +
                         (host.checksum ? sizeof(enet_uint32) : 0);
    if (host.receivedDataLength < start + sizeof(ENetProtocolConnect)) return {};
    const auto command = ReadAt<enet_uint8>(host, start + offsetof(ENetProtocolCommandHeader, command));
    if ((command & ENET_PROTOCOL_COMMAND_MASK) != ENET_PROTOCOL_COMMAND_CONNECT) return {};
    // The library sends the number as it is in memory, and the word in network order.
    return ConnectRequest{ReadAt<enet_uint32>(host, start + offsetof(ENetProtocolConnect, connectID)),
                          ENET_NET_TO_HOST_32(ReadAt<enet_uint32>(host, start + offsetof(ENetProtocolConnect, data)))};
}

// ---- Proof of address
//
// A request to connect costs its sender one datagram, from any address he likes to write on it. So the relay first
// answers a request with a cookie, a keyed sum of the address and port that it came from and the time, and keeps
// nothing; only a request that brings that cookie back, which takes receiving at that address, is looked at further.
// The answer is smaller than the request, so that nobody can use the relay to send another more than he sends himself.

/// What the relay answers a connection request with, outside the library's own protocol.
struct Answer {
    enum Kinds : uint16_t { Cookie = 0x636b, Full = 0x6675 };
    /// No datagram of the library's begins so: it would be a compressed one for the peer that none can be.
    static constexpr uint16_t Mark = 0xffff;

    uint16_t Begins = Mark;
    uint16_t Kind = Cookie;
    enet_uint32 Request = 0;  ///< The request's number, as it came, so that the caller knows its own answer.
    enet_uint32 Value = 0;
} __attribute__((packed));

/// A cookie is good for a span of this many seconds and the one after it, which is far longer than a round trip.
constexpr int CookieSpanSeconds = 16;

class Cookies {
public:
    Cookies() {
        [[maybe_unused]] static const int started = sodium_init();
        crypto_shorthash_keygen(Key.data());
    }

    /// For callers at that address and port now, or in the span before.
    enet_uint32 For(const ENetAddress& caller, int spansAgo = 0) const {
        const auto now = std::chrono::steady_clock::now().time_since_epoch();
        const auto span = static_cast<uint32_t>(std::chrono::duration_cast<std::chrono::seconds>(now).count() /
                                                CookieSpanSeconds) - spansAgo;
        std::array<uint8_t, sizeof caller.host + sizeof caller.port + sizeof span> input{};
        std::memcpy(input.data(), &caller.host, sizeof caller.host);
        std::memcpy(input.data() + sizeof caller.host, &caller.port, sizeof caller.port);
        std::memcpy(input.data() + sizeof caller.host + sizeof caller.port, &span, sizeof span);
        std::array<uint8_t, crypto_shorthash_BYTES> sum{};
        crypto_shorthash(sum.data(), input.data(), input.size(), Key.data());
        enet_uint32 cookie;
        std::memcpy(&cookie, sum.data(), sizeof cookie);
        return cookie | 1;  // Never 0, which is what a caller without one sends.
    }

    bool Proves(const ENetAddress& caller, enet_uint32 proof) const {
        return proof != 0 && (proof == For(caller) || proof == For(caller, 1));
    }

private:
    std::array<uint8_t, crypto_shorthash_KEYBYTES> Key{};
};

void Tell(ENetHost& host, const ENetAddress& to, const Answer& answer) {
    ENetBuffer buffer{.data = const_cast<Answer*>(&answer), .dataLength = sizeof answer};
    enet_socket_send(host.socket, &to, &buffer, 1);
}

/// The answer, when what has just come is one.
std::optional<Answer> AnswerIn(const ENetHost& host) {
    if (host.receivedDataLength != sizeof(Answer)) return {};
    Answer answer;
    std::memcpy(&answer, host.receivedData, sizeof answer);
    if (answer.Begins != Answer::Mark || (answer.Kind != Answer::Cookie && answer.Kind != Answer::Full)) return {};
    return answer;
}

}  // namespace

struct Endpoint::Places {
    explicit Places(int most, int endpoints) : Most(most), Opening(endpoints) {}

    /// Counts a connection from when it is taken up, so that callers who come at once cannot all have the last place.
    int Used() const {
        int used = Taken;
        for (const std::atomic<int>& opening : Opening) used += opening;
        return used;
    }

    /// The last places are kept for addresses that hold less than their share.
    bool IsShort() const { return Used() >= Most - Most / ShortPart; }

    void Take(enet_uint32 address) {
        const std::lock_guard lock(Guard);
        ++ByAddress[address];
        Wanting.erase(address);
    }
    void Give(enet_uint32 address) {
        const std::lock_guard lock(Guard);
        if (const auto held = ByAddress.find(address); held != ByAddress.end() && --held->second <= 0)
            ByAddress.erase(held);
    }

    /// Whether a caller from that address may have a place while they are short. An address may hold its share of
    /// the places, rounded up so that those present can fill them all; but while another that holds less than its
    /// share has been turned away lately, no more than the share itself, so that the places that others give up go to
    /// it.
    bool MayTake(enet_uint32 address, enet_uint32 now) {
        const std::lock_guard lock(Guard);
        const double share = ShareOf(address, now);
        const bool othersWait = std::ranges::any_of(Wanting, [&](const auto& wait) { return wait.first != address; });
        return HeldBy(address) + 1 <= (othersWait ? std::floor(share) : std::ceil(share));
    }

    /// Remembers a caller that was turned away while one more place would have kept it within its share, for a while.
    void Refused(enet_uint32 address, enet_uint32 now) {
        const std::lock_guard lock(Guard);
        if (HeldBy(address) + 1 > ShareOf(address, now)) return;
        // However many are turned away, what each refusal costs stays bounded; past so many, more waiting would
        // change the share little.
        if (Wanting.size() < MostWanting || Wanting.contains(address)) Wanting[address] = now;
    }

    /// Of those peers, the ones whose addresses hold more than their share, as many as each holds beyond it; their
    /// places are given up at once.
    template <class AddressOf>
    std::vector<int> Beyond(const std::vector<int>& peers, AddressOf addressOf, enet_uint32 now) {
        std::vector<int> beyond;
        const std::lock_guard lock(Guard);
        for (const int peer : peers) {
            const enet_uint32 address = addressOf(peer);
            const auto held = ByAddress.find(address);
            if (held == ByAddress.end() || held->second <= ShareOf(address, now)) continue;
            beyond.push_back(peer);
            if (--held->second <= 0) ByAddress.erase(held);
            --Taken;
        }
        return beyond;
    }

    int Most;
    std::atomic<int> Taken = 0;             ///< Established.
    std::vector<std::atomic<int>> Opening;  ///< By endpoint, as it last counted them.

private:
    static constexpr int ShortPart = 10;
    /// A caller told that the server is full tries again in a little while.
    static constexpr enet_uint32 WantsForMs = 10000;
    static constexpr size_t MostWanting = 256;

    int HeldBy(enet_uint32 address) const {
        const auto held = ByAddress.find(address);
        return held == ByAddress.end() ? 0 : held->second;
    }

    /// The places divided by the addresses present: those that hold some, those turned away lately while under
    /// their share, and this one.
    double ShareOf(enet_uint32 address, enet_uint32 now) {
        std::erase_if(Wanting, [&](const auto& wait) { return ENET_TIME_DIFFERENCE(now, wait.second) > WantsForMs; });
        size_t present = ByAddress.size() + !ByAddress.contains(address);
        for (const auto& wait : Wanting) present += wait.first != address && !ByAddress.contains(wait.first);
        return static_cast<double>(Most) / static_cast<double>(present);
    }

    std::mutex Guard;
    std::unordered_map<enet_uint32, int> ByAddress;      ///< Established places, by the address that holds them.
    std::unordered_map<enet_uint32, enet_uint32> Wanting;  ///< When each was last turned away under its share.
};

/// Looks at each datagram before the library does, and takes those that are meant for it alone. It also keeps the
/// endpoint's own clock, which leaves out the time that the endpoint was late.
class Endpoint::Door {
public:
    virtual ~Door() = default;

    /// Told as each turn begins, with the wait that it asks for, and again once the socket has been served. A turn
    /// that began long after the last ended, or that took much longer than its wait, was late by the rest: the owner
    /// was held up, by a busy machine or by being stopped, and what a peer had done meanwhile could not be seen.
    void Turn(int waitMs) {
        const enet_uint32 now = enet_time_get();
        if (Ended != 0) Lose(ENET_TIME_DIFFERENCE(now, Ended), limits::UsualTurnMs);
        Began = now;
        Wait = static_cast<enet_uint32>(std::max(waitMs, 0));
        Served();
    }
    void Waited() {
        Ended = enet_time_get();
        Lose(ENET_TIME_DIFFERENCE(Ended, Began), Wait + limits::UsualTurnMs);
    }
    /// Milliseconds of the endpoint's own clock, which never goes back.
    enet_uint32 Now() const { return Last = std::max(Last, enet_time_get() - Late); }
    /// All the time that the endpoint has been late, in milliseconds.
    enet_uint32 Lateness() const { return Late; }

    /// True when the datagram that has just come is taken.
    virtual bool Takes(ENetHost& host) = 0;
    virtual void Prune() {}
    virtual void Served() {}
    /// Whether callers who have shown no address send so much that they are better read many at a time.
    virtual bool Flooded() const { return false; }
    /// Of a game's end: the relay has just refused its call, which is over.
    virtual bool TakeRefusal() { return false; }
    virtual bool Refused() const { return false; }

private:
    void Lose(enet_uint32 took, enet_uint32 due) {
        if (took > due) Late += took - due;
    }

    enet_uint32 Began = 0, Ended = 0, Wait = 0, Late = 0;
    mutable enet_uint32 Last = 0;
};

namespace {

/// Decides which connection requests a listening endpoint takes up, before the library gives one a place. Anyone can
/// send a request from any address for the price of a datagram, and each would hold a place until it timed out; so a
/// caller must first show that it receives at its address, and only then is it counted.
class Gate : public Endpoint::Door {
public:
    Gate(ENetHost& host, size_t mostEstablished, Endpoint::Places& places, int index)
        : Host(host), MostEstablished(mostEstablished), Shared(places), Index(index), Openings(host.peerCount) {}

    bool Takes(ENetHost& host) override {
        const std::optional<ConnectRequest> request = ConnectionRequest(host);
        if (!request) return false;
        const ENetAddress& caller = host.receivedAddress;
        if (!Proofs.Proves(caller, request->Proof)) {
            if (MayAnswer())
                Tell(host, caller, Answer{.Kind = Answer::Cookie, .Request = request->Id, .Value = Proofs.For(caller)});
            ++Unproven;
            return true;
        }
        if (Admit(caller, request->Id)) return false;
        Tell(host, caller, Answer{.Kind = Answer::Full, .Request = request->Id});
        return true;
    }

    bool Admit(const ENetAddress& caller, enet_uint32 request) {
        const enet_uint32 now = Now();
        size_t established = 0, opening = 0, fromCaller = 0;
        int coming = 0;
        ENetPeer* oldest = nullptr;
        for (ENetPeer* peer = Host.peers; peer < Host.peers + Host.peerCount; ++peer) {
            if (peer->state == ENET_PEER_STATE_DISCONNECTED) continue;
            coming += IsComing(*peer);
            if (peer->address.host == caller.host) {
                // A request sent again: the library knows it, and answers it again.
                if (peer->address.port == caller.port && peer->connectID == request) return true;
                ++fromCaller;
            }
            if (!IsOpening(*peer)) {
                ++established;
            } else if (++opening, !oldest || Age(*peer, now) > Age(*oldest, now)) {
                oldest = peer;
            }
        }
        Shared.Opening[Index] = coming;
        if (fromCaller >= limits::PerAddress || established >= MostEstablished || Shared.Used() >= Shared.Most ||
            IsBehind(now) || (Shared.IsShort() && !Shared.MayTake(caller.host, enet_time_get()))) {
            Shared.Refused(caller.host, enet_time_get());
            return false;
        }
        if (oldest && (opening >= limits::Opening || established + opening >= Host.peerCount)) {
            enet_peer_reset(oldest);
            --coming;
        }
        Shared.Opening[Index] = coming + 1;
        return true;
    }

    bool Flooded() const override { return Flood; }

    /// Told each time that the endpoint is served. A turn that took far longer than its owner's usual wait means
    /// that the endpoint is behind, and a newcomer would only make it later for the players who are already there.
    void Served() override {
        const enet_uint32 now = enet_time_get();
        if (LastServed != 0 && ENET_TIME_DIFFERENCE(now, LastServed) > LateTurnMs) BehindUntil = now + BehindMs;
        LastServed = now;
    }

    bool IsBehind(enet_uint32 now) const { return BehindUntil != 0 && ENET_TIME_LESS(now, BehindUntil); }

    /// Cookies cost a datagram each, and sending one costs more than reading a request. Under a flood of requests the
    /// relay answers only so many, as they come, and an honest caller, who asks again and again, soon has one: at
    /// 100,000 forged requests a second, one in eight of his is answered.
    bool MayAnswer() {
        const enet_uint32 now = enet_time_get();
        Answers = std::min(AnswerBurst, Answers + ENET_TIME_DIFFERENCE(now, LastAnswer) * AnswersPerSecond / 1000.0);
        LastAnswer = now;
        if (Answers < 1) return false;
        Answers -= 1;
        return true;
    }

    /// Gives up the connections that have been set up for too long, by the endpoint's own clock: a caller is not
    /// held to the time that the relay was late.
    void Prune() override {
        const enet_uint32 now = Now();
        if (now - LastPruned < PruneEveryMs) return;
        LastPruned = now;
        Flood = std::exchange(Unproven, 0) > FloodPerPrune;
        int coming = 0;
        for (ENetPeer* peer = Host.peers; peer < Host.peers + Host.peerCount; ++peer) {
            if (IsOpening(*peer) && Age(*peer, now) > static_cast<enet_uint32>(limits::HandshakeMs)) {
                enet_peer_reset(peer);
            } else {
                coming += IsComing(*peer);
            }
        }
        Shared.Opening[Index] = coming;
    }

private:
    struct Opening {
        enet_uint32 Request = 0;
        enet_uint32 Since = 0;
        bool Seen = false;
    };

    /// Milliseconds since the peer was first seen being set up.
    enet_uint32 Age(const ENetPeer& peer, enet_uint32 now) {
        Opening& opening = Openings[&peer - Host.peers];
        if (!opening.Seen || opening.Request != peer.connectID) opening = {peer.connectID, now, true};
        return now - opening.Since;
    }

    /// Honest callers send a few requests a second; a hundred times as many are a flood.
    static constexpr int FloodPerPrune = 100;
    /// Served every 20 ms at the least; a turn ten times as long is late, and newcomers wait a second after it.
    static constexpr enet_uint32 LateTurnMs = 200, BehindMs = 1000;
    static constexpr double AnswersPerSecond = 1500, AnswerBurst = 150;  ///< On each endpoint.

    ENetHost& Host;
    Cookies Proofs;
    int Unproven = 0;  ///< Requests without a cookie since the last pruning.
    enet_uint32 LastServed = 0, BehindUntil = 0;
    double Answers = AnswerBurst;
    enet_uint32 LastAnswer = 0;
    bool Flood = false;
    size_t MostEstablished;
    Endpoint::Places& Shared;
    int Index;  ///< Of this endpoint among those that share the places.
    std::vector<Opening> Openings;  ///< By peer.
    enet_uint32 LastPruned = 0;
};

/// A game's end of a call: it takes the relay's cookie and calls again with it, or hears that it is refused. Under a
/// flood the relay answers only some requests, so until a cookie has come this end asks again, often.
class Caller : public Endpoint::Door {
public:
    explicit Caller(ENetHost& host) : Host(host), FirstCall(enet_time_get()), LastCall(FirstCall) {
        Remember(host.peers[0].connectID);
    }

    bool Takes(ENetHost& host) override {
        const std::optional<Answer> answer = AnswerIn(host);
        if (!answer) return false;
        ENetPeer& relay = host.peers[0];
        if (relay.state != ENET_PEER_STATE_CONNECTING || (answer->Kind == Answer::Cookie && Proof != 0) ||
            host.receivedAddress.host != relay.address.host || host.receivedAddress.port != relay.address.port ||
            std::ranges::find(Calls, answer->Request) == Calls.end()) {
            return true;  // Not one of this call's, or late.
        }
        if (answer->Kind == Answer::Full) {
            enet_peer_reset(&relay);
            Refusal = Told = true;
        } else {
            Proof = answer->Value;
            CallAgain();
        }
        return true;
    }

    void Prune() override {
        const enet_uint32 now = enet_time_get();
        if (Proof != 0 || Host.peers[0].state != ENET_PEER_STATE_CONNECTING ||
            ENET_TIME_DIFFERENCE(now, LastCall) < AskAgainMs || ENET_TIME_DIFFERENCE(now, FirstCall) > AskForMs) {
            return;
        }
        CallAgain();
    }

    bool TakeRefusal() override { return std::exchange(Told, false); }
    bool Refused() const override { return Refusal; }

private:
    /// Asked so often, for so long, a caller gets through a relay that answers one request in eight with all but
    /// certainty. Each costs the caller a datagram.
    static constexpr enet_uint32 AskAgainMs = 50;
    static constexpr enet_uint32 AskForMs = 3000;

    void CallAgain() {
        ENetPeer& relay = Host.peers[0];
        const ENetAddress address = relay.address;
        enet_peer_reset(&relay);
        ENetPeer* again = enet_host_connect(&Host, &address, ChannelCount, Proof);
        if (!again) return;
        LimitConnecting(again);
        Remember(again->connectID);
        LastCall = enet_time_get();
    }

    /// The answer to a request may come after the next one has gone, over a slow line.
    void Remember(enet_uint32 request) { Calls[NextCall++ % Calls.size()] = request; }

    ENetHost& Host;
    enet_uint32 FirstCall, LastCall;
    std::array<enet_uint32, 32> Calls{};  ///< Of the latest requests, by their numbers.
    size_t NextCall = 0;
    enet_uint32 Proof = 0;  ///< The relay's cookie, once it has come.
    bool Refusal = false, Told = false;
};

/// What screens the datagrams of the endpoint that this thread is serving. The library's hook carries no context.
thread_local Endpoint::Door* Serving = nullptr;

/// Whether the datagram that has just come carries acknowledgements and nothing else.
bool OnlyAcknowledges(const ENetHost& host) {
    if (host.receivedDataLength < sizeof(enet_uint16)) return false;
    const enet_uint16 flags = ENET_NET_TO_HOST_16(ReadAt<enet_uint16>(host, 0)) & ENET_PROTOCOL_HEADER_FLAG_MASK;
    if ((flags & ENET_PROTOCOL_HEADER_FLAG_COMPRESSED) != 0) return false;
    size_t at = ((flags & ENET_PROTOCOL_HEADER_FLAG_SENT_TIME) != 0 ? sizeof(ENetProtocolHeader)
                                                                    : offsetof(ENetProtocolHeader, sentTime)) +
                (host.checksum ? sizeof(enet_uint32) : 0);
    if (at >= host.receivedDataLength) return false;
    for (; at < host.receivedDataLength; at += sizeof(ENetProtocolAcknowledge)) {
        if (host.receivedDataLength - at < sizeof(ENetProtocolAcknowledge)) return false;
        const auto command = ReadAt<enet_uint8>(host, at + offsetof(ENetProtocolCommandHeader, command));
        if ((command & ENET_PROTOCOL_COMMAND_MASK) != ENET_PROTOCOL_COMMAND_ACKNOWLEDGE) return false;
    }
    return true;
}

void SharePort(ENetSocket socket) {
    const int on = 1;
    setsockopt(socket, SOL_SOCKET, SO_REUSEPORT, &on, sizeof on);
}

/// The endpoint whose socket this thread is reading.
thread_local Endpoint* Reading = nullptr;

}  // namespace

int Endpoint::Intercept(ENetHost* host, ENetEvent*) {
    if (Reading) Reading->AloneCame += OnlyAcknowledges(*host);
    return Serving && Serving->Takes(*host) ? 1 : 0;  // 1 swallows the datagram.
}

void Endpoint::Acknowledging(ENetPeer* peer, const ENetProtocol& command) {
    // What acknowledges a farewell must go at once: the library ends the connection only once it has sent it.
    if (!Reading || peer->host != Reading->Host.get() ||
        (command.header.command & ENET_PROTOCOL_COMMAND_MASK) == ENET_PROTOCOL_COMMAND_DISCONNECT) {
        return;
    }
    Reading->Stash(static_cast<int>(peer - peer->host->peers));
}

/// Lets the library's hook, outside, reach the endpoint.
struct AcknowledgementHook {
    static void Queued(ENetPeer* peer, const ENetProtocol& command) { Endpoint::Acknowledging(peer, command); }
};

}  // namespace rooms

// The library acknowledges what it has read as soon as the socket is empty, in the same call that reads it, before it
// hands over a single message; so no answer to it could go along. Its own calls go through this process's table of
// names, and this takes the place of the call with which it queues each acknowledgement: it queues it as before, and
// the endpoint that is being served keeps it back at once, to go with the next message to that peer or after a while.
extern "C" ENetAcknowledgement* enet_peer_queue_acknowledgement(ENetPeer* peer, const ENetProtocol* command,
                                                               enet_uint16 sentTime) {
    using Queue = ENetAcknowledgement* (*)(ENetPeer*, const ENetProtocol*, enet_uint16);
    static const auto library = reinterpret_cast<Queue>(dlsym(RTLD_NEXT, "enet_peer_queue_acknowledgement"));
    if (!library) std::abort();
    ENetAcknowledgement* queued = library(peer, command, sentTime);
    if (queued) rooms::AcknowledgementHook::Queued(peer, *command);
    return queued;
}

namespace rooms {

/// Acknowledgements kept back, by peer, with the connection that they are for and since when.
struct Endpoint::Stashes {
    explicit Stashes(size_t peers) : Lists(new ENetList[peers]), Connections(peers), Since(peers), Listed(peers) {
        for (size_t peer = 0; peer < peers; ++peer) enet_list_clear(&Lists[peer]);
    }
    ~Stashes() {
        for (size_t peer = 0; peer < Connections.size(); ++peer) Free(peer);
    }
    Stashes(const Stashes&) = delete;
    Stashes& operator=(const Stashes&) = delete;

    void Free(size_t peer) {
        while (!enet_list_empty(&Lists[peer])) enet_free(enet_list_remove(enet_list_begin(&Lists[peer])));
    }

    /// Moves all of one list's entries to the end of the other.
    static void Move(ENetList& from, ENetList& to) {
        if (!enet_list_empty(&from)) enet_list_move(enet_list_end(&to), enet_list_front(&from), enet_list_back(&from));
    }

    std::unique_ptr<ENetList[]> Lists;  ///< Each list's first and last entries point at it: it never moves.
    std::vector<enet_uint32> Connections;
    std::vector<enet_uint32> Since;
    std::vector<int> Used;  ///< The peers that may have something kept back.
    std::vector<bool> Listed;  ///< In Used.
    enet_uint32 LastLooked = 0;
};

/// Ends the first connection that has been silent too long, which a freeze or a crash at the other end leaves behind.
/// A peer that is back from a freeze hears that it was dropped, and so knows it at once too. Only what has been read
/// counts: while datagrams still wait in the socket, as they do when this end is late itself, nobody is judged.
std::optional<Endpoint::Event> Endpoint::EndSilence() {
    const enet_uint32 now = enet_time_get();
    if (ENET_TIME_DIFFERENCE(now, LastSilenceCheck) < static_cast<enet_uint32>(limits::SilenceCheckMs)) return {};
    pollfd socket{.fd = Host->socket, .events = POLLIN};
    if (poll(&socket, 1, 0) > 0) return {};
    LastSilenceCheck = now;
    for (size_t index = 0; index < Host->peerCount; ++index) {
        const ENetPeer& peer = Host->peers[index];
        // The library starts its count again every few seconds.
        Resent += peer.packetsLost >= LostThen[index] ? peer.packetsLost - LostThen[index] : peer.packetsLost;
        LostThen[index] = peer.packetsLost;
        if (peer.state != ENET_PEER_STATE_CONNECTED) continue;
        const enet_uint32 heard =
            ENET_TIME_LESS(peer.lastReceiveTime, ConnectedAt[index]) ? ConnectedAt[index] : peer.lastReceiveTime;
        // What this end was late by since the peer was last heard is not the peer's silence.
        if (heard != HeardAt[index]) HeardAt[index] = heard, LateThen[index] = Admission->Lateness();
        const enet_uint32 late = Admission->Lateness() - LateThen[index], waited = ENET_TIME_DIFFERENCE(now, heard);
        const enet_uint32 silence = waited > late ? waited - late : 0;
        const bool away = Shared && silence >= static_cast<enet_uint32>(limits::AwayMs);
        if (silence < static_cast<enet_uint32>(limits::SilenceMs) && away == Away[index]) continue;
        LastSilenceCheck = 0;  // Others may be due as well.
        if (silence >= static_cast<enet_uint32>(limits::SilenceMs)) return Cut(static_cast<int>(index));
        Away[index] = away;
        return Event{away ? Event::Kinds::Away : Event::Kinds::Back, static_cast<int>(index)};
    }
    return {};
}

Endpoint::Endpoint(ENetHost* host, std::shared_ptr<Places> places, int index, std::shared_ptr<const ServerKeys> keys,
                   std::optional<PublicKey> known)
    : Host(host, enet_host_destroy),
      Shared(std::move(places)),
      Index(index),
      Holds(host->peerCount),
      HolderOf(host->peerCount),
      Keys(std::move(keys)),
      Known(known),
      Channels(host->peerCount),
      ConnectedAt(host->peerCount),
      HeardAt(host->peerCount),
      LateThen(host->peerCount),
      Away(host->peerCount),
      Held(std::make_unique<Stashes>(host->peerCount)),
      LostThen(host->peerCount) {
    enet_socket_set_option(host->socket, ENET_SOCKOPT_RCVBUF, SocketBufferBytes);
    // A datagram damaged on the way is dropped unread and comes again, rather than breaking the cipher above.
    host->checksum = Checksum;
    host->intercept = Intercept;
    if (Shared) Admission = std::make_unique<Gate>(*host, host->peerCount - limits::Opening, *Shared, index);
}

Endpoint::Endpoint(Endpoint&&) noexcept = default;
Endpoint& Endpoint::operator=(Endpoint&&) noexcept = default;
Endpoint::~Endpoint() = default;

void Endpoint::Stash(int index) {
    ENetPeer& peer = Host->peers[index];
    if (enet_list_empty(&peer.acknowledgements)) return;
    ENetList& stash = Held->Lists[index];
    if (enet_list_empty(&stash)) {
        if (!Held->Listed[index]) Held->Used.push_back(index);
        Held->Listed[index] = true;
        Held->Connections[index] = peer.connectID;
        Held->Since[index] = enet_time_get();
    } else if (Held->Connections[index] != peer.connectID) {
        Held->Free(index);
        Held->Connections[index] = peer.connectID;
    }
    Stashes::Move(peer.acknowledgements, stash);
}

void Endpoint::Unstash(int index) {
    ENetPeer& peer = Host->peers[index];
    const bool same = peer.state != ENET_PEER_STATE_DISCONNECTED && peer.state != ENET_PEER_STATE_ZOMBIE &&
                      peer.connectID == Held->Connections[index];
    // What was for a connection that has ended since must not reach the next one in its place.
    same ? Stashes::Move(Held->Lists[index], peer.acknowledgements) : Held->Free(index);
}

void Endpoint::UnstashOld() {
    const enet_uint32 now = enet_time_get();
    if (Held->Used.empty() || now == Held->LastLooked) return;
    Held->LastLooked = now;
    std::erase_if(Held->Used, [&](int index) {
        if (!enet_list_empty(&Held->Lists[index])) {
            if (ENET_TIME_DIFFERENCE(now, Held->Since[index]) < static_cast<enet_uint32>(limits::AcknowledgeDelayMs))
                return false;
            Unstash(index);
        }
        Held->Listed[index] = false;
        return true;
    });
}

std::optional<Endpoint::Event> Endpoint::Translate(const ENetEvent& event) {
    using Kinds = Event::Kinds;
    const int peer = static_cast<int>(event.peer - Host->peers);
    std::optional<Channel>& channel = Channels[peer];
    if (event.type != ENET_EVENT_TYPE_RECEIVE) Away[peer] = false;
    if (event.type == ENET_EVENT_TYPE_DISCONNECT) {
        Release(peer);
        if (Keys) channel.reset();  // The next client to get this place begins afresh; a game's end keeps its verdict.
        return Event{Kinds::Disconnected, peer};
    }
    if (event.type == ENET_EVENT_TYPE_CONNECT) {
        enet_peer_timeout(event.peer, 0, limits::AcknowledgeMs, limits::AcknowledgeMs);
        enet_peer_ping_interval(event.peer, limits::PingMs);
        // The library narrows what it lets be on the way unacknowledged each time a round trip takes much longer
        // than the shortest of late, and widens it only when one is as short again. Acknowledgements wait for a
        // message to go with, and a relay's turns are late now and then, so under load its window closed down to a
        // single datagram for good, and every message beyond it waited for an acknowledgement, up to the 20 ms
        // that one is kept back. These are messages of a few hundred bytes a frame, not a stream to pace.
        event.peer->packetThrottleDeceleration = 0;
        ConnectedAt[peer] = enet_time_get();
        if (Shared && !Holds[peer]) {
            Holds[peer] = true;
            HolderOf[peer] = event.peer->address.host;
            ++Shared->Taken;
            Shared->Take(HolderOf[peer]);
            // No longer being set up: the gate counts it again when it next looks.
            if (std::atomic<int>& opening = Shared->Opening[Index]; opening > 0) --opening;
        }
        if (Keys) channel.emplace(*Keys);
        if (!channel) channel.emplace(Known);
        std::vector<std::string> greeting;
        if (auto opening = channel->Greeting()) greeting.push_back(std::move(*opening));
        Put(peer, greeting);
        char address[64] = {};
        enet_address_get_host_ip(&event.peer->address, address, sizeof address);
        return Event{Kinds::Connected, peer, address};
    }

    const std::string_view bytes{reinterpret_cast<char*>(event.packet->data), event.packet->dataLength};
    std::vector<std::string> replies;
    std::optional<std::string> message = channel ? channel->Take(bytes, replies) : std::nullopt;
    enet_packet_destroy(event.packet);
    if (!channel || channel->IsBroken()) return Cut(peer);
    Put(peer, replies);
    if (!message) return {};
    return Event{Kinds::Received, peer, std::move(*message)};
}

Endpoint::Event Endpoint::Cut(int peer) {
    enet_peer_disconnect_now(&Host->peers[peer], 0);
    Release(peer);
    Away[peer] = false;
    if (Keys) Channels[peer].reset();
    return {Event::Kinds::Disconnected, peer};
}

void Endpoint::Put(int peer, const std::vector<std::string>& packets) {
    for (const std::string& bytes : packets) {
        Put(peer, enet_packet_create(bytes.data(), bytes.size(), ENET_PACKET_FLAG_RELIABLE));
    }
}

void Endpoint::Put(int peer, ENetPacket* packet) {
    if (!enet_list_empty(&Held->Lists[peer])) Unstash(peer);  // It leaves with this message.
    enet_uint32& jitter = Host->peers[peer].roundTripTimeVariance;
    jitter = std::max(jitter, LeastJitterMs);

    // The limit on size is meant for what comes in, but the library applies it both ways.
    const size_t limit = std::exchange(Host->maximumPacketSize, ENET_HOST_DEFAULT_MAXIMUM_PACKET_SIZE);
    if (enet_peer_send(&Host->peers[peer], 0, packet) != 0) enet_packet_destroy(packet);
    Host->maximumPacketSize = limit;
}

std::vector<Endpoint> Endpoint::Listen(const std::string& host, int port, int count, int places,
                                       size_t largestMessage, std::shared_ptr<const ServerKeys> keys) {
    if (!keys) throw std::invalid_argument("a relay needs its keys");
    ENetAddress address = Resolve(host, port);
    const auto shared = std::make_shared<Places>(places, count);
    const int each = std::min(places, (places * 2 + count - 1) / count);
    std::vector<Endpoint> endpoints;
    for (int index = 0; index < count; ++index) {
        ENetHost* socket = enet_host_create(nullptr, each + limits::Opening, ChannelCount, 0, 0);
        if (!socket) throw std::runtime_error("cannot open a UDP socket");
        endpoints.push_back(Endpoint(socket, shared, index, keys, {}));
        socket->maximumPacketSize = largestMessage + Channel::Overhead;
        socket->maximumWaitingData = largestMessage * WaitingMessages;

        // The first shares only once it is bound, so that a port in another server's use is still refused.
        if (index > 0) SharePort(socket->socket);
        if (enet_socket_bind(socket->socket, &address) != 0 || enet_socket_get_address(socket->socket, &address) != 0) {
            throw std::runtime_error(fmt::format("cannot listen on UDP port {} of {}", port, host));
        }
        if (index == 0) SharePort(socket->socket);
        socket->address = address;
    }
    return endpoints;
}

Endpoint Endpoint::Connect(const std::string& host, int port, std::optional<PublicKey> known, const std::string& from) {
    const ENetAddress address = Resolve(host, port);
    const ENetAddress local = from.empty() ? ENetAddress{} : Resolve(from, 0);
    ENetHost* socket = enet_host_create(from.empty() ? nullptr : &local, 1, ChannelCount, 0, 0);
    if (!socket) throw std::runtime_error("cannot open a UDP socket");
    Endpoint endpoint(socket, nullptr, 0, nullptr, known);
    ENetPeer* relay = enet_host_connect(socket, &address, ChannelCount, 0);
    if (!relay) throw std::runtime_error("cannot open a connection");
    LimitConnecting(relay);
    endpoint.Admission = std::make_unique<Caller>(*socket);
    endpoint.Channels[relay - socket->peers].emplace(known);  // Holds what is sent before the connection is up.
    return endpoint;
}

std::optional<Endpoint::Event> Endpoint::Poll(int milliseconds) {
    Admission->Turn(milliseconds);
    Admission->Prune();
    if (milliseconds > 0 && Admission->Flooded()) {
        // Woken for every datagram, a thread would spend more on waking than on answering. A player's message waits
        // for this at most.
        std::this_thread::sleep_for(GatherUnderFlood);
        milliseconds = 0;
    }
    UnstashOld();
    ENetEvent event;
    Serving = Admission.get();
    Reading = this;
    const int happened = enet_host_service(Host.get(), &event, milliseconds);
    Admission->Waited();
    Serving = nullptr;
    Reading = nullptr;
    if (Admission->TakeRefusal()) return Event{Event::Kinds::Disconnected, 0};
    if (happened <= 0) return EndSilence();
    if (std::optional<Event> translated = Translate(event)) return translated;
    return TakePending();
}

std::optional<Endpoint::Event> Endpoint::TakePending() {
    ENetEvent event;
    while (enet_host_check_events(Host.get(), &event) > 0) {
        if (std::optional<Event> translated = Translate(event)) return translated;
    }
    // An owner that reads once a turn, and always finds something, must still hear of the silent.
    return EndSilence();
}

void Endpoint::Flush() {
    UnstashOld();
    enet_host_flush(Host.get());
}

void Endpoint::Send(int peer, std::string_view bytes) {
    std::optional<Channel>& channel = Channels[peer];
    if (!channel) return;  // Not connected: there is nobody to read it.
    if (channel->IsOpen()) {
        // Sealed where the library will send it from, since the relay does this for every message it passes on.
        ENetPacket* packet = enet_packet_create(nullptr, bytes.size() + Channel::Overhead, ENET_PACKET_FLAG_RELIABLE);
        channel->SealInto(bytes, packet->data);
        return Put(peer, packet);
    }
    std::vector<std::string> held;
    channel->Seal(bytes, held);
    // Ended in order, so that the owner hears of it as of any other end.
    if (channel->IsBroken()) return enet_peer_disconnect(&Host->peers[peer], 0);
    Put(peer, held);
}

void Endpoint::Drop(int peer) {
    enet_peer_disconnect_now(&Host->peers[peer], 0);
    Release(peer);
    Away[peer] = false;
}

void Endpoint::Release(int peer) {
    if (Shared && Holds[peer]) {
        Holds[peer] = false;
        --Shared->Taken;
        Shared->Give(HolderOf[peer]);
    }
}

bool Endpoint::IsFull() const {
    return Shared && Shared->Used() >= Shared->Most;
}

bool Endpoint::IsShort() const {
    return Shared && Shared->IsShort();
}

std::vector<int> Endpoint::GiveUpBeyondShare(const std::vector<int>& peers) {
    if (!IsShort()) return {};
    std::vector<int> holding;
    std::ranges::copy_if(peers, std::back_inserter(holding), [&](int peer) { return Holds[peer]; });
    std::vector<int> beyond =
        Shared->Beyond(holding, [&](int peer) { return HolderOf[peer]; }, enet_time_get());
    for (const int peer : beyond) {
        Holds[peer] = false;  // Already counted as given up.
        Drop(peer);
    }
    return beyond;
}

void Endpoint::Close(int peer) {
    enet_peer_disconnect_later(&Host->peers[peer], 0);
}

std::optional<PublicKey> Endpoint::ServerKey() const {
    return Channels.front() ? Channels.front()->ServerKey() : std::nullopt;
}

bool Endpoint::Refused() const {
    return Admission->Refused();
}

bool Endpoint::RefusedKey() const {
    return Channels.front() && Channels.front()->RefusedKey();
}

int Endpoint::Port() const {
    return Host->address.port;
}

int Endpoint::PeerCount() const {
    return static_cast<int>(Host->peerCount);
}

uint32_t Endpoint::Now() const {
    return Admission->Now();
}

uint32_t Endpoint::DatagramsSent() const {
    return Host->totalSentPackets;
}

uint32_t Endpoint::DatagramsReceived() const {
    return Host->totalReceivedPackets;
}

int Endpoint::Descriptor() const {
    return Host->socket;
}

}  // namespace rooms
