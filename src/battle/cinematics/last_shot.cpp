/*
 * Replays the final shot by moving objects around a running timeline. Init copies the shot's data,
 * dresses the scene with the shooter's weapon and hands, and places the root at the shooter.
 * LateUpdate then waits for the cut and the hit, and after the hit turns to following the victim.
 * Hit_Check divides the two phases, and Init has to come before either.
 */
#include "battle/cinematics/last_shot.h"

#include "battle/player/player.h"
#include "battle/weapons/weapon.h"
#include "battle/weapons/weapon_models.h"
#include "enemies/zombie/zombie.h"
#include "engine/anim/timeline.h"
#include "engine/core/text_format.h"
#include "engine/physics/queries.h"
#include "engine/scene/time.h"
#include "foundation/sound_manager.h"

REGISTER_COMPONENT(LAST_SHOT_ANI_Script)
REGISTER_COMPONENT(LastShot_Ani_Speed_Script)

namespace {

using engine::Vec3;

constexpr float WeaponHeight = 1.8f;
constexpr float ShotSoundTime = 0.1f;
constexpr float CloseUpTime = 0.5f;  ///< Neither the cut nor the hit is looked for before this.
constexpr float FollowRate = 2;
constexpr float SightShare = 0.8f;  ///< The rest of the line of sight may pass through the victim.
constexpr int HiddenFramesBorne = 3;
constexpr Vec3 ViewFromAbove{0, 3, 1.5f};

bool IsBoss(const ZOMBIE_Script& zombie) {
    // Relies on the boss types being neighbours in the enum.
    return zombie.Zombie_Type >= ZOMBIE_TYPE::BOSS_1 && zombie.Zombie_Type <= ZOMBIE_TYPE::BOSS_3;
}

// An index that matches no object hides them all.
void ShowOnly(std::span<const engine::Handle<engine::Object>> objects, int shown) {
    for (int index = 0; index < std::ssize(objects); ++index) objects[index]->SetActive(index == shown);
}

void Approach(engine::Object& object, Vec3 target) {
    // Covers a share of the remaining way, so the motion slows as it nears the target: a frame of
    // 0.02 seconds closes 4 percent of the gap.
    object.SetPosition(engine::Lerp(object.Position(), target, FollowRate * engine::Time::Delta()));
}

}  // namespace

void LAST_SHOT_ANI_Script::Init(const LAST_SHOT_INIT_DATA& data, Delegate_Void struck) {
    Last_Shot_Init_Data = data;
    Exit_Del = std::move(struck);
    Use_Weapon_Data_Init();
    Owner().SetPosition(data.Player_Script->Owner().Position() + engine::AxisUp * WeaponHeight);
    Owner().LookAt(data.Last_Shot_Target_Vec);
}

void LAST_SHOT_ANI_Script::Use_Weapon_Data_Init() {
    using enum eWeaponGroupType;
    const PLAYER_Script& player = *Last_Shot_Init_Data.Player_Script;
    const WEAPON_Script& weapon = *player.Use_Weapon_Script();
    // Counted from WGT_AR, so that the three groups index the arrays from 0. Characters count from
    // 1, hence the subtraction for the hands.
    const int group = engine::ToInt(weapon.WeaponGroupType) - engine::ToInt(WGT_AR);
    ShowOnly(Muzzle_Effect_OJ, group);
    ShowOnly(Bullet_OJ, group);
    ShowOnly(Hands_OJ, engine::ToInt(player.CHAR_TYPE) - 1);
    for (const auto& [number, model] : FindWeaponModels(*Weapon_Set_OJ, "Weapon_", {WGT_AR, WGT_SG, WGT_MG})) {
        model->SetActive(number == weapon.Weapon_Index_Return());
    }
}

void LAST_SHOT_ANI_Script::LateUpdate() {
    // The frame of the hit still ends in Ani_Operation; following the victim starts with the next
    // one.
    if (!Hit_Check) return Ani_Operation();
    // The corpse is removed in time, while this stays until the scene ends.
    if (const auto zombie = Last_Shot_Init_Data.Last_Zombie_Script) {
        RaycastHit_Camera_Move_Operation(*zombie);
        FollowVictim(*zombie);
    }
}

void LAST_SHOT_ANI_Script::Ani_Operation() {
    const LAST_SHOT_INIT_DATA& data = Last_Shot_Init_Data;
    SoundManager& sounds = SoundManager::i();
    // The time is tested first, so the flag is not spent before the sound is due. A frame may step
    // past the exact moment, hence the >=.
    if (Playable_Director->Time() >= ShotSoundTime && !std::exchange(Fire_Sound_Check, true)) {
        sounds.Sound_Play_UI_SE("Finish_Shot");
    }
    if (Playable_Director->Time() < CloseUpTime) return;
    // At the cut the root jumps to a point Flight metres short of the target, so that the bullet's
    // travel ends on it. For a shot from z = 0 at a target at z = 50, a Flight of 12 puts the root
    // at z = 38, facing the target.
    if (!PC_OJ->IsActiveSelf() && !std::exchange(PC_View_Check, true)) {
        const Vec3 back = engine::Normalized(data.Last_Shot_Start_Vec - data.Last_Shot_Target_Vec);
        Owner().SetPosition(data.Last_Shot_Target_Vec + back * Flight);
        Owner().LookAt(data.Last_Shot_Target_Vec);
        sounds.Sound_Play_UI_SE(engine::Format("Finish_Acc_{0}", data.Last_Shot_Make_Index));
    }
    if (Hit_Effect_OJ->IsActiveSelf()) {
        Exit_Del();
        // From here on LateUpdate no longer enters this method, which keeps the delegate to a
        // single call.
        Hit_Check = true;
        sounds.Sound_Play_UI_SE("Finish_Behit");
    }
}

/// The camera looks after the bullet's object.
void LAST_SHOT_ANI_Script::FollowVictim(const ZOMBIE_Script& zombie) {
    // Stands in for a zombie that has no health bar position.
    const ObjectHandle fallback = IsBoss(zombie) ? ObjectHandle(zombie.Berserk_OJ) : zombie.Throw_Start_OJ;
    Approach(*Move_Bullet_OJ, (zombie.HP_Bar_Pos_OJ ? ObjectHandle(zombie.HP_Bar_Pos_OJ) : fallback)->Position());
}

void LAST_SHOT_ANI_Script::RaycastHit_Camera_Move_Operation(const ZOMBIE_Script& zombie) {
    if (!Follow_Camera_OJ || IsBoss(zombie)) return;
    // The count is never reset, so the hidden frames need not follow one another. After the third,
    // the camera glides for good to a point 3 above the victim and 1.5 along its own z axis,
    // turning with it.
    if (Last_Camera_Move_Check_Count >= HiddenFramesBorne) {
        return Approach(*Follow_Camera_OJ, zombie.Owner().Position() + zombie.Owner().Rotation() * ViewFromAbove);
    }
    // With the bullet's object 10 metres away the ray is 8 metres long, so a hit on the last 2
    // metres does not count as an obstacle.
    const float sight = SightShare * distance(Main_Camera_OJ->Position(), Move_Bullet_OJ->Position());
    if (physics::Raycast(Main_Camera_OJ->Position(), Main_Camera_OJ->Forward(), sight)) ++Last_Camera_Move_Check_Count;
}

void LastShot_Ani_Speed_Script::OnFieldsChanged() {
    // The scale belongs to engine::Time and not to this object, so the last value written stays in
    // force until another is set.
    engine::Time::SetScale(Speed_Value);
}
