/*
 * Draws a reticle whose four parts spread with each shot and drift back to rest, and picks the
 * screen point a shot aims at. Aim_Now_Size holds the spread: Aim_Plus raises it, Update shrinks
 * it and then places the parts. Aim_Init must come first, as it supplies the sizes and switches
 * Update on.
 */
#include "battle/weapons/aim_ui.h"

#include "engine/scene/time.h"
#include "engine/ui/image.h"
#include "engine/ui/queries.h"
#include "game/cheat_script.h"

REGISTER_COMPONENT(AIM_UI_Script)

namespace {

constexpr engine::Color White_Color{1, 1, 1, 1};
constexpr engine::Color Red_Color{1, 0, 0, 1};

}  // namespace

void AIM_UI_Script::Aim_Init(const AIM_INIT_DATA& data) {
    Aim_Init_Data = data;
    Aim_Now_Size = data.Aim_Normal_Size;
    Aim_Hit_Img->Owner().SetActive(false);
    Aim_View_Check(true);
    Operation_Check = true;
    // Places the parts at the resting size right away instead of waiting for the first Update.
    Aim_Pos_Init();
}

void AIM_UI_Script::Aim_View_Check(bool view) {
    for (const auto& part : {Spot_OJ, UP_OJ, DOWN_OJ, LEFT_OJ, RIGHT_OJ}) part->SetActive(view);
}

void AIM_UI_Script::Aim_Plus() {
    // Changes the number only; the parts move at the next Update. With size 45, step 10 and
    // maximum 50 the result is 50.
    Aim_Now_Size = std::min(Aim_Now_Size + Aim_Init_Data.Aim_Plus_Value, Aim_Init_Data.Aim_Max_Size);
}

void AIM_UI_Script::Aim_Hit_Color_Change(AIM_HIT_CHECK hit) {
    // Replaces the whole colour, alpha included, so a fade must set its alpha after this call.
    Aim_Hit_Img->Color = hit == AIM_HIT_CHECK::NORMAL_HIT ? White_Color : Red_Color;
}

void AIM_UI_Script::Aim_Hit_Alpha_Change(float alpha) {
    Aim_Hit_Img->Color.A = alpha;
}

engine::Vec2 AIM_UI_Script::Spot_Pos() const {
    return ui::ScreenPosition(*Spot_OJ);
}

/// The distance from the spot is uniform, so shots gather towards the centre.
engine::Vec2 AIM_UI_Script::Aim_Radius_Pos() const {
    const engine::Vec2 spot = Spot_Pos();
    if (CHEAT_Script::Cheat_Data_Use_Check() && CHEAT_Script::Cheat_Player_No_AimMove) return spot;
    const float angle = glm::radians(engine::Random().Range(0.f, 360.f));
    // The largest radius is the height of Radius_OJ above the spot on screen: heights 600 and 540
    // allow up to 60.
    const float radius = engine::Random().Range(0.f, ui::ScreenPosition(*Radius_OJ).y - spot.y);
    return spot + radius * engine::Vec2(std::cos(angle), std::sin(angle));
}

void AIM_UI_Script::Update() {
    if (Operation_Check) Aim_Move_Minus_Operation();
}

void AIM_UI_Script::Aim_Move_Minus_Operation() {
    const float share = engine::Time::Delta() * Aim_Init_Data.Aim_Minus_Value;
    // Closes a share of the remaining gap each frame, fast at first and then slower. With 0.02
    // seconds and a value of 5 the share is 0.1, so 80 moves to 75 on its way to 30.
    Aim_Now_Size = engine::Lerp(Aim_Now_Size, Aim_Init_Data.Aim_Normal_Size, share);
    Aim_Pos_Init();
}

void AIM_UI_Script::Aim_Pos_Init() {
    UP_OJ->SetLocalPosition({0, Aim_Now_Size, 0});
    DOWN_OJ->SetLocalPosition({0, -Aim_Now_Size, 0});
    LEFT_OJ->SetLocalPosition({-Aim_Now_Size, 0, 0});
    RIGHT_OJ->SetLocalPosition({Aim_Now_Size, 0, 0});
}
