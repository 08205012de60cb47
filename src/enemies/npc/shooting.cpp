/*
 * Runs a civilian's fight as a state machine that makes at most one transition per call of
 * Npc_Atk_Operation. SEARCH picks a target, ATK_MOVE turns until the line of fire meets it, and
 * ATK shoots at intervals; DAMAGE interrupts this and leads back to ATK. A target that is dead or
 * gone sends ATK_MOVE and ATK back to SEARCH_INIT through FaceTarget.
 */
#include "enemies/battle_director.h"
#include "enemies/effects.h"
#include "enemies/npc/npc.h"
#include "enemies/rules.h"
#include "enemies/zombie/zombie.h"
#include "engine/physics/queries.h"
#include "engine/scene/time.h"
#include "net/timers.h"

using enemies::ZombieOf;
using enum NPC_ATK_STATE;

namespace {

constexpr float TurnSpeed = 2.5f;
constexpr float LongestAim = 3;
constexpr float ShotInterval = 1;
constexpr float FlinchTime = 0.5f;
constexpr int LeastDamage = 3;
constexpr int MostDamage = 8;
constexpr float TracerSpeed = 200;
constexpr float MissedShotLength = 60;

}  // namespace

void NPC_Script::Npc_Atk_Operation() {
    switch (Npc_Atk_State) {
        case IDLE: break;
        case SEARCH_INIT: Npc_Atk_State = SEARCH; break;
        case SEARCH:
            Target_Search();
            Research_Time = 0;
            Npc_Atk_State = ATK_MOVE;
            break;
        case ATK_MOVE: Aim(); break;
        case ATK:
            // FaceTarget comes first, so the shot timer is not advanced on a frame in which the
            // target proves lost.
            if (FaceTarget() && Elapsed(Shot_Time, ShotInterval)) Shoot();
            break;
        case DAMAGE:
            if (!Elapsed(Damage_Time, FlinchTime)) break;
            Shot_Time = 0;
            Npc_Atk_State = ATK;
            break;
    }
}

/// It picks the zombie that is closest to its own victim, who need not be this civilian.
void NPC_Script::Target_Search() {
    // Cleared first, so that with no living zombie the target stays empty. Aim then returns to
    // SEARCH_INIT, and the search is repeated every third call until one is found.
    Target_Zombie_Script = {};
    for (const auto& [id, zombie] : GamePlay_Script->Zombie_Script) {
        if (!zombie || zombie->Zombie_HP_NOW <= 0) continue;
        if (!Target_Zombie_Script || zombie->Target_Distance() < Target_Zombie_Script->Target_Distance()) {
            Target_Zombie_Script = zombie;
        }
    }
}

bool NPC_Script::FaceTarget() {
    if (!Target_Zombie_Script || Target_Zombie_Script->Zombie_HP_NOW <= 0) {
        Npc_Atk_State = SEARCH_INIT;
        return false;
    }
    TurnToward(Target_Zombie_Script->Owner().Position(), TurnSpeed);
    return true;
}

void NPC_Script::Aim() {
    // Bounds the wait when something else, such as another zombie, stays in the line of fire: the
    // target is then chosen afresh.
    if (Elapsed(Research_Time, LongestAim)) {
        Npc_Atk_State = SEARCH_INIT;
    } else if (FaceTarget() &&
               ZombieOf(physics::Raycast(Shot_Start_Pos_OJ->Position(), Owner().Forward())) == Target_Zombie_Script) {
        Shot_Time = 0;
        Npc_Atk_State = ATK;
    }
}

void NPC_Script::Shoot() {
    const engine::Ray ray{Shot_Start_Pos_OJ->Position(), Owner().Forward()};
    const auto hit = physics::Raycast(ray.Origin, ray.Direction);
    if (ZombieOf(hit)) {
        Target_Zombie_Script->Npc_Hit_Damage_Operation(engine::Random().Range(LeastDamage, MostDamage + 1), hit->Point);
        effects::Hit_Blood_Effect_Make(hit->Point, ray.Origin);
    }
    effects::Shot_Laser_Effect(effects::Tracer::Own, Shot_Start_Pos_OJ, hit ? hit->Point : ray.At(MissedShotLength),
                               TracerSpeed);
    CROSS_FADE_Init("NPC_ATK");
}
