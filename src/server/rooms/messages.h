#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <variant>

#include "engine/core/reflect.h"
#include "server/rooms/value.h"

// What a client and the relay say to each other. Every message travels in one reliable order.
namespace rooms {

inline constexpr int SeatCount = 2;
inline constexpr size_t LongestText = 256;
inline constexpr size_t LargestRequest = 16 * 1024;

struct Member {
    int Seat = 0;
    std::string UserId;
    std::string Nickname;
    Properties Profile;
    FIELDS(Seat, UserId, Nickname, Profile)
};

// Sent by a client

struct Hello {
    std::string Version;  ///< Only equal versions meet.
    std::string UserId;
    std::string Nickname;
    std::string Secret;  ///< Proves the right to a kept seat; the user id is public.
    std::string PostKey;  ///< The public key that signs the player's leaderboard posts; empty for none.
    FIELDS(Version, UserId, Nickname, Secret, PostKey)
};

struct CreateRoom {
    std::string Name;  ///< Empty to have one chosen.
    bool Visible = true;
    Properties Initial;
    FIELDS(Name, Visible, Initial)
};

struct JoinRandom {
    Properties Wanted;
    FIELDS(Wanted)
};

struct JoinByName {
    std::string Name;
    FIELDS(Name)
};

struct LeaveRoom {};

struct SetVisible {
    bool Visible = true;
    FIELDS(Visible)
};

struct SetRoomProperties {
    Properties Changes;
    bool Once = false;          ///< Writes only keys that are absent, and nothing changes them afterwards.
    std::string UnlessPresent;  ///< The whole write is dropped while this user is in the room.
    FIELDS(Changes, Once, UnlessPresent)
};

// Sent by a client and passed on by the relay, which fills in the sender's seat

struct SetProfile {
    int Seat = 0;
    Properties Changes;
    FIELDS(Seat, Changes)
};

struct RemoteCall {
    int Seat = 0;
    int Object = 0;
    std::string Name;
    Values Arguments;
    FIELDS(Seat, Object, Name, Arguments)
};

struct CreateObject {
    int Seat = 0;
    int Object = 0;  ///< Chosen by the owner: rising, and leaving its seat as the remainder of SeatCount.
    std::string Path;
    Values Data;
    FIELDS(Seat, Object, Path, Data)
};

struct DestroyObject {
    int Object = 0;
    FIELDS(Object)
};

struct LoadScene {
    std::string Scene;
    FIELDS(Scene)
};

// Sent by the relay

struct Welcome {
    std::string Server;  ///< Differs after each start of the relay, whose rooms do not outlive it.
    FIELDS(Server)
};

/// The room's scene and objects follow it, as LoadScene and CreateObject.
struct Joined {
    bool Created = false;
    std::string Name;
    int Seat = 0;
    int MasterSeat = 0;
    int LastObject = 0;  ///< The highest number that this seat has given an object.
    Properties Room;
    std::vector<Member> Members;
    FIELDS(Created, Name, Seat, MasterSeat, LastObject, Room, Members)
};

enum class Refusal : int { NoRandomRoom, CannotJoin, CannotCreate };

struct Refused {
    Refusal Reason{};
    FIELDS(Reason)
};

struct MemberEntered {
    Member Newcomer;
    FIELDS(Newcomer)
};

/// Whoever remains is the master.
struct MemberLeft {
    int Seat = 0;
    FIELDS(Seat)
};

/// The relay has not heard from that seat's player for a while, or hears him again. He is still in the room.
struct MemberAway {
    int Seat = 0;
    bool Away = false;
    FIELDS(Seat, Away)
};

struct RoomChanged {
    Properties Changes;
    FIELDS(Changes)
};

/// Answers LeaveRoom: nothing more of that room follows.
struct Left {};

/// Answers a join whose room lives on another server of the same world: the client says hello there and joins the
/// room by its name. The key is that server's lasting key, which this one vouches for.
struct Moved {
    std::string Host;
    int Port = 0;
    std::string Key;
    std::string Room;
    FIELDS(Host, Port, Key, Room)
};

using Request = std::variant<Hello, CreateRoom, JoinRandom, JoinByName, LeaveRoom, SetVisible, SetRoomProperties,
                             SetProfile, RemoteCall, CreateObject, DestroyObject, LoadScene>;
using Notice = std::variant<Welcome, Joined, Refused, Left, MemberEntered, MemberLeft, RoomChanged, SetProfile,
                            RemoteCall, CreateObject, DestroyObject, LoadScene, MemberAway, Moved>;

std::string EncodeRequest(const Request& request);
std::string EncodeNotice(const Notice& notice);

/// Nothing for bytes that are cut short or left over, an overlong text, or a number that is not finite.
std::optional<Request> DecodeRequest(std::string_view bytes);
std::optional<Notice> DecodeNotice(std::string_view bytes);

/// What the relay needs to know of a call in order to pass it on. A call is most of what a match sends, and the notice
/// of it is the request's own bytes with the sender's seat written in, so that it need not be taken apart and put
/// together again.
struct CallHeading {
    int Object = 0;
    size_t NameSize = 0;
    size_t ArgumentCount = 0;
};
/// The heading of the call that those bytes are, when `DecodeRequest` would read them as one and `EncodeNotice` would
/// give them back as they are; nothing otherwise, as for a truth written other than as 0 or 1.
std::optional<CallHeading> ReadCall(std::string_view bytes);
/// Turns the bytes of a call that `ReadCall` has read into those of its notice, from that seat.
void MakeCallNotice(std::string& bytes, int seat);

}  // namespace rooms
