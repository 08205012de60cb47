#pragma once

#include "enemies/ballistic_arc.h"
#include "engine/scene/component.h"
#include "net/battle_types.h"
#include "server/rooms/value.h"

class BattleDirector;
class NetView;
class BattlePlayer;
namespace physics {
class Collider;
}

struct ZOMBIE_THROW_OJ_INIT_DATA {
    engine::Vec3 Start_Pos;
    engine::Vec3 Target_Pos;
    float Atk_Power = 0;
    float NOW_HP = 0;
    float Move_Speed = 1;  ///< A factor on the flight's time.
    DAMAGE_TYPE Damage_Type = DAMAGE_TYPE::NORMAL;
    float Poison_Continue_Time = 0;
    float Poison_Damage_Time_MAX = 0;
    float Poison_Damage_Value = 0;
    bool Destroy_OK = false;  ///< It can be shot down.
    engine::Handle<BattlePlayer> Target_Player_Script;
};

/// Spit, rubble or poison on its way to the player or a civilian. Online, each device flies its own copy.
class ZOMBIE_THROW_OJ_Script : public engine::Component {
public:
    /// Makes and launches thrown object number `index`, in the way that the battle's mode asks for.
    static void Make(const ZOMBIE_THROW_OJ_INIT_DATA& data, int index);

    void Throw_Init(const ZOMBIE_THROW_OJ_INIT_DATA& data);
    /// A bullet has hit it.
    void Damage_Init(float Damage_Value);

    engine::Handle<BattlePlayer> Target_Player_Script;
    bool Destroy_OK = false;

private:
    void OnCreate() override;
    void Update() override { Operation(); }
    void OnNetworkInstantiate(const rooms::Values& InstantiationData);
    void Operation();
    engine::Routine Start_Move_IEnumerator();
    void Strike(physics::Collider& other);
    void Destroy();
    /// Nothing for data that the sender could not have made.
    std::optional<ZOMBIE_THROW_OJ_INIT_DATA> ReadCreationData(const rooms::Values& InstantiationData) const;

    float Height_MAX = 1.5f;  ///< Apex above the launch point.
    engine::Handle<NetView> Net_View;
    FIELDS(Height_MAX, Net_View)

    engine::Handle<BattleDirector> GamePlay_Script;
    ZOMBIE_THROW_OJ_INIT_DATA Throw_OJ_Data;
    BallisticArc Arc;
    float NOW_HP = 0;
    float Auto_Destroy_Time = 0;
};
