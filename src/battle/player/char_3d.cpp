/*
 * Shows a player's body as seen from outside: the weapon in hand, its animations, and a chest that
 * follows the aim. Char_3D_Init has to come first, as it fills the model table and switches the
 * work on; Weapon_Init then picks a model and the matching hold. Every LateUpdate turns the chest
 * pivot toward a received rotation or, in AI play, toward a target, and then poses the chest.
 * Die_Init switches all of this off.
 */
#include "battle/player/char_3d.h"

#include "battle/weapons/weapon_models.h"
#include "engine/anim/animator.h"
#include "engine/core/text_format.h"
#include "engine/scene/time.h"
#include "game/play_state.h"

REGISTER_COMPONENT(CHAR_3D_Script)

namespace {

using enum eWeaponGroupType;

constexpr float IdleBlend = 0.1f;
constexpr float MirrorTurnRate = 10;
constexpr float DegreesPerAimSpeed = 30;

std::string StateOf(eWeaponGroupType group, ANIMATOR_KIND kind) {
    // Indexed by the enum's value, so the names have to keep the order of ANIMATOR_KIND. A machine
    // gun's reload becomes "MG_Reload".
    constexpr std::string_view actions[] = {"Idle", "Fire", "Reload", "Grenade_Throw", "Weapon_Change"};
    // Handled before the lookup because the table has no entry for it; the state is the same for
    // all weapon groups.
    if (kind == ANIMATOR_KIND::DEAD) return "Dead";
    return engine::Format("{0}_{1}",
                          group == WGT_MG   ? "MG"
                          : group == WGT_SG ? "SG"
                                            : "AR",
                          actions[engine::ToInt(kind)]);
}

}  // namespace

void CHAR_3D_Script::Char_3D_Init() {
    Weapon_OJ_Dic = FindWeaponModels(*Weapon_R_OJ, "Weapon_", {WGT_AR, WGT_SG, WGT_MG});
    for (const auto& [number, model] : Weapon_OJ_Dic) model->SetActive(false);
    Operation_Check = true;
}

void CHAR_3D_Script::Weapon_Init(eWeaponGroupType group, int weaponIndex) {
    // A group or number that is not known here leaves the present weapon in hand.
    if (!IsMainGroup(group) || !Weapon_OJ_Dic.contains(weaponIndex)) return;
    // 0 means that no weapon has been shown yet. Hiding the old model before showing the new one
    // also works when both are the same.
    if (Weapon_Now_Index != 0) Weapon_OJ_Dic.at(Weapon_Now_Index)->SetActive(false);
    Weapon_Group_Type = group;
    Weapon_Now_Index = weaponIndex;
    Weapon_OJ_Dic.at(weaponIndex)->SetActive(true);
    // HoldInUse goes by Weapon_Group_Type, so the group has to be set before this line, and before
    // the idle state is chosen below.
    Shot_Start_Pos_OJ = HoldInUse().Shot_Start_Pos_OJ;
    Ani_Play(ANIMATOR_KIND::IDLE);
}

/// The dead stay down, whatever arrives late from the other device.
void CHAR_3D_Script::Ani_Play(ANIMATOR_KIND kind) {
    if (!Operation_Check) return;
    const std::string state = StateOf(Weapon_Group_Type, kind);
    anim::Animator& animator = *Animator_Component;
    const int Base_Layer_Index = animator.LayerIndex("Base_Layer");
    const int Upper_Layer_Index = animator.LayerIndex("Upper_Layer");
    if (kind == ANIMATOR_KIND::IDLE) {
        animator.CrossFade(state, IdleBlend, Base_Layer_Index);
        // Idle blends in on both layers, and death starts on both at once. The other actions play
        // on the upper layer only, so the base layer keeps its state.
        animator.CrossFade(state, IdleBlend, Upper_Layer_Index);
        return;
    }
    if (kind == ANIMATOR_KIND::DEAD) animator.Play(state, Base_Layer_Index);
    animator.Play(state, Upper_Layer_Index);
}

void CHAR_3D_Script::Muzzle_Effect() {
    // Switching the object off and on again restarts the flash even if the last one is still
    // showing.
    HoldInUse().Shot_Muzzle_OJ->SetActive(false);
    HoldInUse().Shot_Muzzle_OJ->SetActive(true);
}

void CHAR_3D_Script::Die_Init() {
    // The animation has to start before the flag is cleared, because Ani_Play does nothing once it
    // is false.
    Ani_Play(ANIMATOR_KIND::DEAD);
    Operation_Check = false;
}

void CHAR_3D_Script::Chest_Rotation(engine::Quat rotation) {
    constexpr float Tolerance = 0.01f;
    // Only a rotation of about unit length is taken. One of length 0, for example, is dropped, and
    // the previous target stays.
    if (std::abs(length(rotation) - 1) < Tolerance) Target_Rotation = rotation;
}

void CHAR_3D_Script::Target_Transform_Init(ObjectHandle target, float aimMoveSpeed) {
    Target_Transform = target;
    Aim_Move_Speed = aimMoveSpeed;
}

/// After the animator, so that the aim overrides the chest's animated pose.
void CHAR_3D_Script::LateUpdate() {
    if (!Operation_Check) return;
    Angle_Move_Operation();
    Char_Chest_LookAt_Operation();
}

const CHAR_3D_Script::Hold& CHAR_3D_Script::HoldInUse() const {
    return Weapon_Group_Type == WGT_MG ? MG : Weapon_Group_Type == WGT_SG ? SG : AR;
}

void CHAR_3D_Script::Angle_Move_Operation() {
    engine::Object& pivot = *Chest_Rotation_OJ;
    if (!PlayState().isPlayWithAI) {
        // Until the first aim arrives there is nothing to turn toward.
        if (Target_Rotation) {
            pivot.SetLocalRotation(
                engine::Slerp(pivot.LocalRotation(), *Target_Rotation, engine::Time::Delta() * MirrorTurnRate));
        }
    } else if (Target_Transform) {
        // The helper object is pointed straight at the target, and the pivot then follows its
        // rotation at a limited rate.
        AI_LookAt_Transform->LookAt(Target_Transform->Position());
        // This turn has a steady speed: an aim speed of 2 gives 60 degrees a second, or 1.2 in a
        // frame of 0.02 s.
        const float step = engine::Time::Delta() * Aim_Move_Speed * DegreesPerAimSpeed;
        pivot.SetRotation(engine::RotateTowards(pivot.Rotation(), AI_LookAt_Transform->Rotation(), step));
    }
}

void CHAR_3D_Script::Char_Chest_LookAt_Operation() {
    Char_Chest->LookAt(Chest_View_OJ->Position());
    // LookAt replaces the rotation, so the offset for the weapon's hold has to come after it. For
    // the same reason the offset does not build up over frames.
    Char_Chest->Rotate(HoldInUse().Chest_Offset);
}
