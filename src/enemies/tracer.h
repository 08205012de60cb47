#pragma once

#include "engine/scene/component.h"

class BattleDirector;

/// The streak of a bullet: a line from the muzzle to the hit, whose near end runs after the far one.
class SHOT_LASER_EFFECT_Script : public engine::Component {
public:
    /// `speed` is that of the near end, in metres a second.
    void Laser_Shot_Init(engine::Handle<BattleDirector> director, engine::Handle<engine::Object> muzzle,
                         engine::Vec3 target, float speed);

protected:
    void Update() override { Laser_Shot_Opeartion(); }

private:
    void Laser_Shot_Opeartion();

    engine::Handle<BattleDirector> GamePlay_Script;
    engine::Handle<engine::Object> Start_Transform;
    engine::Vec3 NearEnd;
    engine::Vec3 FarEnd;
    float Speed = 0;
    bool Operation_Check = false;
    bool First_Setting_Check = false;
};
