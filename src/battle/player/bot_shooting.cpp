/*
 * Runs a bot's weapon as a state machine that AI_Shot_Operation advances by one step a call, so it
 * has to be called repeatedly. From idle, the bot's shot button leads to shooting and an empty
 * magazine to reloading. Shots start at the chest pivot with a random spread, and each pellet is
 * traced on its own.
 */
#include "battle/bot/bot.h"
#include "battle/player/char_3d.h"
#include "battle/player/player.h"
#include "battle/weapons/weapon.h"
#include "engine/physics/queries.h"
#include "engine/scene/time.h"

namespace {

// Metres to either side for each metre forward.
constexpr float BulletSpread = 0.02f;
constexpr float PelletSpread = 0.05f;

}  // namespace

void PLAYER_Script::AI_Shot_Operation() {
    const auto weapon = Use_Weapon_Script();
    if (!IsBot() || !IsInPlay() || !weapon) return;
    switch (Shooting_State) {
        case SHOOTING_STATE::IDLE:
            if (Shot_Button_Check) Shooting_State = SHOOTING_STATE::SHOOTING;
            // Tested after the button, so an empty magazine wins when both apply.
            if (weapon->Magazine_NOW == 0) Shooting_State = SHOOTING_STATE::RELOADING;
            return;
        case SHOOTING_STATE::SHOOTING: return BotKeepShooting(*weapon);
        case SHOOTING_STATE::RELOADING: return BotKeepReloading(*weapon);
        case SHOOTING_STATE::GRENADE:
        // Nothing is fired or reloaded during a throw, and these two states are left unchanged
        // here.
        case SHOOTING_STATE::FIRE_BOTTLE: return;
    }
}

void PLAYER_Script::BotKeepShooting(WEAPON_Script& weapon) {
    // The weapon's animation sets the pace: no shot, and no return to idle either, until it has
    // finished.
    if (weapon.Animation_isPlaying()) return;
    if (!Shot_Button_Check) {
        Char_3D_Script->Ani_Play(ANIMATOR_KIND::IDLE);
        Shooting_State = SHOOTING_STATE::IDLE;
        return;
    }
    // When the magazine runs out in the middle of shooting, the bot is told to change weapon; the
    // reload state is entered only from idle.
    if (weapon.Magazine_NOW == 0) return PVP_AI_Script::i().Weapon_Change_Opeartion();

    // Each pellet gets its own random direction and trail, but the whole shot spends one bullet
    // and adds one to Reload_Point.
    for (int pellet = 0; pellet < weapon.Pellets(); ++pellet) Shot_Laser_Effect(AI_Shot_Hit_Check_Operation());
    weapon.Shot_Play();
    SpendBullet(weapon);
    ++PVP_AI_Script::i().Reload_Point;
    Char_3D_Script->Muzzle_Effect();
    Char_3D_Script->Ani_Play(ANIMATOR_KIND::FIRE);
}

void PLAYER_Script::BotKeepReloading(WEAPON_Script& weapon) {
    // A reload is begun in one call and finished in a later one. In between neither branch
    // applies, and the bot waits.
    if (weapon.Reload_State == RELOAD_STATE::IDLE) {
        PVP_AI_Script::i().Reload_Point_Check = false;
        PVP_AI_Script::i().Reload_Point = 0;
        BeginReload(weapon);
    } else if (weapon.Reload_State == RELOAD_STATE::RELOAD_END) {
        FinishReload(weapon);
        Char_3D_Script->Ani_Play(ANIMATOR_KIND::IDLE);
    }
}

/// Gives the point where the bullet ends.
engine::Vec3 PLAYER_Script::AI_Shot_Hit_Check_Operation() {
    const engine::Object& chest = *Char_3D_Script->Chest_Rotation_OJ;
    const float spread = Use_Weapon_Script()->Weapon_Type == WEAPON_TYPE::SHOTGUN ? PelletSpread : BulletSpread;
    // The offsets are per metre forward, so at 20 m a shotgun pellet lands up to about 1 m off on
    // either axis, and other bullets up to 0.4 m.
    const Vec3 aim{engine::Random().Range(-spread, spread), engine::Random().Range(-spread, spread), 1};
    // The direction is built with z as forward and then turned by the chest's rotation;
    // normalizing gives it length 1.
    const engine::Ray ray{chest.Position(), chest.Rotation() * normalize(aim)};
    return LandBullet(ray, physics::Raycast(ray.Origin, ray.Direction));
}

bool PLAYER_Script::AI_Shot_Atk_Check(std::string_view objectName) const {
    const engine::Object& chest = *Char_3D_Script->Chest_Rotation_OJ;
    // Checks everything along the chest's forward line, without spread, so an object also counts
    // when it stands behind another.
    return std::ranges::any_of(physics::RaycastAll(chest.Position(), chest.Forward()),
                               [&](const physics::RayHit& hit) { return hit.Collider->Owner().Name() == objectName; });
}
