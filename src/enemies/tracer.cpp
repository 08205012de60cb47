/*
 * Draws a bullet's streak as a line whose far end stays fixed while the near end runs up to it,
 * then removes the object. Laser_Shot_Init must come first; until then updates do nothing.
 */
#include "enemies/tracer.h"

#include "enemies/battle_director.h"
#include "engine/render/line.h"
#include "engine/scene/time.h"
#include "net/battle_mode.h"

REGISTER_COMPONENT(SHOT_LASER_EFFECT_Script)

void SHOT_LASER_EFFECT_Script::Laser_Shot_Init(engine::Handle<BattleDirector> director,
                                               engine::Handle<engine::Object> muzzle, engine::Vec3 target,
                                               float speed) {
    GamePlay_Script = director;
    Start_Transform = muzzle;
    NearEnd = muzzle->Position();
    FarEnd = target;
    Speed = speed;
    Operation_Check = First_Setting_Check = true;
}

void SHOT_LASER_EFFECT_Script::Laser_Shot_Opeartion() {
    if (!Operation_Check) return;
    const bool playIsOver = !IsOnlineBattle() && GamePlay_Script->GamePlay_State != GAMEPLAY_STATE::GAME_PLAY;
    // Tested before moving, so the update that brings the ends together still sets the line, and
    // the next one removes it.
    if (playIsOver || NearEnd == FarEnd) return engine::Destroy(Owner());

    // The first update takes the muzzle's present position instead of advancing, as it may have
    // moved since the shot.
    if (std::exchange(First_Setting_Check, false) && Start_Transform) {
        NearEnd = Start_Transform->Position();
    } else {
        NearEnd = engine::MoveTowards(NearEnd, FarEnd, engine::Time::Delta() * Speed);
    }
    Owner().Get<render::Line>()->Points = {NearEnd, FarEnd};
}
