/*
 * Registers script commands that bring a running battle into a chosen state, and one value that
 * reads a zombie's action back. The commands reach the battle through Director() and change the
 * director, the player or a zombie in place; nothing is stored here between calls. Words that name
 * an object are resolved with FindOne or FindAll. The two static Register objects at the end tie
 * the script names to the functions.
 */
#include "battle/director/director.h"
#include "battle/player/player.h"
#include "enemies/move_points.h"
#include "enemies/zombie/zombie.h"
#include "kdtool/battle/battle.h"
#include "kdtool/objects.h"
#include "kdtool/script.h"

namespace kdtool {
namespace {

using engine::Vec3;

void Summon(Session&, const Words& words) {
    GAMEPLAY_Script& director = Director();
    NumberedPoints& points = director.Zombie_Move_Point_Script_Area_A->Walk_Move_Data_Dic;
    // The new point goes one past the last key: after 12 comes 13. The dictionary must already
    // hold a point, since the number is taken from its last entry.
    const int number = points.rbegin()->first + 1;
    points[number] = engine::NewObject(std::to_string(number));
    // The offset is in the frame of the player script's owner: right, no height, ahead. `summon 5
    // -2 10` gives a point 2 to the left and 10 ahead.
    points[number]->SetPosition(director.Player_Script->Owner().ToWorld({words.As<float>(1), 0, words.As<float>(2)}));
    director.Zombie_Respawn_Data_Area_A.push_back(std::make_shared<ZOMBIE_RESPAWN_DATA>(
        ZOMBIE_RESPAWN_DATA{.ZombieIDX = words.As<int>(0),
                            .Respawn_Make_Type = words.Or(3, RESPAWN_MAKE_TYPE::WALK),
                            .Respawn_Point_Index = number}));
    // Comes last, when both the point and the row that refers to it by number are in place.
    director.Zombie_Make_Condition_Check();
}

void EmptyStage(Session&, const Words& words) {
    GAMEPLAY_Script& director = Director();
    // The rows stay in the list with index 0, so its length and order do not change; zombies
    // already standing are removed separately.
    for (const auto& row : director.Zombie_Respawn_Data_Area_A) row->ZombieIDX = 0;
    for (const auto& zombie : director.Zombies()) zombie->Remove();
    // Without a word the present count is its own default, and stays as it was.
    director.Stage_Clear_Kill_Count = words.Or(0, director.Stage_Clear_Kill_Count);
}

void LookAt(Session& session, const Words& words) {
    PLAYER_Script& player = *Director().Player_Script;
    const Vec3 toward = FindOne(words[0]).Position() - player.Player_Char_OJ->Position();
    // The stored rotation is relative to the owner, so the owner's own turn is taken out: with the
    // owner at 90 degrees and the target at 120, it becomes 30.
    player.Player_Char_OJ_Rotation = glm::inverse(player.Owner().Rotation()) * engine::LookRotation(toward);
    session.Step();
}

void HitZombie(Session&, const Words& words) {
    engine::Object& part = FindOne(words[0]);
    // The script sits on the root, while the word names a body part below it.
    ZOMBIE_Script& zombie = *part.Root().Get<ZOMBIE_Script>();
    const auto player = Director().Player_Script;
    const WEAPON_TYPE weapon = words.Or(2, WEAPON_TYPE::RIFLE);
    const Vec3 eye = player->Player_Char_OJ->Position();
    // One unit from the part towards the player's eye, then flattened; only a grenade's hit starts
    // from here.
    const Vec3 blast = engine::Flattened(engine::MoveTowards(part.Position(), eye, 1));
    // Rounded up, so that a small share still hurts and a share of 1 is never short of full
    // health: 0.25 of 250 is 62.5, dealt as 63.
    zombie.Zombie_Damage_Operation(
        {.Damage_Value = static_cast<int>(std::ceil(words.As<float>(1) * zombie.Zombie_HP_MAX)),
         .Shot_Start_Pos = weapon == WEAPON_TYPE::GRENADE ? blast : eye,
         .Shot_Hit_Pos = part.Position(),
         .Ragdoll_Hit_OJ = part,
         .Head_Shot_Check = part.Tag() == "Head_OJ",
         .Weapon_Type = weapon,
         .Hit_Player_Script = player});
}

void MakeSturdy(Session&, const Words&) {
    constexpr int hitPoints = 99999;
    Director().Player_Script->Player_HP_Now = Director().Player_Script->Player_HP_Max = hitPoints;
}

std::string ActionOf(Session&, const Words& words) {
    // FindAll, because finding nothing is an answer here; of several matches the first one counts.
    const std::vector<engine::Object*> found = FindAll(words[0]);
    if (found.empty()) return "none";
    const ZOMBIE_Script& zombie = *found[0]->Get<ZOMBIE_Script>();
    // Berserk_OJ tells a boss from a common zombie, and the two keep their action in different
    // enums.
    return std::string(zombie.Berserk_OJ ? engine::EnumName(zombie.Boss_Action_State_Return())
                                         : engine::EnumName(zombie.Zombie_Action_State));
}

const Register<Command> commands{
    {"summon", "ZOMBIE_IDX RIGHT AHEAD [ENTRANCE]", "Adds a zombie that many metres from the player", Summon},
    {"empty_stage", "[KILLS]", "Takes the stage's own zombies away; it ends at that many kills, or at the stage's own goal", EmptyStage},
    {"look_at", "OBJECT", "Turns the player's aim onto it", LookAt},
    {"hit_zombie", "BODY_PART SHARE [WEAPON_TYPE]", "Hits a zombie for that share of its full health", HitZombie},
    {"sturdy", "", "Gives the player health enough to stand and watch", MakeSturdy},
};

const Register<Value> values{
    {"action", "ZOMBIE", "What a zombie or boss is doing, such as ATK_THROW; 'none' when there is none", ActionOf},
};

}  // namespace
}  // namespace kdtool
