#pragma once

#include <optional>

#include "engine/scene/component.h"

class BattlePlayer;
class ZOMBIE_Script;
namespace ui {
class Image;
}

/// `TYPE_1` shows the bearing of a zombie to either side. `TYPE_2` points across the screen at one that is ahead and
/// not close. `TYPE_3` points at any that is out of view.
ENUM(ARROW_TYPE, TYPE_1, TYPE_2, TYPE_3)

/// Points at one zombie while that is off the screen.
class ARROW_UI_Script : public engine::Component {
public:
    void Arrow_UI_Init(engine::Handle<BattlePlayer> player, engine::Handle<ZOMBIE_Script> zombie);

private:
    void LateUpdate() override;
    /// Degrees counter-clockwise from straight up; nothing when no arrow is wanted.
    std::optional<float> Angle(const ZOMBIE_Script& zombie, const BattlePlayer& player) const;
    static float BearingAngle(const BattlePlayer& player, engine::Vec3 point);

    engine::Handle<engine::Object> Arrow_Img_OJ;
    engine::Handle<ui::Image> Arrow_Img;
    ARROW_TYPE Arrow_Type = ARROW_TYPE::TYPE_2;
    FIELDS(Arrow_Img_OJ, Arrow_Img, Arrow_Type)

    engine::Handle<BattlePlayer> Player_Script;
    engine::Handle<ZOMBIE_Script> Zombie_Script;
    engine::Vec3 Offset_Vec;
    bool Operation_Check = false;
};
