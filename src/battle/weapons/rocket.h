#pragma once

#include <set>

#include "engine/scene/component.h"
#include "net/battle_types.h"

class GAMEPLAY_Script;
class PLAYER_Script;
namespace physics {
class RigidBody;
}

struct ROCKET_BULLET_INIT_DATA {
    engine::Vec3 Start_Pos;
    engine::Quat Start_Rotation;
    float Atk_Power = 0;
    float Move_Speed = 0;  ///< The thrust: a forward force.
    WEAPON_TYPE Weapon_Type{};
    engine::Handle<PLAYER_Script> Player_Script;  ///< Who is credited with the hits.
};

/// The rocket turret's missile. It speeds up along its nose and explodes at its first contact.
class ROCKET_BULLET_Script : public engine::Component {
public:
    void Init(const ROCKET_BULLET_INIT_DATA& data);

protected:
    void FixedUpdate() override;
    void Update() override;

private:
    void Explode();

    engine::Handle<physics::RigidBody> Rigidbody_Component;
    FIELDS(Rigidbody_Component)

    engine::Handle<GAMEPLAY_Script> GamePlay_Script;
    ROCKET_BULLET_INIT_DATA Rocket_Bullet_Data;
    float Auto_Destroy_Time = 0;
    bool Contact_One_Check = false;
    std::set<int> Player_Grenade_One_Check;
};
