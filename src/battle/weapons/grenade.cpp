#include "battle/weapons/grenade.h"

#include "battle/director/director.h"
#include "battle/link.h"
#include "battle/player/player.h"
#include "engine/physics/rigid_body.h"
#include "engine/scene/time.h"
#include "net/net_view.h"

REGISTER_COMPONENT(GRENADE_Script)

namespace {

constexpr float LifeSeconds = 5;
/// Of the other device's bombs in the air here, where they only show: a player throws a few, and a flood of them would
/// hold this device up.
constexpr int MostMirroredInFlight = 20;

}  // namespace

rooms::Values GRENADE_INIT_DATA::ToCreationData() const {
    return {Start_Pos,
            Throw_Force,
            Atk_Power,
            Bomb_Radius,
            engine::ToInt(Weapon_Type),
            engine::ToInt(Player_Script->Area_Type)};
}

void GRENADE_Script::OnCreate() {
    GamePlay_Script = Link_Script::i().GamePlay_Script_Return();
    Owner().Get<physics::Collider>()->Touched.Subscribe(this, [this](physics::Collider&) { Explode(); });
    Net_View->Instantiated.Subscribe(this, [this](const rooms::Values& values) { OnNetworkInstantiate(values); });
    Net_View->On<>("Network_Destroy", [this] { Destroy(); });
}

/// A bomb that names any side but its maker's is discarded: it would do its damage here.
void GRENADE_Script::OnNetworkInstantiate(const rooms::Values& values) {
    const bool tooMany = !Net_View->IsMine() && CountMirrored<GRENADE_Script>() > MostMirroredInFlight;
    if (const auto data = Unpack<engine::Vec3, engine::Vec3, float, float, int, int>(values); data && !tooMany) {
        const auto [start, force, power, radius, type, side] = *data;
        for (const auto& thrower : {GamePlay_Script->Player_A_Script, GamePlay_Script->Player_B_Script}) {
            if (!thrower || engine::ToInt(thrower->Area_Type) != side || thrower->IsOwn() != Net_View->IsMine())
                continue;
            return Grenade_Shot({start, force, power, radius, static_cast<WEAPON_TYPE>(type), thrower});
        }
    }
    Destroy();
}

void GRENADE_Script::Grenade_Shot(const GRENADE_INIT_DATA& data) {
    Grenade_Data = data;
    Owner().SetPosition(data.Start_Pos);
    Rigidbody_Component->AddForce(data.Throw_Force);
}

void GRENADE_Script::Operation() {
    Auto_Destroy_Time += engine::Time::Delta();
    const bool replay = GamePlay_Script->GamePlay_State == GAMEPLAY_STATE::GAME_PLAY_LAST_SHOT;
    if (replay || Auto_Destroy_Time >= LifeSeconds) Destroy();
}

void GRENADE_Script::Explode() {
    const auto thrower = Grenade_Data.Player_Script;
    if (!IsLive() || !thrower || !(thrower->IsOwn() || thrower->IsBot())) return;
    thrower->Grenade_Damage_Operation(Owner().Position(), Grenade_Data.Atk_Power, Grenade_Data.Bomb_Radius,
                                      Grenade_Data.Weapon_Type, Player_Grenade_One_Check);
    Destroy();
}

/// It is hidden at once, since a shared object goes only when the room says so.
void GRENADE_Script::Destroy() {
    Owner().SetActive(false);
    Net_View->DestroyEverywhere();
}
