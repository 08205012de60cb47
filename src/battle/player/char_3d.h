#pragma once

#include <array>
#include <map>
#include <optional>

#include "data/enums/weapons.h"
#include "engine/scene/component.h"

namespace anim {
class Animator;
}

ENUM(ANIMATOR_KIND, IDLE, FIRE, RELOAD, GRENADE, WEAPON_CHANGE, DEAD)

/// The body that an online opponent is seen as. It holds the weapon in use and aims with its chest.
class CHAR_3D_Script : public engine::Component {
    using ObjectHandle = engine::Handle<engine::Object>;

public:
    void Char_3D_Init();
    /// A model number or group that the body does not have changes nothing.
    void Weapon_Init(eWeaponGroupType group, int weaponIndex);
    void Ani_Play(ANIMATOR_KIND kind);
    void Muzzle_Effect();
    void Die_Init();

    /// The aim of the person on the other device.
    void Chest_Rotation(engine::Quat rotation);
    /// What the bot aims at.
    void Target_Transform_Init(ObjectHandle target, float aimMoveSpeed);

    ObjectHandle Chest_Rotation_OJ;  ///< Its forward axis is the line of fire.
    ObjectHandle Shot_Start_Pos_OJ;  ///< The muzzle of the group in hand.
    bool Operation_Check = false;

protected:
    void LateUpdate() override;

private:
    /// How the body holds the weapons of one group.
    struct Hold {
        ObjectHandle Shot_Start_Pos_OJ;
        ObjectHandle Shot_Muzzle_OJ;
        engine::Vec3 Chest_Offset;  ///< Degrees by which the chest is turned from the line of fire.
        FIELDS(Shot_Start_Pos_OJ, Shot_Muzzle_OJ, Chest_Offset)
    };

    const Hold& HoldInUse() const;
    void Angle_Move_Operation();
    void Char_Chest_LookAt_Operation();

    ObjectHandle Char_Chest;
    ObjectHandle Chest_View_OJ;
    ObjectHandle AI_LookAt_Transform;
    ObjectHandle Weapon_R_OJ;
    engine::Handle<anim::Animator> Animator_Component;
    Hold AR, SG, MG;
    FIELDS(Chest_Rotation_OJ, Char_Chest, Chest_View_OJ, AI_LookAt_Transform, Weapon_R_OJ, Animator_Component, AR, SG,
           MG)

    eWeaponGroupType Weapon_Group_Type = eWeaponGroupType::WGT_AR;
    std::optional<engine::Quat> Target_Rotation;
    ObjectHandle Target_Transform;
    float Aim_Move_Speed = 0;
    int Weapon_Now_Index = 0;
    std::map<int, ObjectHandle> Weapon_OJ_Dic;
};
