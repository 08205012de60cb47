#pragma once

#include "engine/scene/object.h"

// The effects of shots and blasts, on this device only. Each removes itself.
namespace effects {

enum class Tracer { Own, Other };

void Shot_Laser_Effect(Tracer look, engine::Handle<engine::Object> muzzle, engine::Vec3 target, float speed = 100);
void Bullet_Mark_Make(engine::Vec3 position, engine::Vec3 normal);
void Hit_Blood_Effect_Make(engine::Vec3 position, engine::Vec3 lookAt);
void Hit_Effect_Make(engine::Vec3 position, int effectIndex);
void Grenade_Explosion_Make(engine::Vec3 position);
void Fire_Bottle_Explosion_Make(engine::Vec3 position);

}  // namespace effects
