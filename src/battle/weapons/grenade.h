#pragma once

#include <set>

#include "engine/scene/component.h"
#include "net/battle_types.h"
#include "server/rooms/value.h"

class GAMEPLAY_Script;
class NetView;
class PLAYER_Script;
namespace physics {
class RigidBody;
}

struct GRENADE_INIT_DATA {
    engine::Vec3 Start_Pos;
    engine::Vec3 Throw_Force;  ///< Acts for one physics step.
    float Atk_Power = 0;
    float Bomb_Radius = 0;
    WEAPON_TYPE Weapon_Type = WEAPON_TYPE::GRENADE;
    engine::Handle<PLAYER_Script> Player_Script;  ///< The thrower.

    rooms::Values ToCreationData() const;
};

/// A grenade or fire bottle in flight. It bursts at its first contact, on the thrower's device only.
class GRENADE_Script : public engine::Component {
public:
    void Grenade_Shot(const GRENADE_INIT_DATA& data);

protected:
    void OnCreate() override;
    void Update() override { Operation(); }

private:
    void OnNetworkInstantiate(const rooms::Values& values);
    void Operation();
    void Explode();
    void Destroy();

    engine::Handle<physics::RigidBody> Rigidbody_Component;
    engine::Handle<NetView> Net_View;
    FIELDS(Rigidbody_Component, Net_View)

    engine::Handle<GAMEPLAY_Script> GamePlay_Script;
    GRENADE_INIT_DATA Grenade_Data;
    float Auto_Destroy_Time = 0;
    std::set<int> Player_Grenade_One_Check;
};
