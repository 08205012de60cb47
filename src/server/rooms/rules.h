#pragma once

#include <set>
#include <string>
#include <string_view>

#include "server/rooms/value.h"

// What each key of a room may hold, who may write it and when. A match's keys are listed once, in rules.cpp; the
// relay refuses every key that is not there.
namespace rooms {

/// How long a player who has left may still come back, in seconds, and how often he may leave in one match. Past
/// either, the player who stayed may name himself the winner.
inline constexpr double RejoinWait = 10;
inline constexpr int MostDepartures = 3;
/// How long a player who is in the room may take to come into its running match, in seconds. A game that hangs
/// never does, and loses like one who has left.
inline constexpr double LongestLoad = 20;

/// The longest key and the longest text in a profile.
inline constexpr size_t LongestKey = 128;
inline constexpr size_t LongestProfileText = 64;

/// What stored state may cost, in bytes as counted by Footprint. The longest matches write some 20,000 keys, about
/// 1.8 MB by that count for both seats together.
inline constexpr size_t SeatBudget = 2'000'000;
inline constexpr size_t RoomBudget = 3'000'000;

/// Where a room stands when one of its players writes a key.
struct Standing {
    const std::string& Writer;    ///< His user id.
    const std::string* Opponent;  ///< The user id in the other seat; null while it is free.
    bool OpponentPresent = false;
    double OpponentAway = 0;  ///< Seconds since he left; 0 while he is here.
    int OpponentDepartures = 0;
    double OpponentOutside = 0;  ///< Seconds for which he has been in the room but not in its match.
    bool Running = false;        ///< The match's scene is loaded.
    bool Master = false;
    const Properties& Room;
    const std::set<int>& Zombies;  ///< The ids of the zombies made in the room.
};

enum class Judgement {
    Take,
    Skip,    ///< Not now: honest timing may bring this, so the write is dropped and the writer stays.
    Refuse,  ///< No honest client writes this; the writer is dropped.
};

/// Also tells, in `final`, whether the key is one that nothing changes once it is written.
Judgement JudgeRoomWrite(const Standing& standing, const std::string& key, const Value& value, bool& final);
/// Whether the key is the one by which that player says that he is in the match.
bool IsInMatchKey(const std::string& key, const std::string& userId);
/// The room's own keys, given when it is made and matched by random joins.
bool IsLobbyEntry(const std::string& key, const Value& value);
bool IsProfileEntry(const std::string& key, const Value& value);

/// The side of a player, 0 for A: the creator writes himself under "Area_A".
int SideOf(const std::string& userId, const Properties& room);
/// A match may begin once "Area_A" names one of the players in the room.
bool CanStart(const Properties& room, const std::string& first, const std::string& second);

/// The id in a creation's data when it makes a zombie: what the zombie's keys begin with.
std::optional<int> ZombieIdOf(std::string_view path, const Values& data);

/// The keys that hold a zombie's state, each with a value of its kind: what its maker writes as it goes.
Properties ZombieState(int id);

/// What a stored entry costs, with room for the bookkeeping around it.
size_t Footprint(const std::string& key, const Value& value);
size_t Footprint(std::string_view path, const Values& data);

}  // namespace rooms
