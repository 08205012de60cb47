#pragma once

#include "engine/scene/component.h"
#include "net/battle_types.h"

class BattleDirector;
namespace render {
class Camera;
}
namespace ui {
class Text;
}

struct DAMAGE_NUM_INIT_DATA {
    int Damage_Value = 0;
    engine::Vec2 Start_Pos;  ///< The reticle's centre, in pixels.
    engine::Vec3 Hit_Pos;    ///< In the world.
    engine::Handle<render::Camera> Camera_Component;
    DAMAGE_NUM_KIND Damage_Num_Kind{};
    engine::Handle<BattleDirector> GamePlay_Script;
};

/// The damage of one hit, drifting away and fading.
class DAMAGE_NUM_Script : public engine::Component {
public:
    void Damage_Num_Init(const DAMAGE_NUM_INIT_DATA& data);

private:
    void Update() override;
    engine::Vec2 OnScreen(engine::Vec3 point) const;

    engine::Handle<ui::Text> Damage_Value_Text;
    float Move_Speed = 100;    ///< Canvas units a second.
    float Alpha_Speed = 1.5f;  ///< Opacity lost in a second.
    float Destroy_Time = 1.5f;
    FIELDS(Damage_Value_Text, Move_Speed, Alpha_Speed, Destroy_Time)

    DAMAGE_NUM_INIT_DATA Damage_Init_Data;
    engine::Vec3 Original_Hit_Pos;  ///< In the world.
    engine::Vec2 Position;          ///< On the screen, in pixels.
    /// A civilian's number gathers its rise here, in canvas units; the others' is a unit direction.
    engine::Vec2 Move_Dir;
    float Color_Alpha = 1;
    bool Operation_Check = false;
};
