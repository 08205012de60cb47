/*
 * Lets a script arrange and read an online match through the live battle objects. The commands
 * write straight into the counters, the match link and the player, and the values turn what they
 * find there into text. A question about a fighter goes through one lookup that picks the side and
 * insists on a running match, and then yields either a number or a list of zombies. No state is
 * kept here between calls, so a value shows the match as it stands at that moment.
 */
#include "battle/director/director.h"
#include "battle/player/player.h"
#include "enemies/zombie/zombie.h"
#include "game/reports.h"
#include "kdtool/battle/battle.h"
#include "kdtool/script.h"
#include "net/match_link.h"

namespace kdtool {
namespace {

// A wrong word fails before the director is asked, and a player who is not there yet fails as a
// match not begun, so callers get a reference they can use at once.
PLAYER_Script& Fighter(const std::string& who) {
    if (who != "own" && who != "enemy") Fail("'{}' is neither own nor enemy", who);
    const auto player = who == "own" ? Director().Player_Script : Director().PVP_Enemy_Script;
    if (!player) Fail("the match has not begun");
    return *player;
}

/// The ids and hit points of a side's living zombies.
std::string ZombiesOf(const PLAYER_Script& player) {
    // Sorted by id, so the same zombies read the same in whatever order the director holds them:
    // "[3:40] [7:12] ", or an empty text when none lives.
    std::map<int, int> living;
    for (const auto& zombie : Director().Zombies()) {
        if (zombie->Zombie_HP_NOW > 0 && zombie->Area_Type == player.Area_Type) {
            living[zombie->Zombie_ID] = zombie->Zombie_HP_NOW;
        }
    }
    std::string list;
    for (const auto& [id, hitPoints] : living) list += fmt::format("[{}:{}] ", id, hitPoints);
    return list;
}

std::string FighterValue(Session&, const Words& words) {
    const PLAYER_Script& player = Fighter(words[0]);
    // Taken first, as it gives a list; the rest are whole numbers looked up by name.
    if (words[1] == "zombies") return ZombiesOf(player);
    const std::map<std::string, int> figures = {{"hp", player.Player_HP_Now},
                                                {"kills", player.PVP_Total_Kill_Count},
                                                {"upgrades", player.PVP_Weapon_Upgrade_Total_Level},
                                                {"magazine", player.Use_Weapon_Magazine_NOW()},
                                                {"shots", player.Weapon_Shot_Count},
                                                {"weapon", player.Use_Weapon_Index}};
    if (!figures.contains(words[1])) Fail("a fighter has no '{}'", words[1]);
    return std::to_string(figures.at(words[1]));
}

const Register<Command> commands{
    {"set_record", "COUNTER VALUE", "Sets a counter, such as RDT_Battle_PlayCount",
     [](Session&, const Words& words) { Reports().SetRecordData(words.As<eRecordDataType>(0), words.As<int>(1)); }},
    {"dropped_out", "COUNT", "Sets how often this device has dropped out of the running match",
     [](Session&, const Words& words) { MATCHLINK_Script::i().DisConnect_Player_Count = words.As<int>(0); }},
    {"hurt", "DAMAGE", "Hurts the player as a blast would",
     [](Session&, const Words& words) {
         Director().Player_Script->Player_Damage_Operation(words.As<float>(0), DAMAGE_EFFECT::BOMB);
     }},
};

const Register<Value> values{
    {"fighter", "own|enemy WHAT", "In an online battle: hp, kills, upgrades, magazine, shots, weapon or zombies",
     FighterValue},
    {"match_state", "", "The state of the online match; none outside a battle",
     [](Session&, const Words&) {
         // This is empty when no such component is found, so unlike "fighter" the value can be
         // asked for before a battle.
         const auto director = engine::FindComponent<GAMEPLAY_Script>();
         return std::string(director ? engine::EnumName(director->PVP_GamePlay_State) : "none");
     }},
    {"drop_outs", "", "How often this device has dropped out of the running match",
     [](Session&, const Words&) { return std::to_string(MATCHLINK_Script::i().DisConnect_Player_Count); }},
};

}  // namespace
}  // namespace kdtool
