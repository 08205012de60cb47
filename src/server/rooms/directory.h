#pragma once

#include <optional>
#include <string>

#include "server/rooms/messages.h"

namespace rooms {

/// Where the rooms of the world are. The relay holds its own rooms and asks this about every other, and about names
/// and open rooms that several servers share. Each call is made under the relay's lock, one at a time.
class Directory {
public:
    /// An open room on another server, whose free seat is now kept for the player who took it.
    struct Taken {
        std::string Room;
        Moved Where;
    };

    /// What became of a room made for searchers.
    struct Offering {
        bool Claimed = true;             ///< The name is this server's, and searchers elsewhere are offered the room.
        std::optional<Taken> Elsewhere;  ///< Instead, an open room elsewhere was taken, as `TakeOpen` takes one.
    };

    virtual ~Directory() = default;

    /// Keeps the name for a room that this server makes: false when a room elsewhere has it.
    virtual bool Claim(const std::string& name) = 0;
    /// Offers a room of this server to random joins that want just these properties.
    virtual void Offer(const std::string& name, const std::string& version, const Properties& lobby) = 0;
    /// Takes an offered room of this server for a player here: false when a player elsewhere has taken it first.
    virtual bool Withdraw(const std::string& name) = 0;
    /// Takes the room offered longest ago elsewhere for these properties, and keeps its free seat for this player.
    virtual std::optional<Taken> TakeOpen(const Hello& player, const Properties& wanted) = 0;
    /// Claims and offers a room that this server makes for searchers, unless a room offered elsewhere for just these
    /// properties is open: then that one is taken for its maker instead. It is one step, so that two searches which
    /// each found nothing a moment ago, on two servers, still meet in one room.
    virtual Offering ClaimUnlessOpen(const std::string& name, const Hello& maker, const Properties& lobby) = 0;
    /// Whether a server elsewhere has kept a seat in this server's room for the player. A seat is taken once.
    virtual bool TakeKeptSeat(const std::string& name, const Hello& player) = 0;
    /// Where a room that this server does not hold lives, when it lives anywhere.
    virtual std::optional<Moved> Locate(const std::string& name) = 0;
    /// A room of this server has closed.
    virtual void Closed(const std::string& name) = 0;
};

/// A server alone is the whole world: all that there is, the relay already holds.
class LocalDirectory final : public Directory {
public:
    bool Claim(const std::string&) override { return true; }
    void Offer(const std::string&, const std::string&, const Properties&) override {}
    bool Withdraw(const std::string&) override { return true; }
    std::optional<Taken> TakeOpen(const Hello&, const Properties&) override { return {}; }
    Offering ClaimUnlessOpen(const std::string&, const Hello&, const Properties&) override { return {}; }
    bool TakeKeptSeat(const std::string&, const Hello&) override { return false; }
    std::optional<Moved> Locate(const std::string&) override { return {}; }
    void Closed(const std::string&) override {}
};

}  // namespace rooms
