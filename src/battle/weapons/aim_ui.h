#pragma once

#include "engine/scene/component.h"
#include "net/player_types.h"

namespace ui {
class Image;
}

/// A weapon's spread. Sizes are the bars' distance from the spot, in canvas units.
struct AIM_INIT_DATA {
    eWeaponGroupType Weapon_Group_Type{};
    float Aim_Normal_Size = 0;
    float Aim_Max_Size = 0;
    float Aim_Minus_Value = 0;  ///< The share of the extra spread that goes in a second.
    float Aim_Plus_Value = 0;   ///< Growth with each shot.
};

/// The reticle. Its bars spread with each shot and settle again, and shots scatter within them.
class AIM_UI_Script : public engine::Component {
public:
    void Aim_Init(const AIM_INIT_DATA& data);
    /// Shows or hides the spot and the bars.
    void Aim_View_Check(bool view);
    void Aim_Plus();

    void Aim_Hit_Color_Change(AIM_HIT_CHECK hit);
    void Aim_Hit_Alpha_Change(float alpha);

    /// Screen points: the centre, and a random one within the spread.
    engine::Vec2 Spot_Pos() const;
    engine::Vec2 Aim_Radius_Pos() const;

    engine::Handle<ui::Image> Aim_Hit_Img;

protected:
    void Update() override;

private:
    void Aim_Move_Minus_Operation();
    void Aim_Pos_Init();

    engine::Handle<engine::Object> Spot_OJ;
    engine::Handle<engine::Object> Radius_OJ;  ///< Its height above the spot is the radius of the scatter.
    engine::Handle<engine::Object> UP_OJ, DOWN_OJ, LEFT_OJ, RIGHT_OJ;
    FIELDS(Aim_Hit_Img, Spot_OJ, Radius_OJ, UP_OJ, DOWN_OJ, LEFT_OJ, RIGHT_OJ)

    AIM_INIT_DATA Aim_Init_Data;
    float Aim_Now_Size = 0;
    bool Operation_Check = false;
};
