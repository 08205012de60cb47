/*
 * Flies a rocket under constant thrust until it touches something, its time runs out or the
 * last-shot replay begins. Only a contact deals damage; the other two just remove it. Init must
 * come first, as it places the rocket and listens for contacts.
 */
#include "battle/weapons/rocket.h"

#include "battle/director/director.h"
#include "battle/link.h"
#include "battle/player/player.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigid_body.h"
#include "engine/scene/time.h"

REGISTER_COMPONENT(ROCKET_BULLET_Script)

namespace {

constexpr float LifeSeconds = 5;

}  // namespace

void ROCKET_BULLET_Script::Init(const ROCKET_BULLET_INIT_DATA& data) {
    GamePlay_Script = Link_Script::i().GamePlay_Script_Return();
    Rocket_Bullet_Data = data;
    Owner().SetPosition(data.Start_Pos);
    Owner().SetRotation(data.Start_Rotation);
    Owner().Get<physics::Collider>()->Touched.Subscribe(this, [this](auto&&...) { Explode(); });
}

/// Once for each physics step, so that the flight is the same at any frame rate.
void ROCKET_BULLET_Script::FixedUpdate() {
    Rigidbody_Component->AddRelativeForce(engine::AxisForward * Rocket_Bullet_Data.Move_Speed);
}

void ROCKET_BULLET_Script::Update() {
    // Without a director, which Init fetches, there is no state to read and the lifetime does not
    // run.
    if (!GamePlay_Script) return;
    Auto_Destroy_Time += engine::Time::Delta();
    const bool replay = GamePlay_Script->GamePlay_State == GAMEPLAY_STATE::GAME_PLAY_LAST_SHOT;
    if (replay || Auto_Destroy_Time >= LifeSeconds) engine::Destroy(Owner());
}

void ROCKET_BULLET_Script::Explode() {
    // The flag is set by the first contact, so a rocket that touches two colliders still deals its
    // damage once.
    if (std::exchange(Contact_One_Check, true)) return;
    const ROCKET_BULLET_INIT_DATA& data = Rocket_Bullet_Data;
    data.Player_Script->Grenade_Damage_Operation(Owner().Position(), data.Atk_Power, GameConst::GRENADE_EXPLOSIONAREA,
                                                 data.Weapon_Type, Player_Grenade_One_Check);
    engine::Destroy(Owner());
}
