/*
 * Plays a zombie's death and clears it away. BeginDeath runs once, picks a clip or a ragdoll from
 * the flags that the killing hit left, and sets how long the corpse stays; LieDead then counts
 * that time down. At its end an ordinary corpse is removed, while a ping-pong zombie changes sides
 * and lives on. Effects and ragdolls are also sent to the other device.
 */
#include "data/tables/zombie_rows.h"
#include "enemies/battle_director.h"
#include "enemies/battle_player.h"
#include "enemies/boss/boss.h"
#include "enemies/rules.h"
#include "enemies/zombie/mirror.h"
#include "enemies/zombie/zombie.h"
#include "engine/anim/animator.h"
#include "engine/physics/rigid_body.h"
#include "engine/render/mesh.h"
#include "engine/scene/time.h"

using namespace enemies;
using enum ZOMBIE_ANI_INDEX;

namespace {

constexpr float DeathClipTime = 1.5f;
constexpr float RagdollTime = 3;
constexpr float LastShotCorpseTime = 15;

// A killed ping-pong zombie slides toward the other side, lies still, and then crosses.
constexpr float SlideTime = 1;
// Over one second this carries the body 2 units; it then lies still for the second that is left of
// CrossingDelay.
constexpr float SlideSpeed = 2;
constexpr float CrossingDelay = 2;

constexpr float BlastImpulse = 20;
constexpr float BlastRadius = 5;
constexpr float BlastLift = 0.2f;

/// A crawler is hidden for its first moments, while it gets into its pose.
constexpr float RevealTime = 0.5f;

/// The impulse on the limb that was hit; nothing for what is not a bullet.
float BulletImpulse(WEAPON_TYPE weapon) {
    // Only the limb that was hit receives this; blasts push the whole body by another path.
    switch (weapon) {
        case WEAPON_TYPE::RIFLE: return 100;
        case WEAPON_TYPE::SMG:
        case WEAPON_TYPE::HMG: return 150;
        case WEAPON_TYPE::SHOTGUN:
        case WEAPON_TYPE::SNIPER: return 200;
        default: return 0;
    }
}

bool IsBlast(WEAPON_TYPE weapon) {
    return weapon == WEAPON_TYPE::LAUNCHER || weapon == WEAPON_TYPE::GRENADE || weapon == WEAPON_TYPE::GAS_BOMB;
}

}  // namespace

void ZOMBIE_Script::Die_Ani_Start() {
    // A boss keeps its own state, so the waiting death is looked for there first. One that isn't
    // waiting to die is left alone.
    if (Boss_Action_State_Return() == BOSS_ACTION_STATE::DIE_ANI_WAIT) {
        Boss_Script->Boss_Action_State = BOSS_ACTION_STATE::DIE_ANI_INIT;
    } else if (Zombie_Action_State == State::DIE_ANI_WAIT) {
        Zombie_Action_State = State::DIE_ANI_INIT;
    }
}

void ZOMBIE_Script::Zombie_Die_Wait_Check() {
    if (IsOnlineBattle() || Zombie_Action_State != State::DIE_ANI_WAIT) return;
    Zombie_Action_State = State::DIE_ANI_INIT;
    // Runs the step at once instead of waiting for the next Update, so the death begins within
    // this call.
    Zombie_Operation();
}

void ZOMBIE_Script::BeginDeath() {
    Navi_Move_Stop();
    // Triggers still set could pull the animator out of the death clip.
    Animator_ALL_Trigger_Reset();
    Atk_Coroutine_Stop();
    // The beeping loop never ends by itself.
    Suicider_Ready_Sound_Coroutine.Stop();
    Show(Berserk_OJ, false);
    Show(Burn_Effect_OJ, false);
    Show(Suicider_Effect_OJ, false);
    Mirror->PVP_RoomInfo_Zombie_Data_Save();
    MakeDeathEffects();

    // Tested before the ragdoll, since a zombie that will crawl again needs its animator. Kill may
    // have switched that off, so it is turned back on.
    if (IsPingPong()) {
        Show(Head_OJ, !Head_Shot_Die_Check);
        Animator_Component_Init(true);
        // Turned around so that sliding forward in LieDead takes it toward the other side.
        Owner().SetRotation(engine::AngleAxis(180, engine::AxisUp) * Owner().Rotation());
        Mirror->PVP_Now_Sync_Zombie_Pos();
        Animator_Play(ANI_DIE_PVP);
    } else if (Ragdoll_Start_Check) {
        Ragdoll_Start();
        Mirror->Send("Ragdoll_Start");
    } else {
        Show(Head_OJ, !Head_Shot_Die_Check);
        Animator_Play(Head_Shot_Die_Check || Dot_Damage_Die_Check ? ANI_HEAD_DIE : ANI_DIE);
    }

    Destroy_Time = Ragdoll_Start_Check ? RagdollTime : DeathClipTime;
    // Later lines win: a ping-pong zombie killed by a grenade gets 2 seconds, not the ragdoll's 3,
    // and in GAME_PLAY_LAST_SHOT the corpse stays for 15.
    if (IsPingPong()) Destroy_Time = CrossingDelay;
    if (GamePlay_Script->GamePlay_State == GAMEPLAY_STATE::GAME_PLAY_LAST_SHOT) Destroy_Time = LastShotCorpseTime;
    if (IsOnOwnSide() && Zombie_Type != ZOMBIE_TYPE::ANIMAL && Zombie_Type != ZOMBIE_TYPE::BAT) {
        PlaySound(Head_Shot_Die_Check ? "Zombie_Destroy" : "Zombie_Dead_1");
    }
    Zombie_Action_State = State::DIE_ANI;
}

void ZOMBIE_Script::MakeDeathEffects() {
    const Vec3 position = Owner().Position();
    if (Die_Bomb_Effect_Check) {
        Explosion_Make(position + engine::AxisUp);
        Mirror->Send("Explosion_Make", {position + engine::AxisUp});
    }
    if (Die_Smoke_Effect_Check) {
        Smoke_Effect_Make(position);
        Mirror->Send("Smoke_Effect_Make", {position});
    }
}

void ZOMBIE_Script::Explosion_Make(Vec3 Make_Pos) {
    if (Zombie_Type == ZOMBIE_TYPE::BOMBER) {
        // A bomber's burst ignores the given position and is placed one unit below its own.
        MakeEffect("BLOOD_EXPLOSION", Owner().Position() - engine::AxisUp);
    } else {
        MakeEffect("GRENADE_EXPLOSION", Make_Pos);
    }
}

void ZOMBIE_Script::Smoke_Effect_Make(Vec3 Make_Pos) {
    MakeEffect(fmt::format("SMOKE_{}_EFFECT", Zombie_Data->BombSmokeEffect), Make_Pos);
}

void ZOMBIE_Script::LieDead() {
    const bool over = RunsOut(Destroy_Time);
    if (!IsPingPong()) {
        if (over) Mirror->Network_Destroy();
    } else if (over) {
        // It is not removed: the same object goes on as a zombie of the other side.
        Zombie_Switch_Init();
    } else if (CrossingDelay - Destroy_Time <= SlideTime) {
        Owner().Translate(engine::AxisForward * (SlideSpeed * engine::Time::Delta()));
    }
}

void ZOMBIE_Script::Remove() {
    // Taken out of the dictionary before it is destroyed, so that loops over the zombies no longer
    // come across it.
    GamePlay_Script->Zombie_Dictionary_Remove(Zombie_ID);
    engine::Destroy(Hit_Pos_OJ);
    engine::Destroy(Owner());
}

void ZOMBIE_Script::SetRagdoll(bool limp, bool onlyForShow) {
    for (const auto& body : Ragdoll_Rigidbody) {
        body->OnlyForShow = onlyForShow;
        // A kinematic body ignores forces, so the limbs must be released before any impulse is
        // given.
        body->SetKinematic(!limp);
    }
}

void ZOMBIE_Script::Ragdoll_Start() {
    // Nothing in the fight reads where a corpse falls: rays that could meet it wait for its limbs first.
    SetRagdoll(true, true);
    // A running animator would go on posing the limbs against the physics.
    Animator_Component_Init(false);
    // Without a recorded hit one is made up: from the player's muzzle, or the player itself if
    // there is none, to the first body of the ragdoll.
    if (!Ragdoll_Hit.Ragdoll_Hit_OJ) {
        // The other device is not told where the killing shot came from.
        const ObjectHandle muzzle = Target_Player_Script->Shot_Start_Transform();
        engine::Object& trunk = Ragdoll_Rigidbody.at(0)->Owner();
        Ragdoll_Hit = {.Shot_Start_Pos = (muzzle ? *muzzle : Target_Player_Script->Owner()).Position(),
                       .Shot_Hit_Pos = trunk.Position(),
                       .Ragdoll_Hit_OJ = trunk};
    }
    const Vec3 direction = engine::Normalized(Ragdoll_Hit.Shot_Hit_Pos - Ragdoll_Hit.Shot_Start_Pos);
    for (const auto& body : Ragdoll_Rigidbody) {
        // A blast pushes all limbs away from where the shot started, while a bullet pushes just
        // the limb it struck, along its flight.
        if (IsBlast(Ragdoll_Hit.Weapon_Type)) {
            body->AddBlast(BlastImpulse, Ragdoll_Hit.Shot_Start_Pos, BlastRadius, BlastLift);
        } else if (Ragdoll_Hit.Ragdoll_Hit_OJ == &body->Owner()) {
            body->AddImpulse(direction * BulletImpulse(Ragdoll_Hit.Weapon_Type));
        }
    }
}

void ZOMBIE_Script::Die_Layer_Init(std::string_view layer) {
    for (const ObjectHandle& part : Body_Parts) part->SetLayer(layer);
}

void ZOMBIE_Script::Skinned_Mesh_OJ_View(bool View_Check) {
    for (const auto& mesh : Skinned_Mesh_OJ) mesh->SetEnabled(View_Check);
    // Hiding is temporary: it starts a half-second timer, and showing clears it.
    Skinned_Mesh_View_Time = View_Check ? 0 : RevealTime;
}

void ZOMBIE_Script::Skinned_Mesh_OJ_Operation() {
    // The test for a running timer comes first, or a mesh already on view would be shown anew each
    // frame.
    if (Skinned_Mesh_View_Time > 0 && RunsOut(Skinned_Mesh_View_Time)) Skinned_Mesh_OJ_View(true);
}
