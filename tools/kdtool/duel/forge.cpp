#include "battle/director/director.h"
#include "battle/player/player.h"
#include "data/tables/zombie.h"
#include "kdtool/battle/battle.h"
#include "kdtool/script.h"
#include "net/net_view.h"
#include "platform/room/client.h"
#include "platform/room/link.h"

namespace kdtool {
namespace {

using platform::RoomClient;

/// Above those of any honest match.
constexpr int ForgedZombieIds = 50'000'000;

/// Stands in for a lying opponent: through his game's own connection it sends what no honest game sends, and it
/// notes what it needs for that from what the relay says.
class LyingLink : public platform::RoomLink {
public:
    explicit LyingLink(std::unique_ptr<RoomLink> real) : Real(std::move(real)) { Current = this; }
    ~LyingLink() override {
        if (Current == this) Current = nullptr;
    }

    void Send(std::string bytes) override { Real->Send(std::move(bytes)); }
    std::optional<std::string> Receive() override {
        std::optional<std::string> bytes = Real->Receive();
        if (bytes) Note(*bytes);
        return bytes;
    }
    bool IsLost() override { return Real->IsLost(); }

    void Forge(const rooms::Request& request) { Real->Send(rooms::EncodeRequest(request)); }

    static inline LyingLink* Current = nullptr;
    std::optional<int> OpponentPlayer;  ///< The number of the other player's object.

private:
    void Note(const std::string& bytes) {
        const std::optional<rooms::Notice> notice = rooms::DecodeNotice(bytes);
        if (!notice) return;
        if (const auto* joined = std::get_if<rooms::Joined>(&*notice)) OwnSeat = joined->Seat;
        const auto* creation = std::get_if<rooms::CreateObject>(&*notice);
        if (creation && creation->Seat != OwnSeat && creation->Path.ends_with("/PLAYER")) {
            OpponentPlayer = creation->Object;
        }
    }

    std::unique_ptr<RoomLink> Real;
    int OwnSeat = -1;
};

LyingLink& Liar() {
    if (!LyingLink::Current) Fail("`lie` comes before the connection that lies");
    return *LyingLink::Current;
}

std::string OpponentId() {
    const rooms::Member* other = RoomClient::Get().OtherPlayer();
    if (!other) Fail("there is nobody to lie to");
    return other->UserId;
}

void Lie(Session&, const Words&) {
    static bool installed = false;
    if (std::exchange(installed, true)) return;
    auto& dial = RoomClient::Get().Dial;
    dial = [real = dial] { return std::make_unique<LyingLink>(real()); };
}

void Forge(Session&, const Words& words) {
    LyingLink& liar = Liar();
    const std::string& lie = words[0];
    if (lie == "claim") {
        // He names himself the winner, says that the match is over, and tells the other game to end it.
        liar.Forge(rooms::SetRoomProperties{.Changes = {{"Game_Win_ID", RoomClient::Get().UserId}}, .Once = true});
        liar.Forge(rooms::SetRoomProperties{.Changes = {{"PVP_End_Check", true}}});
        liar.Forge(rooms::RemoteCall{.Object = 0, .Name = "PVP_Game_End_Init"});
    } else if (lie == "others_keys") {
        const std::string other = OpponentId();
        liar.Forge(rooms::SetRoomProperties{.Changes = {{other + "_InGame_Check", false},
                                                        {other + "First_Join_Check", true},
                                                        {"PvpMapIDX", 2},
                                                        {"AREA_APlayer_HP_Now", 0}}});
    } else if (lie == "erase_player") {
        if (!liar.OpponentPlayer) Fail("the other player has not come yet");
        liar.Forge(rooms::DestroyObject{*liar.OpponentPlayer});
    } else if (lie == "zombies") {
        // Zombies of his own side that his game never runs, each of the arena's first kind, under ids of their own.
        const int count = words.Or(1, 1);
        const PVP_SCENARIO_DATA& step = Director().PVP_Scenario_Data.at(0);
        const cZombie_Attribute& row = ZombieTable().Zombie_Attribute.Get(step.ZombieIDX);
        const int side = engine::ToInt(Director().Player_Area_Type);
        for (int made = 0; made < count; ++made) {
            RoomClient::Get().CreateObject("4_Zombie_Prefab/Zombie_" + row.PrefabName,
                                           {ForgedZombieIds + made, side, step.ZombieIDX, step.Pvp_Scenario_Order});
        }
    } else if (lie == "explosions") {
        // As many as the relay lets through at once, where the other player can see them.
        const PLAYER_Script& own = *Director().Player_Script;
        for (int made = 0; made < words.Or(1, 1); ++made) {
            own.Owner().Get<NetView>()->Call("Grenade_Explosion_Make", {own.Owner().Position()});
        }
    } else if (lie == "throws") {
        // Slow spits at his own player, all from one point, which the other game would only show.
        const PLAYER_Script& own = *Director().Player_Script;
        const engine::Vec3 at = own.Owner().Position();
        for (int made = 0; made < words.Or(1, 1); ++made) {
            RoomClient::Get().CreateObject("2_GamePlay_Prefab/ZOMBIE_THROW_2_OJ",
                                           {at + engine::Vec3(0, 5, 8), at + engine::Vec3(0, 40, 0), 1.f, 1.f, 0.01f,
                                            0, true, engine::ToInt(own.Area_Type)});
        }
    } else if (lie == "grenades") {
        // Grenades dropped from high above his own player, all from one point.
        const PLAYER_Script& own = *Director().Player_Script;
        for (int made = 0; made < words.Or(1, 1); ++made) {
            RoomClient::Get().CreateObject("2_GamePlay_Prefab/GRENADE_OJ",
                                           {own.Owner().Position() + engine::Vec3(0, 30, 8), engine::Vec3(), 1.f, 6.f,
                                            engine::ToInt(WEAPON_TYPE::GRENADE), engine::ToInt(own.Area_Type)});
        }
    } else {
        Fail("no lie called '{}': claim, others_keys, erase_player, zombies, explosions, throws or grenades", lie);
    }
}

std::string Shown(const rooms::Value& value) {
    return std::visit(
        []<class T>(const T& held) -> std::string {
            if constexpr (std::is_same_v<T, std::string>)
                return held;
            else if constexpr (std::is_arithmetic_v<T>)
                return fmt::format("{}", held);
            else
                return "?";
        },
        value);
}

/// The key itself, or with `own` or `enemy` that player's user id followed by it.
std::string RoomValue(Session&, const Words& words) {
    std::string key = words[0];
    if (words.size() > 1) {
        if (words[1] != "own" && words[1] != "enemy") Fail("'{}' is neither own nor enemy", words[1]);
        const rooms::Member* other = RoomClient::Get().OtherPlayer();
        if (words[1] == "enemy" && !other) return "none";
        key = (words[1] == "own" ? RoomClient::Get().UserId : other->UserId) + key;
    }
    const rooms::Properties& room = CurrentRoom::Properties();
    const auto entry = room.find(key);
    return entry == room.end() ? "none" : Shown(entry->second);
}

const Register<Command> commands{
    {"lie", "", "The connections made from now on can send forged messages", Lie},
    {"forge", "LIE [COUNT]",
     "Sends a lie: claim, others_keys, erase_player, or COUNT zombies, explosions, throws or grenades", Forge},
};

const Register<Value> values{
    {"room", "KEY [own|enemy]", "A property of the room as this device knows it, or none", RoomValue},
};

}  // namespace
}  // namespace kdtool
