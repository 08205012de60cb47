/*
 * Answers small questions about battle mode, ray hits, timers and positions, and wraps sound,
 * visibility and effect calls for the enemy code.
 */
#include "enemies/rules.h"

#include "enemies/battle_director.h"
#include "enemies/zombie/zombie.h"
#include "engine/scene/template.h"
#include "engine/scene/time.h"
#include "foundation/sound_manager.h"

namespace enemies {

bool IsAgainstPerson(const BattleDirector& director) {
    return IsOnlineBattle() && !director.PVP_AI_Check;
}

engine::Handle<ZOMBIE_Script> ZombieOf(const std::optional<physics::RayHit>& hit) {
    // The script is looked up on the root of the object hit, so a collider on a child part still
    // leads to its zombie.
    return hit ? hit->Collider->Owner().Root().Get<ZOMBIE_Script>() : nullptr;
}

bool RunsOut(float& timer) {
    // Not clamped at 0: once run out, it stays true on later calls until the caller refills the
    // timer.
    timer -= engine::Time::Delta();
    return timer <= 0;
}

bool HasBulletToFollow(WEAPON_TYPE weapon) {
    return weapon != WEAPON_TYPE::GRENADE && weapon != WEAPON_TYPE::FIRE_BOTTLE && weapon != WEAPON_TYPE::DOT;
}

void PlaySound(std::string_view name) {
    SoundManager::i().Sound_Play_UI_SE(name);
}

void Show(engine::Handle<engine::Object> object, bool shown) {
    if (object) object->SetActive(shown);
}

bool IsShown(engine::Handle<engine::Object> object) {
    return object && object->IsActiveSelf();
}

void MakeEffect(std::string_view name, engine::Vec3 position, engine::Quat rotation) {
    engine::Instantiate("6_Effect_Prefab/" + std::string(name), position, rotation);
}

bool IsPlausible(engine::Vec3 point) {
    constexpr float farthest = 2000;
    // The limit is a distance from the origin and is inclusive: (1200, 0, 1600) has length 2000
    // and passes.
    return engine::IsFinite(point) && glm::length(point) <= farthest;
}

engine::Quat Upright(engine::Quat rotation) {
    return engine::FromEuler(0, engine::Yaw(rotation), 0);
}

}  // namespace enemies
