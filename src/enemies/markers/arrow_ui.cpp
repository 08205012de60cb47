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
    Offset_Vec = low && Arrow_Type == ARROW_TYPE::TYPE_2 ? Vec3(0) : engine::AxisUp;
    Owner().MoveToFirst();
    Operation_Check = true;
}

void ARROW_UI_Script::LateUpdate() {
    Arrow_Img->SetEnabled(false);
    if (!Operation_Check) return;
    if (!Zombie_Script || Zombie_Script->Zombie_HP_NOW == 0 || !Player_Script || Player_Script->Player_HP_Now <= 0) {
        return engine::Destroy(Owner());
    }
    const std::optional<float> angle = Angle();
    Arrow_Img->SetEnabled(angle.has_value());
    if (angle) Arrow_Img_OJ->SetLocalEuler({0, 0, *angle});
}

std::optional<float> ARROW_UI_Script::Angle() const {
    const Vec3 feet = Zombie_Script->Owner().Position();
    const Vec3 spot = Player_Script->ViewCamera()->WorldToScreen(feet + Offset_Vec);
    const Vec2 screen = engine::Device::Get().ScreenSize;
    const bool withinWidth = spot.x > 0 && spot.x < screen.x;
    const bool ahead = spot.z > 0;
    if (Arrow_Type == ARROW_TYPE::TYPE_1) {
        return withinWidth ? std::nullopt : std::optional(BearingAngle(feet + Offset_Vec));
    }
    if (ahead && withinWidth && spot.y > 0 && spot.y < screen.y) return {};
    const bool close = glm::distance(feet, Player_Script->Owner().Position()) <= TooCloseForArrow;
    if (Arrow_Type == ARROW_TYPE::TYPE_2 && (close || !ahead)) return {};
    const Vec2 inward = screen / 2.f - Vec2(spot);
    return glm::degrees(std::atan2(inward.y, inward.x)) + 90;
}

float ARROW_UI_Script::BearingAngle(Vec3 point) const {
    engine::Object& pointer = *Player_Script->LookAtPivot();
    pointer.LookAt(point);
    const float yaw = pointer.LocalEuler().y;
    const float side = yaw < 180 ? 90 : 270;
    return -(side + (yaw - side) * BearingSpread);
}
