/*
 * Steers the player's aim and camera. Angle_Control_Operation turns the drag into a stored
 * rotation, and Player_Char_OJ_Move_Operation puts that rotation on the character and passes it to
 * the mirror at intervals. Shake and field of view settle back to rest a little on each call.
 * Steps that belong to the local player return at once when IsOwn is false.
 */
#include "battle/battle_hud.h"
#include "battle/director/director.h"
#include "battle/player/char_3d.h"
#include "battle/player/player.h"
#include "data/enums/modes.h"
#include "enemies/zombie/zombie.h"
#include "engine/anim/clip_player.h"
#include "engine/core/random.h"
#include "engine/physics/queries.h"
#include "engine/render/camera.h"
#include "engine/scene/time.h"
#include "game/covers.h"
#include "net/battle_mode.h"

namespace {

using engine::Time::Delta;

constexpr float AimSendInterval = 0.1f;
constexpr float RestFieldOfView = 45;
constexpr float FieldOfViewReturnRate = 2;

}  // namespace

void PLAYER_Script::Char_Rotation_Speed_Init() {
    // The drag keeps its own copy of the speed, so this has to be called again after the
    // director's value changes.
    Drag.SetSpeed(GamePlay_Script->Player_Rotation_Speed);
}

void PLAYER_Script::Angle_Control_Operation() {
    if (!IsOwn() || Covers().isSceneBlinded) return;
    if (const auto finger = Drag.FollowFinger()) Player_Rotation_Operation(*finger);
}

void PLAYER_Script::Player_Rotation_Operation(engine::Vec2 finger) {
    // The drag starts afresh from wherever the finger is when the block ends.
    if (Move_Angle_Block_Time > 0) return Drag.Reanchor();
    // Turn gives a complete rotation, not a change to add. It is only stored here; the character
    // turns in Player_Char_OJ_Move_Operation.
    Player_Char_OJ_Rotation = Drag.Turn(finger, Player_Char_OJ->LocalRotation());
    Move_END_Angle_Check = false;
}

void PLAYER_Script::Player_Char_OJ_Move_Operation() {
    if (!IsOwn()) return;
    Player_Char_OJ->SetLocalRotation(Player_Char_OJ_Rotation);
    PVP_Char_OJ_Move_Operation();
}

void PLAYER_Script::PVP_Char_OJ_Move_Operation() {
    PVP_Move_Send_Time += Delta();
    if (PVP_Move_Send_Time < AimSendInterval) return;
    // Subtracting the interval instead of zeroing the timer keeps the remainder, so the average
    // stays at ten sends a second. A frame of 0.35 s sends once and leaves 0.25, and the following
    // calls catch up.
    PVP_Move_Send_Time -= AimSendInterval;
    SendToMirror("PVP_Char_OJ_Move_Operation", {Player_Char_OJ->LocalRotation()});
}

void PLAYER_Script::PVP_AI_Char_OJ_Move_Operation(ObjectHandle target, float aimMoveSpeed) {
    if (Char_3D_Script) Char_3D_Script->Target_Transform_Init(target, aimMoveSpeed);
}

void PLAYER_Script::Camera_Shake_Start(float time, float size) {
    if (!IsOwn()) return;
    // A new shake replaces the running one; time and size do not add up.
    Shake_Time = time;
    Shake_Size = size;
}

void PLAYER_Script::Camera_Shake_Operation() {
    if (Shake_Time <= 0) return;
    const Vec3 jolt{engine::Random().Range(-Shake_Size, Shake_Size), engine::Random().Range(-Shake_Size, Shake_Size),
                    0};
    // Time and size both fall by 1 a second. A shake of 1 s and size 1 fades out just as it ends,
    // while one of 1 s and size 0.5 is still after half its time.
    Shake_Time = std::max(0.f, Shake_Time - Delta());
    Shake_Size = std::max(0.f, Shake_Size - Delta());
    // The last step writes the plain standard rotation, so the camera is not left tilted by the
    // final jolt.
    Player_Camera_OJ->SetLocalEuler(Shake_Time > 0 ? Camera_Standard_Rotation + jolt : Camera_Standard_Rotation);
}

void PLAYER_Script::FieldOfView_Operation() {
    // The view eases toward 45 by a share of the remaining gap, 4% in a frame of 0.02 s.
    Player_Camera->FieldOfView =
        engine::Lerp(Player_Camera->FieldOfView, RestFieldOfView, FieldOfViewReturnRate * Delta());
}

void PLAYER_Script::Zombie_Target_Operation() {
    if (!IsOwn()) return;
    const auto hit = CastShot(ShotRay());
    // The mark is only ever set here, for the zombie that the ray meets. A hit on anything else
    // marks nothing.
    if (const auto zombie = hit ? TargetOf(*hit->Collider) : nullptr) zombie->HP_Bar_View_Check = true;
}

engine::Ray PLAYER_Script::ShotRay() const {
    return Player_Camera->ScreenToRay(GamePlay_UI_Script->Aim_Radius_Pos());
}

engine::Ray PLAYER_Script::PlasmaGun_Screen_Camera_Ray() const {
    return Player_Camera->ScreenToRay(GamePlay_UI_Script->Spot_Pos());
}

std::optional<physics::RayHit> PLAYER_Script::CastShot(const engine::Ray& ray) const {
    // The result is empty when nothing is hit, so callers test it before they read the collider.
    return physics::Raycast(ray.Origin, ray.Direction, physics::Unlimited, Player_Except_Layer);
}

void PLAYER_Script::Camera_Grey_Effect_Init() {
    Black_White_Volume_OJ->SetActive(true);
}

void PLAYER_Script::Ani_Die_Play() {
    Animation_Component_Init(true);
    Animation_Component->Play("PlayCam_Die");
}

void PLAYER_Script::Ani_3D_Char_Die_Play() {
    if (Char_3D_Script) Char_3D_Script->Die_Init();
}
