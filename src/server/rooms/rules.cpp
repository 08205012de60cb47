/*
 * Decides which writes to a room's shared properties a player may make, and prices what a room
 * stores. A key is split into the part that says whom it is about and the name of a rule. The
 * value's kind is then compared with the rule's, and the rule's check weighs the write against the
 * Standing that the room has filled in. The lobby and profile tables go by name and kind alone,
 * with no check to run. The lookup index is built once from the constant table, and the checks
 * change nothing, so the room does the storing and charging itself.
 */
#include "server/rooms/rules.h"

#include <algorithm>
#include <charconv>
#include <span>
#include <unordered_map>

#include <fmt/format.h>

namespace rooms {
namespace {

// ---- Kinds of value, by their place in Value

constexpr size_t Number = 0, Fraction = 1, Flag = 2, Text = 3, Vector = 4, Rotation = 5;
// Rules compare these numbers with Value's index(), and ZombieState picks its defaults by them, so
// a reordering of Value's alternatives has to stop the build here rather than shift the kinds.
static_assert(std::is_same_v<std::variant_alternative_t<Number, Value>, int> &&
              std::is_same_v<std::variant_alternative_t<Fraction, Value>, float> &&
              std::is_same_v<std::variant_alternative_t<Flag, Value>, bool> &&
              std::is_same_v<std::variant_alternative_t<Text, Value>, std::string> &&
              std::is_same_v<std::variant_alternative_t<Vector, Value>, engine::Vec3> &&
              std::is_same_v<std::variant_alternative_t<Rotation, Value>, engine::Quat>);

// ---- Who may write

/// What a key is about: the room, a player (by user id), a side or a zombie.
enum class Scope { Room, Player, Side, Zombie };

/// `about` is the user id, side ("AREA_A" or "AREA_B") or zombie id that the key begins with.
using Check = Judgement (*)(const Standing&, std::string_view about, const Value&);

// Room throws a Violation on Refuse but quietly leaves out a skipped entry. Checks therefore skip
// what an honest client may send too early or too late, and refuse the rest.
Judgement When(bool holds) {
    return holds ? Judgement::Take : Judgement::Refuse;
}

// The value must hold text, or std::get throws; JudgeRoomWrite compares the kinds before any check
// runs.
bool Names(const Value& value, std::string_view user) {
    return std::get<std::string>(value) == user;
}

/// The room's creator sets the match up, before it begins.
Judgement CreatorBeforeStart(const Standing& standing, std::string_view, const Value&) {
    // Master follows the room's master seat, which passes to the other seat when its holder
    // leaves, and this right goes with it.
    return When(standing.Master && !standing.Running);
}

// The look at the room comes first, so once a side is claimed a further claim is skipped, whoever
// makes it, and costs nobody his connection.
Judgement CreatorNamesHimself(const Standing& standing, std::string_view about, const Value& value) {
    return standing.Room.contains("Area_A")
               ? Judgement::Skip
               : When(CreatorBeforeStart(standing, about, value) == Judgement::Take && Names(value, standing.Writer));
}

Judgement OwnTruth(const Standing& standing, std::string_view user, const Value& value) {
    return When(user == standing.Writer && std::get<bool>(value));
}

/// Each player says that his battle has begun; the other may say that it has stopped, once he has left. Of one who
/// has left for good there is nothing to say.
Judgement InGame(const Standing& standing, std::string_view user, const Value& value) {
    if (user == standing.Writer) return Judgement::Take;
    // Only a player himself may say that he is in the match.
    if (std::get<bool>(value)) return Judgement::Refuse;
    // A silent opponent counts as not present, though his connection stands. If he is heard from
    // again while the write is under way, it is skipped.
    const bool isAway = standing.Opponent && user == *standing.Opponent && !standing.OpponentPresent;
    return isAway ? Judgement::Take : Judgement::Skip;
}

/// Anyone may concede. Only a player whose opponent has stayed away, or never came into the match, may name himself.
Judgement Winner(const Standing& standing, std::string_view, const Value& value) {
    if (Names(value, standing.Writer)) {
        // Many departures count only while he is gone at this moment: one who has come back cannot
        // be beaten on his record alone.
        const bool stayedAway = !standing.OpponentPresent &&
                                (standing.OpponentAway >= RejoinWait || standing.OpponentDepartures >= MostDepartures);
        // The room starts this clock for both seats when the scene loads and clears it when a
        // player's in-match key is written true, so it reads 0 for one who is in the match.
        const bool neverCame = standing.OpponentPresent && standing.OpponentOutside >= LongestLoad;
        // A claim made too early is skipped, not refused, so the player can repeat it once the
        // wait is over.
        return standing.Opponent && (stayedAway || neverCame) ? Judgement::Take : Judgement::Skip;
    }
    return When(standing.Opponent && Names(value, *standing.Opponent));
}
/// A match is over when the room knows who won it.
Judgement AfterWinner(const Standing& standing, std::string_view, const Value& value) {
    if (!std::get<bool>(value)) return Judgement::Refuse;
    // Room still holds what was stored before the request, so a flag sent together with the
    // winner's name is skipped.
    return standing.Room.contains("Game_Win_ID") ? Judgement::Take : Judgement::Skip;
}

Judgement OwnSide(const Standing& standing, std::string_view side, const Value&) {
    // Until Area_A is stored, SideOf gives 1 for everyone, and only AREA_B keys pass.
    return When(side == (SideOf(standing.Writer, standing.Room) == 0 ? "AREA_A" : "AREA_B"));
}

/// Zombies cross sides, and whichever device runs one writes its state.
Judgement KnownZombie(const Standing& standing, std::string_view id, const Value&) {
    // Find passes on one to nine digits, which always parse. The room keeps a zombie's id after
    // its object is destroyed, so a late write about it is still taken.
    int number = -1;
    std::from_chars(id.data(), id.data() + id.size(), number);
    return When(standing.Zombies.contains(number));
}

// ---- The keys of a match

struct KeyRule {
    // Tells how the key is split, and which of the index's maps holds the rule.
    Scope Of;
    std::string_view Name;  ///< The whole key, or what follows the user id, side or zombie id.
    // The index in Value of the one kind that the key accepts; a whole number is not taken for a
    // fraction.
    size_t Holds;
    // Null in the lobby and profile tables, whose rules never reach JudgeRoomWrite.
    Check Allows;
    // The first accepted write stands, and the room drops later ones.
    bool Final = false;
};

using enum Scope;

// Names must differ within a scope, as the index keeps the first of two equal ones. A new Zombie
// row also becomes an entry of ZombieState.
const KeyRule Keys[] = {
    {Room, "Area_A", Text, CreatorNamesHimself, true},
    {Room, "PvpPatternGroup", Number, CreatorBeforeStart},
    {Room, "PvpMapIDX", Number, CreatorBeforeStart},
    {Room, "Game_Win_ID", Text, Winner, true},
    {Room, "PVP_End_Check", Flag, AfterWinner, true},

    {Player, "First_Join_Check", Flag, OwnTruth, true},
    {Player, "_InGame_Check", Flag, InGame},

    {Side, "Zombie_ID", Number, OwnSide},
    {Side, "Weapon_Group_Type", Number, OwnSide},
    {Side, "WGT_AR_Bullet", Number, OwnSide},
    {Side, "WGT_SG_Bullet", Number, OwnSide},
    {Side, "WGT_MG_Bullet", Number, OwnSide},
    {Side, "PVP_Weapon_Level_AR", Number, OwnSide},
    {Side, "PVP_Weapon_Level_SG", Number, OwnSide},
    {Side, "PVP_Weapon_Level_MG", Number, OwnSide},
    {Side, "PVP_Kill_Point_Use", Fraction, OwnSide},
    {Side, "PVP_Kill_Point_Acc", Fraction, OwnSide},
    {Side, "PVP_Total_Kill_Count", Number, OwnSide},
    {Side, "PVP_Kill_Point_Gauge_Index", Number, OwnSide},
    {Side, "PVP_Kill_Point_Gauge_Value", Fraction, OwnSide},
    {Side, "PVP_Zombie_Make_Scenario_Order", Number, OwnSide},
    {Side, "Player_HP_Now", Number, OwnSide},

    {Zombie, "Zombie_Position", Vector, KnownZombie},
    {Zombie, "Zombie_Rotation", Rotation, KnownZombie},
    {Zombie, "Zombie_HP_MAX", Number, KnownZombie},
    {Zombie, "Zombie_HP_NOW", Number, KnownZombie},
    {Zombie, "Area_Type", Number, KnownZombie},
    {Zombie, "Zombie_Action_State", Number, KnownZombie},
    {Zombie, "Respawn_Crawl_Rise_Check", Flag, KnownZombie},
    {Zombie, "Respawn_Crawl_Rise_Time", Fraction, KnownZombie},
    {Zombie, "Wander_Target_Pos", Vector, KnownZombie},
    {Zombie, "Wander_Wait_Time", Fraction, KnownZombie},
    {Zombie, "Jump_Path_Spline_Index", Number, KnownZombie},
    {Zombie, "Jump_Path_Distance", Fraction, KnownZombie},
    {Zombie, "Jump_Path_Step_Time", Fraction, KnownZombie},
    {Zombie, "Jump_Path_Step", Number, KnownZombie},
    {Zombie, "Jump_Path_Atk_Ani_Check", Flag, KnownZombie},
    {Zombie, "Jump_Path_Atk_Ani_Time", Fraction, KnownZombie},
    {Zombie, "Fall_Path_Distance", Fraction, KnownZombie},
    {Zombie, "Fall_End_Check", Flag, KnownZombie},
    {Zombie, "Run_Move_Check", Flag, KnownZombie},
    {Zombie, "Zombie_Atk_Time", Fraction, KnownZombie},
    {Zombie, "Zombie_Wait_Time", Fraction, KnownZombie},
    {Zombie, "PVP_Crawl_Ani_Time", Fraction, KnownZombie},
    {Zombie, "Damage_Wait_Point", Fraction, KnownZombie},
    {Zombie, "Dot_Damage_Check", Flag, KnownZombie},
    {Zombie, "Dot_Cycle_Time", Fraction, KnownZombie},
    {Zombie, "Dot_Duration_Time", Fraction, KnownZombie},
    {Zombie, "Dot_Duration_Time_MAX", Fraction, KnownZombie},
    {Zombie, "Die_Bomb_Effect_Check", Flag, KnownZombie},
    {Zombie, "Die_Smoke_Effect_Check", Flag, KnownZombie},
    {Zombie, "PVP_Last_Play_Ani_Index", Number, KnownZombie},
    {Zombie, "PVP_PingPong_Count", Number, KnownZombie},
};

/// Given when the room is made, and looked for by random joins.
const KeyRule LobbyKeys[] = {
    {Room, "ePvpLobbyType", Number, nullptr},
    {Room, "PC", Text, nullptr},
};

/// What each player tells the other of himself.
const KeyRule ProfileKeys[] = {
    {Room, "Char_NickName", Text, nullptr},
    {Room, "Char_Tier", Number, nullptr},
    {Room, "Char_Trophy", Number, nullptr},
    {Room, "Char_Country", Text, nullptr},
    {Room, "Char_Power", Number, nullptr},
    {Room, "CharType", Number, nullptr},
    {Room, "Char_Grade", Number, nullptr},
    {Room, "Char_Level", Number, nullptr},
    {Room, "Char_Main_Weapon_Group_Type", Number, nullptr},
    {Room, "AR_WeaponType", Number, nullptr},
    {Room, "AR_Level", Number, nullptr},
    {Room, "AR_Grade", Number, nullptr},
    {Room, "SG_WeaponType", Number, nullptr},
    {Room, "SG_Level", Number, nullptr},
    {Room, "SG_Grade", Number, nullptr},
    {Room, "MG_WeaponType", Number, nullptr},
    {Room, "MG_Level", Number, nullptr},
    {Room, "MG_Grade", Number, nullptr},
    {Room, "IT_HealKit_Item", Number, nullptr},
    {Room, "IT_Grenade_Item", Number, nullptr},
    {Room, "WeaponGroup_Total_Buff_AR", Fraction, nullptr},
    {Room, "WeaponGroup_Total_Buff_SG", Fraction, nullptr},
    {Room, "WeaponGroup_Total_Buff_MG", Fraction, nullptr},
};

// ---- Finding a key's rule

struct Match {
    const KeyRule* Rule = nullptr;
    // A view into the key that was looked up, or of a side's literal; it must not outlive that
    // key.
    std::string_view About;
};

/// The rules of each scope by the part of the key that they name, so that a key is found in a few steps.
class KeyIndex {
public:
    KeyIndex() {
        for (const KeyRule& rule : Keys) Scopes[static_cast<size_t>(rule.Of)].emplace(rule.Name, &rule);
    }

    // Whole names go first and user ids last, since an id may look like anything. For
    // "12Zombie_HP_NOW" the two digits are cut off and the rest is found among the zombie rules,
    // with "12" as what it is about. "12_InGame_Check" finds no zombie rule for its rest and goes
    // on to the players, where "12" is a user id.
    Match Find(std::string_view key) const {
        if (const KeyRule* rule = In(Room, key)) return {rule, {}};
        for (const std::string_view side : {"AREA_A", "AREA_B"}) {
            if (!key.starts_with(side)) continue;
            if (const KeyRule* rule = In(Side, key.substr(side.size()))) return {rule, side};
        }
        const size_t digits = static_cast<size_t>(
            std::ranges::find_if(key, [](char c) { return c < '0' || c > '9'; }) - key.begin());
        if (digits > 0 && digits <= LongestId) {
            if (const KeyRule* rule = In(Zombie, key.substr(digits))) return {rule, key.substr(0, digits)};
        }
        for (const auto& [suffix, rule] : Scopes[static_cast<size_t>(Player)]) {
            // For a key shorter than the suffix this wraps round, but ends_with is false then and
            // the number goes unused. The test for more than 0 turns away a bare suffix with no
            // user before it.
            const size_t user = key.size() - suffix.size();
            if (key.ends_with(suffix) && user > 0 && user <= LongestKey / 2) return {rule, key.substr(0, user)};
        }
        return {};
    }

private:
    static constexpr size_t LongestId = 9;  ///< Decimal digits, so that any id fits an int.

    const KeyRule* In(Scope scope, std::string_view name) const {
        const auto& rules = Scopes[static_cast<size_t>(scope)];
        const auto found = rules.find(name);
        return found == rules.end() ? nullptr : found->second;
    }

    // One map for each Scope, indexed by its value; the names are views of the table's literals,
    // which last as long as the program.
    std::unordered_map<std::string_view, const KeyRule*> Scopes[4];
};

// The index is built on the first call, which the language guards against several threads, and is
// only read afterwards, so rooms served at once can share it.
Match Find(std::string_view key) {
    static const KeyIndex index;
    return index.Find(key);
}

bool IsListed(std::span<const KeyRule> rules, const std::string& key, const Value& value) {
    return std::ranges::any_of(rules, [&](const KeyRule& rule) {
        return rule.Name == key && value.index() == rule.Holds &&
               (value.index() != Text || std::get<std::string>(value).size() <= LongestProfileText);
    });
}

// Numbers, fractions and flags all count as an int.
size_t PayloadOf(const Value& value) {
    switch (value.index()) {
        case Text: return std::get<std::string>(value).size();
        case Vector: return sizeof(engine::Vec3);
        case Rotation: return sizeof(engine::Quat);
        default: return sizeof(int);
    }
}

/// A node of a map or an element of a list, and the allocations around it.
constexpr size_t Bookkeeping = 64;

}  // namespace

// The length is checked first and the kind before the check runs, as the checks read the value
// with std::get. `final` is set even when the answer is Skip, so it means something only for an
// entry that is taken.
Judgement JudgeRoomWrite(const Standing& standing, const std::string& key, const Value& value, bool& final) {
    final = false;
    if (key.size() > LongestKey) return Judgement::Refuse;
    const Match found = Find(key);
    if (!found.Rule || value.index() != found.Rule->Holds) return Judgement::Refuse;
    final = found.Rule->Final;
    return found.Rule->Allows(standing, found.About, value);
}

// The sizes must add up exactly, so that an id which merely begins another does not match: "ann"
// needs 3 + 13 = 16 characters, and "anna_InGame_Check" has 17.
bool IsInMatchKey(const std::string& key, const std::string& userId) {
    constexpr std::string_view suffix = "_InGame_Check";
    return key.size() == userId.size() + suffix.size() && key.starts_with(userId) && key.ends_with(suffix);
}

bool IsLobbyEntry(const std::string& key, const Value& value) {
    return IsListed(LobbyKeys, key, value);
}

bool IsProfileEntry(const std::string& key, const Value& value) {
    return IsListed(ProfileKeys, key, value);
}

// Gives 0 for the player named in Area_A and 1 for anybody else, also while nobody is named.
int SideOf(const std::string& userId, const Properties& room) {
    const auto first = room.find("Area_A");
    return first != room.end() && first->second == Value(userId) ? 0 : 1;
}

// The side must have been claimed by one of the two given players; a name that is neither's does
// not start the match.
bool CanStart(const Properties& room, const std::string& first, const std::string& second) {
    const auto named = room.find("Area_A");
    return named != room.end() && (named->second == Value(first) || named->second == Value(second));
}

// The first value is the id only if it is an int. The room records it when the object is made, and
// from then on KnownZombie takes keys that begin with it.
std::optional<int> ZombieIdOf(std::string_view path, const Values& data) {
    if (!path.starts_with("4_Zombie_Prefab/") || data.empty() || !std::holds_alternative<int>(data[0])) return {};
    return std::get<int>(data[0]);
}

Properties ZombieState(int id) {
    // In the order of the kinds, since Holds is the index: for id 7, "7Zombie_HP_NOW" gets 0 and
    // "7Fall_End_Check" gets false.
    static const Value Defaults[] = {0, 0.f, false, std::string(), engine::Vec3(), engine::Quat()};
    Properties state;
    for (const KeyRule& rule : Keys) {
        if (rule.Of == Zombie) state[fmt::format("{}{}", id, rule.Name)] = Defaults[rule.Holds];
    }
    return state;
}

// With a 4-byte int, "AREA_APlayer_HP_Now" costs 19 + 4 + 64 = 87. The room charges only the
// growth, so writing another number over it is free.
size_t Footprint(const std::string& key, const Value& value) {
    return key.size() + PayloadOf(value) + Bookkeeping;
}

// The room charges this when an object is made and works it out again to give it back on removal,
// so it must depend on nothing but the path and data.
size_t Footprint(std::string_view path, const Values& data) {
    size_t bytes = path.size() + Bookkeeping;
    for (const Value& value : data) bytes += PayloadOf(value) + sizeof(Value);
    return bytes;
}

}  // namespace rooms
