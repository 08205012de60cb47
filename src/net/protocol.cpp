/*
 * Decides which creations and remote calls of the other device fit the game. A Rule tests one
 * argument, a Layout lists the rules of a message in order, and the Calls table ties each call to
 * its receiver, sender and layout. CheckCreation gives the kind of a new object, which the caller
 * keeps, because CheckCall and OnlyShows look calls up by it. EffectBudget alone holds state, the
 * allowance that limits how fast effects come in.
 */
#include "net/protocol.h"

#include <fmt/format.h>

#include <functional>

#include "data/tables/pvp.h"
#include "data/tables/zombie.h"
#include "net/battle_types.h"
#include "net/player_types.h"

namespace protocol {
namespace {

// ---- The values that an argument may have. The wire format has already refused numbers that are not finite.

using Rule = std::function<bool(const rooms::Value&)>;
using Layout = std::vector<Rule>;

template <class T, class Test>
Rule Where(Test test) {
    // The type is tested first, so std::get cannot throw on a value of another type.
    return [test](const rooms::Value& value) { return std::holds_alternative<T>(value) && test(std::get<T>(value)); };
}

template <class T>
Rule Between(T least, T most) {
    // Both ends are allowed. The type of the bounds decides the type on the wire: Count takes an
    // int 5 but Amount refuses it and wants 5.0 as a float.
    return Where<T>([=](T number) { return least <= number && number <= most; });
}

template <class Enum>
Rule Members(Enum first, Enum last) {
    // Passes every number from first to last, so the enum must have no gaps between them.
    return Between(engine::ToInt(first), engine::ToInt(last));
}

Rule VectorUpTo(float longest) {
    // With a limit of 2000, the vector (1200, 1600, 0) has length 2000 and just passes.
    return Where<engine::Vec3>([=](engine::Vec3 vector) { return length(vector) <= longest; });
}

constexpr int LargestCount = 100'000'000;
constexpr int LastMirroredAnimation = 16;

const Rule Flag = Where<bool>([](bool) { return true; });
const Rule Count = Between(0, LargestCount);
const Rule Amount = Between(0.f, static_cast<float>(LargestCount));
const Rule Point = VectorUpTo(2000);
// The extra 0.01 leaves room for rounding in a unit vector.
const Rule Direction = VectorUpTo(1.01f);
const Rule Rotation = Where<engine::Quat>([](engine::Quat turn) { return std::abs(length(turn) - 1) < 0.01f; });
const Rule Side = Members(AREA_TYPE::AREA_A, AREA_TYPE::AREA_B);
const Rule ThrowForce = VectorUpTo(2000);
const Rule BlastRadius = Between(0.f, 50.f);

// ---- Remote calls

enum class Sender {
    Owner,   ///< The device that made the object.
    Guest,   ///< The other one, asking the owner.
    Either,  ///< Zombies cross sides: each obeys whichever device runs it now.
};

// The table fills the fields by position, so their order matters. A row that leaves out the last
// one counts as a call that changes the match.
struct Call {
    Kind Receiver;
    std::string_view Name;
    Sender From;
    Layout Arguments;
    bool Shows = false;  ///< It only makes an effect, which goes by itself.
};

constexpr bool Effect = true;
/// A machine gun or a shotgun's pellets make some 40 a second; a burst holds the two seconds after which a silent
/// connection is over.
constexpr double EffectsPerSecond = 100;
constexpr double EffectBurst = static_cast<double>(EffectsAtOnce);

using enum Kind;
using enum Sender;

// A receiver added with NetView::On needs a row here, with its types in the same order, or its
// calls are dropped. The rows copy the rules defined above, which must stay above: globals of one
// file are initialised from top to bottom.
const Call Calls[] = {
    {Director, "PVP_Game_End_Init", Either, {}},

    {Player, "PVP_Char_OJ_Move_Operation", Owner, {Rotation}},
    {Player, "Shot_Laser_Effect", Owner, {Point, Flag}, Effect},
    {Player, "Bullet_Mark_Make", Owner, {Point, Direction}, Effect},
    {Player, "Hit_Blood_Effect_Make", Owner, {Point, Point, Flag}, Effect},
    {Player, "Hit_Effect_Make", Owner, {Point, Between(1, 1)}, Effect},
    {Player, "Grenade_Explosion_Make", Owner, {Point}, Effect},
    {Player, "Fire_Bottle_Explosion_Make", Owner, {Point}, Effect},
    {Player,
     "Enemy_Action_Text_Send",
     Owner,
     {Members(PVP_ACTION_TEXT::CHANGE_WEAPON, PVP_ACTION_TEXT::DAMAGE), Count}},
    {Player, "Total_Kill_Count_Plus", Owner, {Count, Count, Amount}},
    {Player, "Char_3D_Weapon_Change", Owner, {Members(eWeaponGroupType::WGT_AR, eWeaponGroupType::WGT_MG), Count}},
    {Player, "PVP_Char_3D_Weapon_Change_Ani_Play_RPC", Owner, {}},
    {Player, "Char_3D_Reload_Ani_Play_RPC", Owner, {}},
    {Player, "PVP_Char_3D_Grenade_Ani_Play_RPC", Owner, {}},
    {Player, "Player_Particle_Effect_Send", Owner, {Flag, Flag, Flag}},
    {Player, "PVP_Player_HP_Minus", Owner, {Count}},

    {Bomb, "Network_Destroy", Guest, {}},
    {ThrownObject, "Network_Destroy", Guest, {}},

    {Zombie, "PVP_Sync_Zombie_Pos", Either, {Point, Rotation}},
    {Zombie, "PVP_Now_Sync_Zombie_Pos", Either, {Point, Rotation}},
    {Zombie, "PVP_HP_Sync", Either, {Between(-LargestCount, LargestCount)}},
    {Zombie, "PVP_Animator_Play", Either, {Between(0, LastMirroredAnimation)}},
    {Zombie, "Zombie_Switch_Init_RPC", Either, {Count}},
    {Zombie, "Explosion_Make", Either, {Point}, Effect},
    {Zombie, "Smoke_Effect_Make", Either, {Point}, Effect},
    {Zombie, "Ragdoll_Start", Either, {}},
    {Zombie, "Network_MasterClient_Destroy", Guest, {}},
};

// ---- Creations

/// Side.
const Layout PlayerData = {Side};
/// Id, side, `ZombieIDX`, row of the arena's pattern.
const Layout ZombieData = {Count, Side, Count, Count};
/// Start, target, damage, hit points, time factor, `DAMAGE_TYPE`, whether it can be shot down, the target's side.
const Layout ThrownData = {Point, Point, Amount, Amount, Amount, Members(DAMAGE_TYPE::NORMAL, DAMAGE_TYPE::POISON),
                           Flag,  Side};

/// Start, force, damage, radius, `WEAPON_TYPE`, the thrower's side.
Layout BombData(WEAPON_TYPE type) {
    // The range of a single member ties the template to its weapon: a grenade template sent with
    // FIRE_BOTTLE is refused.
    return {Point, ThrowForce, Amount, BlastRadius, Members(type, type), Side};
}

bool Fits(const Layout& layout, const rooms::Values& values) {
    // Lists of different length are never equal, so a missing or extra argument fails, and an
    // empty layout fits only an empty list.
    return std::ranges::equal(layout, values, [](const Rule& rule, const rooms::Value& value) { return rule(value); });
}

bool IsZombie(std::string_view path, const rooms::Values& data) {
    // Has to come first: reading data[2] as an int below relies on the layout having matched.
    if (!Fits(ZombieData, data)) return false;
    const cZombie_Attribute* row = ZombieTable().Zombie_Attribute.Find(std::get<int>(data[2]));
    // The index and the template must name the same zombie, or one kind could appear with
    // another's values.
    return row && path == "4_Zombie_Prefab/Zombie_" + row->PrefabName;
}

bool IsThrownByAZombie(std::string_view path) {
    return ZombieTable().Zombie_Attribute.FindIf([&](const cZombie_Attribute& row) {
        return path == fmt::format("2_GamePlay_Prefab/ZOMBIE_THROW_{}_OJ", row.AtkObjPrefab);
    });
}

}  // namespace

std::optional<Kind> CheckCreation(std::string_view path, const rooms::Values& data) {
    if (path == "3_Player_Prefab/PLAYER" && Fits(PlayerData, data)) return Player;
    if (path == "2_GamePlay_Prefab/GRENADE_OJ" && Fits(BombData(WEAPON_TYPE::GRENADE), data)) return Bomb;
    if (path == "2_GamePlay_Prefab/FIRE_BOTTLE_OJ" && Fits(BombData(WEAPON_TYPE::FIRE_BOTTLE), data)) return Bomb;
    if (IsZombie(path, data)) return Zombie;
    // The layout is tested first, which spares formatting a path for each table row when the data
    // cannot fit.
    if (Fits(ThrownData, data) && IsThrownByAZombie(path)) return ThrownObject;
    return {};
}

bool CheckCall(Kind kind, std::string_view name, const rooms::Values& arguments, bool fromOwner) {
    return std::ranges::any_of(Calls, [&](const Call& call) {
        // The maker passes rows marked Owner or Either, the other device those marked Guest or
        // Either. So a bomb's Network_Destroy is refused when its own maker sends it.
        return call.Receiver == kind && call.Name == name && call.From != (fromOwner ? Guest : Owner) &&
               Fits(call.Arguments, arguments);
    });
}

bool IsArenaScene(std::string_view scene) {
    return PVPTable().PvpMapList.FindBy(&cPvpMapList::Scene, scene);
}

bool OnlyShows(Kind kind, std::string_view name) {
    // Looks at neither sender nor arguments, so it does not replace CheckCall.
    return std::ranges::any_of(
        Calls, [&](const Call& call) { return call.Shows && call.Receiver == kind && call.Name == name; });
}

bool EffectBudget::Admits(Kind kind, std::string_view name, double now) {
    if (!OnlyShows(kind, name)) return true;
    // Each second since the last effect adds 100, up to 200. The far past in Counted fills it on
    // the first call. If it is empty at 10.0 s, a call at 10.05 s finds 5 and leaves 4.
    Allowance = std::min(Allowance + (now - std::exchange(Counted, now)) * EffectsPerSecond, EffectBurst);
    // A refused call keeps the fraction gained: from empty, calls 5 ms apart add 0.5 each, so
    // every second one passes.
    if (Allowance < 1) return false;
    Allowance -= 1;
    return true;
}

}  // namespace protocol
