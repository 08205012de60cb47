#pragma once

#include <array>

#include "engine/scene/component.h"
#include "foundation/delegates.h"

class PLAYER_Script;
class ZOMBIE_Script;
namespace anim {
class Timeline;
}

struct LAST_SHOT_INIT_DATA {
    engine::Handle<ZOMBIE_Script> Last_Zombie_Script;
    engine::Vec3 Last_Shot_Start_Vec;
    engine::Vec3 Last_Shot_Target_Vec;
    int Last_Shot_Make_Index = 1;  ///< 1 near, 2 middle, 3 far.
    engine::Handle<PLAYER_Script> Player_Script;
};

/// Replays the shot that cleared the stage. Its timeline shows the weapon firing, then hides `PC_OJ` and follows the
/// bullet along +z, and shows `Hit_Effect_OJ` when that strikes.
class LAST_SHOT_ANI_Script : public engine::Component {
public:
    /// `struck` is called once, at the moment of the hit.
    void Init(const LAST_SHOT_INIT_DATA& data, Delegate_Void struck);

protected:
    /// After the timeline, so that the cut and the jump of the root fall in one frame.
    void LateUpdate() override;

private:
    using ObjectHandle = engine::Handle<engine::Object>;

    void Use_Weapon_Data_Init();
    void Ani_Operation();
    void FollowVictim(const ZOMBIE_Script& zombie);
    void RaycastHit_Camera_Move_Operation(const ZOMBIE_Script& zombie);

    engine::Handle<anim::Timeline> Playable_Director;
    ObjectHandle Main_Camera_OJ;
    ObjectHandle Follow_Camera_OJ;
    ObjectHandle PC_OJ;
    ObjectHandle Weapon_Set_OJ;
    ObjectHandle Move_Bullet_OJ;
    ObjectHandle Hit_Effect_OJ;
    std::array<ObjectHandle, 3> Muzzle_Effect_OJ;  ///< By weapon group, as are the bullets.
    std::array<ObjectHandle, 3> Bullet_OJ;
    std::array<ObjectHandle, 4> Hands_OJ;  ///< By character.
    float Flight = 0;                      ///< Metres that the timeline carries the bullet.
    FIELDS(Playable_Director, Main_Camera_OJ, Follow_Camera_OJ, PC_OJ, Weapon_Set_OJ, Move_Bullet_OJ, Hit_Effect_OJ,
           Muzzle_Effect_OJ, Bullet_OJ, Hands_OJ, Flight)

    LAST_SHOT_INIT_DATA Last_Shot_Init_Data;
    Delegate_Void Exit_Del;
    bool Fire_Sound_Check = false;
    bool PC_View_Check = false;
    bool Hit_Check = false;
    int Last_Camera_Move_Check_Count = 0;  ///< Frames in which something has hidden the victim.
};

/// Lets a timeline set the time scale.
class LastShot_Ani_Speed_Script : public engine::Component {
public:
    void OnFieldsChanged() override;

private:
    float Speed_Value = 1;
    FIELDS(Speed_Value)
};
