#pragma once

#include <string>

#include "battle/weapons/fire_clock.h"
#include "engine/scene/component.h"
#include "net/battle_types.h"
#include "net/player_types.h"

class GAMEPLAY_Script;
class PLAYER_Script;
class ZOMBIE_Script;
struct cWeaponData;
namespace audio {
class Source;
}
namespace physics {
struct RayHit;
}

ENUM(TURRET_AI_STATE, IDLE, ZOMBIE_SEARCH_INIT, ZOMBIE_SEARCH, TURRET_HEAD_MOVE, TURRET_ATK)
/// Each name is that of a clip.
ENUM(TURRET_FIRE_ANI_NAME, Turret_01_Fire, Turret_02_Fire, Turret_03_Fire)

/// The automatic gun of defense battles. It shoots the zombie that is nearest to its goal; the player gets the credit.
class TURRET_Script : public engine::Component {
public:
    /// Puts it on the director's turret point and switches it on.
    void Turret_Init(engine::Handle<GAMEPLAY_Script> director, const cWeaponData& weapon);
    void Operation_Check_Init(bool check) { Operation_Check = check; }

    bool Operation_Check = false;
    float Critical_Percent = 0;  ///< A fraction.
    float Critical_Damage = 0;   ///< A multiplier.

protected:
    void Update() override;

private:
    void Turret_AI_Operaton();
    void WaitForTarget();
    void FightTarget();
    void Target_Search();
    engine::Quat SmoothLooAk(const engine::Object& target) const;
    bool AI_Shot_Atk_Check() const;
    void Turret_Shot();
    void Rocket_Bullet_Make();
    void Hit_Check_Operation(const physics::RayHit& hit);
    void Zombie_Hit_Operation(const physics::RayHit& hit);

    TURRET_FIRE_ANI_NAME Animation_Fire_Name{};
    engine::Handle<anim::ClipPlayer> Animation_Component;
    engine::Handle<engine::Object> Zombie_Look_OJ;  ///< The head.
    engine::Handle<engine::Object> Shot_Point_OJ;   ///< Its forward axis is the line of fire.
    engine::Handle<engine::Object> Muzzle_Flash_OJ;
    engine::Handle<audio::Source> Audio_Source;
    engine::Vec3 Turret_Offset_Vec{-90, 0, 0};  ///< Degrees from the line of sight to the head's own axes.
    float Turret_Head_Move_Speed = 4;
    FIELDS(Animation_Fire_Name, Animation_Component, Zombie_Look_OJ, Shot_Point_OJ, Muzzle_Flash_OJ, Audio_Source,
           Turret_Offset_Vec, Turret_Head_Move_Speed)

    engine::Handle<GAMEPLAY_Script> GamePlay_Script;
    engine::Handle<PLAYER_Script> Player_Script;
    engine::Handle<ZOMBIE_Script> Target_Zombie_Script;
    CarriedWeapon Turret_DATA;
    float Atk_Power = 0;
    float Shot_Ani_Speed = 1;
    FireClock Shots;
    std::string Fire_Sound_Name;
    TURRET_AI_STATE Turret_AI_State = TURRET_AI_STATE::IDLE;
    float Atk_Wait_Time_NOW = 0;
};
