/*
 * Spawns the visual effects of shots, hits and explosions. The public functions choose a prefab
 * name, position and rotation, and Make loads and places the prefab. Only the tracer and the fire
 * bottle need further set-up after that.
 */
#include "enemies/effects.h"

#include "enemies/battle_director.h"
#include "enemies/tracer.h"
#include "engine/core/text_format.h"
#include "engine/physics/collider.h"
#include "engine/physics/queries.h"
#include "foundation/resmanager.h"

namespace effects {
namespace {

engine::Handle<engine::Object> Make(std::string_view name, engine::Vec3 position, engine::Quat rotation = {}) {
    // Gives null when the prefab cannot be loaded.
    const auto effect = Resmanager::Load(engine::Format("6_Effect_Prefab/{0}", name));
    return effect ? effect->Instantiate(position, rotation) : nullptr;
}

engine::Vec3 GroundBelow(engine::Vec3 position) {
    for (const physics::RayHit& hit : physics::RaycastAll(position, -engine::AxisUp)) {
        // Anything not tagged as map is passed over, so a body under the blast does not catch the
        // pool.
        if (hit.Collider->Owner().Tag() == "Map_OJ") return hit.Point;
    }
    // With no map surface below, the pool stays at the height of the blast.
    return position;
}

}  // namespace

void Shot_Laser_Effect(Tracer look, engine::Handle<engine::Object> muzzle, engine::Vec3 target, float speed) {
    const auto tracer = Make(look == Tracer::Own ? "SHOT_LASER_EFFECT" : "SHOT_LASER_EFFECT_PVP", {});
    tracer->Get<SHOT_LASER_EFFECT_Script>()->Laser_Shot_Init(engine::FindComponent<BattleDirector>(), muzzle, target,
                                                             speed);
}

void Bullet_Mark_Make(engine::Vec3 position, engine::Vec3 normal) {
    // Turns the mark's up axis onto the surface normal, so on a wall it points straight out of the
    // wall.
    Make("BULLET_MARK", position, engine::FromToRotation(engine::AxisUp, normal));
}

void Hit_Blood_Effect_Make(engine::Vec3 position, engine::Vec3 lookAt) {
    Make("HIT_BLOOD_ZOMBIE_EFFECT", position, engine::LookRotation(lookAt - position));
}

void Hit_Effect_Make(engine::Vec3 position, int effectIndex) {
    Make(engine::Format("HIT_EFFECT_{0}", effectIndex), position);
}

void Grenade_Explosion_Make(engine::Vec3 position) {
    Make("GRENADE_EXPLOSION", position);
}

void Fire_Bottle_Explosion_Make(engine::Vec3 position) {
    const auto effect = Make("FIRE_BOTTLE_EXPLOSION", position);
    // Only the pool drops to the ground; the rest of the effect stays where the bottle burst.
    if (effect) effect->Find("Pool")->SetPosition(GroundBelow(position));
}

}  // namespace effects
