#pragma once

#include <string_view>

#include "engine/physics/queries.h"
#include "engine/scene/object.h"
#include "net/battle_mode.h"
#include "net/battle_types.h"

class BattleDirector;
class ZOMBIE_Script;

// Small questions and deeds that all enemies share.
namespace enemies {

/// Online and not against the bot: only then is anything sent or mirrored.
bool IsAgainstPerson(const BattleDirector& director);
/// The zombie that a ray has met, if it has met one.
engine::Handle<ZOMBIE_Script> ZombieOf(const std::optional<physics::RayHit>& hit);

/// Takes this frame off the timer; true once nothing is left.
bool RunsOut(float& timer);

/// A kill by this weapon can be replayed as the last shot.
bool HasBulletToFollow(WEAPON_TYPE weapon);

void PlaySound(std::string_view name);
/// Switches an object that a template may lack.
void Show(engine::Handle<engine::Object> object, bool shown);
bool IsShown(engine::Handle<engine::Object> object);
/// Makes the effect "6_Effect_Prefab/<name>", which removes itself.
void MakeEffect(std::string_view name, engine::Vec3 position, engine::Quat rotation = {});

/// A point from the other device could lie in a battle.
bool IsPlausible(engine::Vec3 point);
/// Keeps only the turn about the vertical axis.
engine::Quat Upright(engine::Quat rotation);

}  // namespace enemies
