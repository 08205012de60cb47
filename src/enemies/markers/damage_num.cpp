/*
 * Shows the damage of one hit as a number that drifts, fades and is then removed. Damage_Num_Init
 * picks the look by kind and sets the starting point and direction, and Update does the moving and
 * fading. Most numbers drift purely on the screen, while an NPC number is projected again each
 * frame from the place of the hit.
 */
#include "enemies/markers/damage_num.h"

#include "enemies/battle_director.h"
#include "engine/render/camera.h"
#include "engine/scene/time.h"
#include "engine/ui/text.h"

using engine::Vec2;

REGISTER_COMPONENT(DAMAGE_NUM_Script)

namespace {

struct Style {
    float Font_Size;
    engine::Color Front_Color;
    bool Rises;  ///< Straight up, instead of away from the reticle.
};

constexpr engine::Color White{1, 1, 1}, Yellow{1, 0.92156863f, 0.015686275f}, Red{1, 0, 0}, Green{0, 1, 0};

/// By DAMAGE_NUM_KIND.
constexpr Style Styles[] = {
    {30, White, false},   // NORMAL
    {40, Yellow, false},  // CRITICAL
    {40, Red, false},     // HEADSHOT
    {40, Green, false},   // CRITICAL_HEADSHOT
    {30, White, true},    // BOMB
    {30, Green, true},    // POISON
    {30, Red, true},      // BURN
    {30, Red, false},     // MISS
    {30, White, true},    // NPC
};

}  // namespace

void DAMAGE_NUM_Script::Damage_Num_Init(const DAMAGE_NUM_INIT_DATA& data) {
    Damage_Init_Data = data;
    Original_Hit_Pos = data.Hit_Pos;
    // The kind is the index into the table, so the rows must keep the order of the enum and a new
    // kind needs a row of its own.
    const Style& style = Styles[engine::ToInt(data.Damage_Num_Kind)];
    Damage_Value_Text->SetText(data.Damage_Num_Kind == DAMAGE_NUM_KIND::MISS ? "MISS"
                                                                             : std::to_string(data.Damage_Value));
    Damage_Value_Text->SetEnabled(false);  // until it has moved once
    Damage_Value_Text->Size = style.Font_Size;
    Damage_Value_Text->Color = style.Front_Color;
    Position = OnScreen(Original_Hit_Pos);
    // A reticle at (500, 400) and a hit at (530, 440) give the direction (0.6, 0.8).
    Move_Dir = style.Rises ? Vec2(0, 1) : Vec2(engine::Normalized({Position - data.Start_Pos, 0}));
    Owner().SetPosition({Position, 0});
    Color_Alpha = 1;
    Operation_Check = true;
    engine::Destroy(Owner(), Destroy_Time);
}

Vec2 DAMAGE_NUM_Script::OnScreen(engine::Vec3 point) const {
    return Damage_Init_Data.Camera_Component->WorldToScreen(point);
}

void DAMAGE_NUM_Script::Update() {
    if (!Operation_Check) return;
    const DAMAGE_NUM_INIT_DATA& data = Damage_Init_Data;
    // The director and camera may go before the number does, so both are tested before either is
    // used.
    if (!data.GamePlay_Script || !data.Camera_Component ||
        data.GamePlay_Script->GamePlay_State == GAMEPLAY_STATE::GAME_PLAY_LAST_SHOT) {
        return engine::Destroy(Owner());
    }
    // The parent's scale turns canvas units into pixels: at scale 2, a speed of 100 and a frame of
    // 0.02 seconds give a step of 4 pixels.
    const float pixelsPerUnit = Owner().Parent()->Scale().x;
    const float step = engine::Time::Delta() * Move_Speed * pixelsPerUnit;
    if (data.Damage_Num_Kind == DAMAGE_NUM_KIND::NPC) {
        // A civilian's hit is away from the player's aim, so its number stays with the spot as he turns.
        Move_Dir += Vec2(0, step);
        // Move_Dir is an offset in this branch, not a direction. It starts at (0, 1), so with
        // steps of 4 the number stands 5 and then 9 pixels above the spot.
        Position = OnScreen(Original_Hit_Pos) + Move_Dir;
    } else {
        Position += Move_Dir * step;
    }
    Owner().SetPosition({Position, 0});
    // At the default speed the number is invisible after about 0.67 seconds, before the timed
    // removal at 1.5, so the opacity is held at zero.
    Color_Alpha = std::max(0.f, Color_Alpha - engine::Time::Delta() * Alpha_Speed);
    Damage_Value_Text->SetEnabled(true);
    Damage_Value_Text->Color.A = Color_Alpha;
}
