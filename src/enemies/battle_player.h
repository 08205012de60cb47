#pragma once

#include "engine/core/reflect.h"
#include "engine/scene/component.h"
#include "net/battle_types.h"

namespace nDataTables {
ENUM_DECLARATION(eBattleModeTierType)
}  // namespace nDataTables
using namespace nDataTables;

class ZOMBIE_Script;
namespace render {
class Camera;
}

/// What zombies, bosses, civilians and their markers see of a player: where he stands, how he is hurt, and what he
/// is credited with. The player of the battle is built on it.
class BattlePlayer : public engine::Component {
public:
    using ObjectHandle = engine::Handle<engine::Object>;

    virtual void Player_Damage_Operation(float damage, DAMAGE_EFFECT effect) = 0;
    /// Replaces any running poison. Only the own player can be poisoned.
    virtual void Poison_Damage_Init(float duration, float interval, float damage) = 0;
    virtual void Zombie_Kill_Count_Init(bool headShot, WEAPON_TYPE weaponType,
                                        engine::Handle<ZOMBIE_Script> zombie) = 0;
    virtual void Zombie_Bomb_Operation(engine::Vec3 position, float radius, float playerDamage, float zombieDamage) = 0;

    virtual ObjectHandle Shot_Start_Transform() const = 0;  ///< The muzzle.
    /// The camera that he sees through, and a pivot at its place that the off-screen arrows turn.
    virtual engine::Handle<render::Camera> ViewCamera() const = 0;
    virtual ObjectHandle LookAtPivot() const = 0;

    AREA_TYPE Area_Type = AREA_TYPE::NONE;
    int Player_HP_Now = 0;
    int Player_HP_Max = 0;
    eBattleModeTierType CHAR_TIER{};

    // The fire bottle's burn, which burning zombies read. The rates are shares of `Player_HP_Max`.
    float ActiveSkill_Throw_Dot_Damage_Rate_PVE = 0;
    float ActiveSkill_Throw_Dot_Damage_Rate_PVP = 0;
    float ActiveSkill_Throw_Dot_Cycle = 0;
    float ActiveSkill_Throw_Dot_Duration = 0;
};
