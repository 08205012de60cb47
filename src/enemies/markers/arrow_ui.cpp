/*
 * Shows and turns a screen arrow for one zombie until that zombie or the player dies.
 * Arrow_UI_Init has to run first, and until then LateUpdate keeps the image off. Each later frame
 * asks Angle, which projects the zombie onto the screen and applies the rule of the arrow's type;
 * TYPE_1 takes its direction from BearingAngle instead of the projected spot.
 */
#include "enemies/markers/arrow_ui.h"

#include "enemies/battle_player.h"
#include "enemies/zombie/zombie.h"
#include "engine/render/camera.h"
#include "engine/scene/device.h"
#include "engine/ui/image.h"

using engine::Vec2;
using engine::Vec3;

REGISTER_COMPONENT(ARROW_UI_Script)

namespace {

constexpr float TooCloseForArrow = 5;
/// Bearings are drawn in toward the two sides by this factor.
constexpr float BearingSpread = 0.7f;

}  // namespace

void ARROW_UI_Script::Arrow_UI_Init(engine::Handle<BattlePlayer> player, engine::Handle<ZOMBIE_Script> zombie) {
    Player_Script = player;
    Zombie_Script = zombie;
    const bool low = zombie->Zombie_Type == ZOMBIE_TYPE::CRAWLER || zombie->Zombie_Type == ZOMBIE_TYPE::ANIMAL;
    // The tracked spot is one unit above the feet, except that a TYPE_2 arrow follows a crawler or
    // animal at its feet.
    Offset_Vec = low && Arrow_Type == ARROW_TYPE::TYPE_2 ? Vec3(0) : engine::AxisUp;
    Owner().MoveToFirst();
    Operation_Check = true;
}

void ARROW_UI_Script::LateUpdate() {
    // Switched once a frame, to what it is to show: nothing looks at it in between.
    ui::Image& arrow = *Arrow_Img;
    if (!Operation_Check) return arrow.SetEnabled(false);
    const ZOMBIE_Script* const zombie = Zombie_Script.Get();
    BattlePlayer* const player = Player_Script.Get();
    // A zombie or player that is gone is caught before its health is read, and ends the arrow just
    // as a death does.
    if (!zombie || zombie->Zombie_HP_NOW == 0 || !player || player->Player_HP_Now <= 0) {
        arrow.SetEnabled(false);
        return engine::Destroy(Owner());
    }
    const std::optional<float> angle = Angle(*zombie, *player);
    arrow.SetEnabled(angle.has_value());
    if (angle) Arrow_Img_OJ->SetLocalEuler({0, 0, *angle});
}

std::optional<float> ARROW_UI_Script::Angle(const ZOMBIE_Script& zombie, const BattlePlayer& player) const {
    const Vec3 feet = zombie.Owner().Position();
    const Vec3 spot = player.ViewCamera()->WorldToScreen(feet + Offset_Vec);
    const Vec2 screen = engine::Device::Get().ScreenSize;
    const bool withinWidth = spot.x > 0 && spot.x < screen.x;
    const bool ahead = spot.z > 0;
    if (Arrow_Type == ARROW_TYPE::TYPE_1) {
        // Only the width counts for this type: a zombie above or below the view gets no arrow.
        return withinWidth ? std::nullopt : std::optional(BearingAngle(player, feet + Offset_Vec));
    }
    if (ahead && withinWidth && spot.y > 0 && spot.y < screen.y) return {};
    const bool close = glm::distance(feet, player.Owner().Position()) <= TooCloseForArrow;
    if (Arrow_Type == ARROW_TYPE::TYPE_2 && (close || !ahead)) return {};
    const Vec2 inward = screen / 2.f - Vec2(spot);
    // The vector runs from the spot to the centre, and the 90 turns it into an angle from straight
    // up. A spot right above the centre gives -90 + 90 = 0, and one to the right gives 180 + 90 =
    // 270.
    return glm::degrees(std::atan2(inward.y, inward.x)) + 90;
}

float ARROW_UI_Script::BearingAngle(const BattlePlayer& player, Vec3 point) {
    engine::Object& pointer = *player.LookAtPivot();
    // The pivot really is turned, so that its local yaw can be read as the bearing relative to its
    // parent.
    pointer.LookAt(point);
    const float yaw = engine::Yaw(pointer.LocalRotation());
    const float side = yaw < 180 ? 90 : 270;
    // A yaw of 30 becomes 90 + (30 - 90) * 0.7 = 48, and is returned as -48 because the arrow's
    // angle runs counter-clockwise.
    return -(side + (yaw - side) * BearingSpread);
}
