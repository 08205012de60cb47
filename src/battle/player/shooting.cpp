/*
 * Runs the own player's gun as a state machine: each Shot_Operation call does one step of standing
 * ready, shooting or reloading, and the step itself picks the next state in Shooting_State. A shot
 * casts its pellets first, then shows them, spends the bullet and reports the new count to the
 * room and the HUD. The plasma gun draws one lasting beam instead of tracers, and that beam has to
 * be moved while shooting and removed when fire ceases. Throws share Shooting_State, so the gun
 * rests while one is under way.
 */
#include "battle/battle_hud.h"
#include "battle/director/director.h"
#include "battle/player/char_3d.h"
#include "battle/player/player.h"
#include "battle/weapons/laser_beam.h"
#include "battle/weapons/weapon.h"
#include "enemies/effects.h"
#include "engine/physics/queries.h"
#include "engine/scene/template.h"
#include "game/cheat_script.h"
#include "net/battle_mode.h"

namespace {

constexpr float RecoilSeconds = 0.1f;

bool IsPlasmaGun(const WEAPON_Script& weapon) {
    return weapon.Weapon_E_Type_Return() == eWeaponType::WT_MNG4;
}

}  // namespace

void PLAYER_Script::Shot_Operation() {
    const auto weapon = Use_Weapon_Script();
    if (!IsOwn() || !weapon) return;
    // Leaving play stops the barrels and the beam but keeps Shooting_State, so a reload goes on
    // from the same state once play resumes.
    if (!IsInPlay()) return CeaseFire(*weapon);
    switch (Shooting_State) {
        case SHOOTING_STATE::IDLE: return StandReady(*weapon);
        case SHOOTING_STATE::SHOOTING: return KeepShooting(*weapon);
        case SHOOTING_STATE::RELOADING: return KeepReloading(*weapon);
        case SHOOTING_STATE::GRENADE:
        case SHOOTING_STATE::FIRE_BOTTLE: return;
    }
}

void PLAYER_Script::StandReady(WEAPON_Script& weapon) {
    if (Shot_Button_Check) {
        weapon.Idle_Stop();
        weapon.Run_Stop();
        Shooting_State = SHOOTING_STATE::SHOOTING;
    } else if (IsPlay_Walk_Ani) {
        weapon.Idle_Stop();
        weapon.Run_Play();
    } else {
        weapon.Run_Stop();
        weapon.Idle_Play();
    }
    // Comes last so that an empty magazine overrides the SHOOTING set above: pressing the button
    // with 0 bullets leads straight to a reload.
    if (weapon.Magazine_NOW == 0) Shooting_State = SHOOTING_STATE::RELOADING;
}

void PLAYER_Script::KeepShooting(WEAPON_Script& weapon) {
    // Comes before the animation check, so the beam follows the aim between shots too, not just
    // when a bullet leaves.
    PlasmaGun_LaserBeam_Move();
    // Any clip, not only the shot's: a weapon that is still being raised could not show or sound a shot.
    if (weapon.Animation_isPlaying()) return;
    if (Shot_Button_Check && weapon.Magazine_NOW > 0) return FireShot(weapon);

    // Reached with the button released or the magazine empty. Button held at 0 bullets gives
    // RELOADING; button released gives IDLE, where StandReady still starts a reload if the
    // magazine is empty.
    Shooting_State = Shot_Button_Check ? SHOOTING_STATE::RELOADING : SHOOTING_STATE::IDLE;
    CeaseFire(weapon);
}

void PLAYER_Script::CeaseFire(WEAPON_Script& weapon) {
    weapon.MiniGun_Barrels_State = MINIGUN_BARRELS_STATE::ROTATE_END;
    PlasmaGun_LaserBeam_Disable();
}

void PLAYER_Script::FireShot(WEAPON_Script& weapon) {
    // Cleared once per shot, not per pellet, because Aim_Hit_View below shows one result for the
    // whole shot.
    Zombie_Hit_Check = AIM_HIT_CHECK::NO_HIT;
    std::vector<Vec3> hitPoints;
    for (int pellet = 0; pellet < weapon.Pellets(); ++pellet) {
        // Shot_Laser_Effect sends a tracer to the mirror only while this is set.
        Shot_Laser_Effect_Check = true;
        hitPoints.push_back(Shot_Hit_Check_Operation(THROUGH_SHOT_STATE::NORMAL));
    }
    // Does nothing while a beam exists, so holding the button keeps one beam through many shots.
    if (IsPlasmaGun(weapon)) PlasmaGun_LaserBeam_Make();

    // The shot that clears the stage is shown by the last-shot replay instead.
    const bool lastShot = GamePlay_Script->LastShot_Clear_Check();
    if (!lastShot) ShowShot(weapon, hitPoints);

    // Must precede the BULLET_REMAIN save, which reads Magazine_NOW; the other way round the room
    // would hold one bullet too many.
    SpendBullet(weapon);
    if (IsDefenseBattle()) weapon.MiniGun_Barrels_State = MINIGUN_BARRELS_STATE::ROTATE_START;
    PVP_Area_Same_Data_Save(PVP_SEND_DATA_TYPE::BULLET_REMAIN);
    ++Weapon_Shot_Count;
    if (IsOwn()) CountShotForHint();
    GamePlay_UI_Script->Aim_Plus();
    GamePlay_UI_Script->Aim_Hit_View(Zombie_Hit_Check);

    // Online the camera shakes even for the last shot. Elsewhere the last shot and defense battles
    // go without.
    if (IsOnlineBattle()) {
        Camera_Shake_Start(RecoilSeconds, weapon.Camera_Shake_PVP_Value);
    } else if (!IsDefenseBattle() && !lastShot) {
        Camera_Shake_Start(RecoilSeconds, weapon.Camera_Shake_Scenario_Value);
    }
}

void PLAYER_Script::ShowShot(WEAPON_Script& weapon, const std::vector<Vec3>& hitPoints) {
    if (!IsPlasmaGun(weapon)) {
        for (const Vec3& point : hitPoints) Shot_Laser_Effect(point);
    }
    weapon.Shot_Play();
}

void PLAYER_Script::SpendBullet(WEAPON_Script& weapon) {
    const bool cheat = IsOwn() && CHEAT_Script::Cheat_Data_Use_Check() && CHEAT_Script::Cheat_Player_No_Reload;
    // A bullet is free while the skill buff has time left, in a defense battle, or with the own
    // player's no-reload cheat.
    if (ActiveSkill_Buff_Duration_Time <= 0 && !IsDefenseBattle() && !cheat) weapon.Bullet_Minus(1);
}

/// The weapon times the reload itself.
void PLAYER_Script::KeepReloading(WEAPON_Script& weapon) {
    // BeginReload moves IDLE to RELOAD_START, so the start steps run once. The two middle states
    // just wait for the weapon to move on, and RELOAD_END closes the cycle.
    switch (weapon.Reload_State) {
        case RELOAD_STATE::IDLE:
            GamePlay_UI_Script->Aim_UI_View(false);
            Use_Weapon_Buff_Effect_View(false);
            BeginReload(weapon);
            break;
        case RELOAD_STATE::RELOAD_START: break;
        case RELOAD_STATE::RELOADING: GamePlay_UI_Script->Reload_Gauge_UI_View(true, weapon); break;
        case RELOAD_STATE::RELOAD_END:
            FinishReload(weapon);
            ++Weapon_Reload_Count;
            GamePlay_UI_Script->Aim_UI_View(true);
            GamePlay_UI_Script->Reload_Gauge_UI_View(false, weapon);
            Use_Weapon_Buff_Effect_View(true);
            break;
    }
}

void PLAYER_Script::BeginReload(WEAPON_Script& weapon) {
    PlayOnBody(ANIMATOR_KIND::RELOAD);
    Announce(PVP_ACTION_TEXT::RELOAD);
    weapon.MiniGun_Barrels_State = MINIGUN_BARRELS_STATE::ROTATE_END;
    weapon.Reload_State = RELOAD_STATE::RELOAD_START;
}

void PLAYER_Script::FinishReload(WEAPON_Script& weapon) {
    // Back to IDLE, or the next reload would skip BeginReload and finish at once.
    weapon.Reload_State = RELOAD_STATE::IDLE;
    weapon.Magazine_Reload_Init();
    Shooting_State = SHOOTING_STATE::IDLE;
}

/// Gives the point where the bullet ends.
engine::Vec3 PLAYER_Script::Shot_Hit_Check_Operation(THROUGH_SHOT_STATE through) {
    const engine::Ray ray = ShotRay();
    if (through == THROUGH_SHOT_STATE::NORMAL) return LandBullet(ray, CastShot(ray));

    // The end of a bullet that hits nothing is worked out first; each hit then replaces it, so the
    // last one handled gives the returned point.
    Vec3 end = LandBullet(ray, std::nullopt);
    for (const physics::RayHit& hit :
         physics::RaycastAll(ray.Origin, ray.Direction, physics::Unlimited, Player_Except_Layer)) {
        end = LandBullet(ray, hit);
    }
    return end;
}

void PLAYER_Script::Shot_Laser_Effect(Vec3 target) {
    effects::Shot_Laser_Effect(effects::Tracer::Own,
                               IsOwn() ? Shot_Start_Transform() : Char_3D_Script->Shot_Start_Pos_OJ, target);
    if (Shot_Laser_Effect_Check) SendToMirror("Shot_Laser_Effect", {target, true});
}

void PLAYER_Script::PlasmaGun_LaserBeam_Make() {
    if (PlasmaGun_Laser_OJ) return;
    PlasmaGun_Laser_OJ = engine::Instantiate("6_Effect_Prefab/PLASMA_LASER_BEAM", Shot_Start_Transform());
    // Sets the length at once, so the new beam does not wait for the next KeepShooting to reach
    // its target.
    PlasmaGun_LaserBeam_Move();
}

void PLAYER_Script::PlasmaGun_LaserBeam_Move() {
    if (!PlasmaGun_Laser_OJ) return;
    const engine::Ray ray = PlasmaGun_Screen_Camera_Ray();
    const auto hit = CastShot(ray);
    // Without a hit the beam still needs an end, so it runs to MissRange along the ray.
    PlasmaGun_Laser_OJ->Get<LaserBeam>()->Reach(hit ? hit->Point : ray.At(MissRange));
}

void PLAYER_Script::PlasmaGun_LaserBeam_Disable() {
    // Emptying the field along with the beam makes Move stop and lets Make build a new one at the
    // next shot.
    engine::Destroy(std::exchange(PlasmaGun_Laser_OJ, nullptr));
}
