/*
 * Deals out the damage and effects of grenades, fire bottles, zombie bombs and gas cylinders. Each
 * blast collects the colliders in a sphere and hands them to BlastZombies, where a set of IDs
 * keeps a zombie with several colliders from being hurt more than once. Cylinders caught in a
 * grenade or zombie blast do their damage at once but are only queued for their visible explosion,
 * which Hit_Bomb_Explosion_Effect plays later. A cylinder's own blast does not set off further
 * cylinders.
 */
#include "battle/director/director.h"
#include "battle/player/player.h"
#include "battle/weapons/critical.h"
#include "battle/weapons/turret.h"
#include "enemies/effects.h"
#include "enemies/npc/npc.h"
#include "enemies/zombie/zombie.h"
#include "engine/physics/queries.h"
#include "foundation/sound_manager.h"
#include "game/reports.h"
#include "net/battle_mode.h"

namespace {

constexpr float BlastShakeSeconds = 1;
constexpr float BlastShakeSize = 1;

}  // namespace

void PLAYER_Script::Grenade_Damage_Operation(Vec3 position, float atkPower, float radius, WEAPON_TYPE weaponType,
                                             std::set<int>& hurtZombies) {
    const auto caught = physics::OverlapSphere(position, radius);
    // The set belongs to the caller, so passing the same one to several blasts spares the zombies
    // already hurt. A cylinder set off below uses its own set and can hurt the same zombie again.
    BlastZombies(caught, position, atkPower, weaponType, hurtZombies);
    SetOffCylinders(caught);
    if (!IsDefenseBattle()) Camera_Shake_Start(BlastShakeSeconds, BlastShakeSize);

    const bool fire = weaponType == WEAPON_TYPE::FIRE_BOTTLE;
    (fire ? effects::Fire_Bottle_Explosion_Make : effects::Grenade_Explosion_Make)(position);
    SoundManager::i().Sound_Play_UI_SE(fire ? "Explosion_2" : "Explosion_1");
    // The mirror is sent only the effect's name and place, not the damage.
    SendToMirror(fire ? "Fire_Bottle_Explosion_Make" : "Grenade_Explosion_Make", {position});
}

void PLAYER_Script::Zombie_Bomb_Operation(Vec3 position, float radius, float playerDamage, float zombieDamage) {
    if (!IsOwn()) return;
    const auto caught = physics::OverlapSphere(position, radius);
    std::set<int> hurtZombies;
    BlastZombies(caught, position, zombieDamage, WEAPON_TYPE::GAS_BOMB, hurtZombies);

    // The player is looked for in a sphere of its own, scaled by the rate, while zombies, NPCs and
    // cylinders use the plain radius.
    const auto near = physics::OverlapSphere(position, radius * GameConst::BOMB_AREA_TARGETPLAYER_RATE);
    const bool reached =
        std::ranges::any_of(near, [&](const auto& collider) { return collider->Owner().IsWithin(Owner()); });
    // However many of the player's colliders were caught, the damage is dealt once, and not to a
    // player with no HP left.
    if (reached && Player_HP_Now > 0) Player_Damage_Operation(playerDamage, DAMAGE_EFFECT::BOMB);

    std::set<int> hurtNpcs;
    for (const auto& collider : caught) {
        const auto npc = collider->Owner().Root().Get<NPC_Script>();
        // The component is looked up on the root object, since the collider may sit on a child.
        // Inserting the index comes last, so only a living NPC is recorded, and its other
        // colliders are then passed over.
        if (npc && npc->Npc_HP_Now > 0 && hurtNpcs.insert(npc->Npc_Index).second) {
            npc->Npc_Damage_Operation(playerDamage, DAMAGE_EFFECT::BOMB);
        }
    }
    SetOffCylinders(caught);
    Camera_Shake_Start(BlastShakeSeconds, BlastShakeSize);
}

void PLAYER_Script::Hit_Check_Bomb_OJ(engine::Object& cylinder) {
    if (!IsOwn()) return;
    const Vec3 centre = cylinder.Position();
    // The damage grows with the player's maximum HP: a rate of 0.5, 200 HP and a bomb damage of 30
    // would give 130.
    const float damage = GameConst::GasCylinder_AddDmgRate * static_cast<float>(Player_HP_Max) +
                         static_cast<float>(GamePlay_Script->Gas_Bomb_Damage);
    std::set<int> hurtZombies;
    BlastZombies(physics::OverlapSphere(centre, GameConst::GasCylinder_ExplosionArea), centre, damage,
                 WEAPON_TYPE::GAS_BOMB, hurtZombies);

    GamePlay_Script->Zombie_Die_Operation_Check = true;
    // A cylinder already waiting is not queued again, so it gets one explosion effect.
    if (std::ranges::count(Hit_Bomb_Target_OJ, ObjectHandle(cylinder)) == 0) Hit_Bomb_Target_OJ.emplace_back(cylinder);
    Reports().UAT_DestoryExplosivesCount();
    SoundManager::i().Sound_Play_UI_SE("Explosion_1");
}

void PLAYER_Script::Hit_Bomb_Explosion_Effect() {
    // The list is emptied before the loop starts, so a cylinder queued meanwhile waits for the
    // next call and does not disturb the iteration.
    for (const ObjectHandle& cylinder : std::exchange(Hit_Bomb_Target_OJ, {})) {
        cylinder->SetActive(false);
        effects::Grenade_Explosion_Make(cylinder->Position());
        Camera_Shake_Start(BlastShakeSeconds, BlastShakeSize);
    }
}

void PLAYER_Script::SetOffCylinders(const std::vector<engine::Handle<physics::Collider>>& colliders) {
    for (const auto& collider : colliders) {
        if (collider->Owner().Tag() == "Bomb_OJ") Hit_Check_Bomb_OJ(collider->Owner());
    }
}

/// In a defense battle a thrown or fired bomb rolls for critical hits as the turret does.
void PLAYER_Script::BlastZombies(const std::vector<engine::Handle<physics::Collider>>& colliders, Vec3 centre,
                                 float damage, WEAPON_TYPE weaponType, std::set<int>& hurtZombies) {
    // Gas bombs leave this null and so never roll for a critical hit; neither does any blast while
    // the director has no turret.
    const auto turret = weaponType == WEAPON_TYPE::GAS_BOMB ? nullptr : GamePlay_Script->Turret_Script;
    for (const auto& collider : colliders) {
        const auto zombie = TargetOf(*collider);
        // The first collider found for a zombie decides which body part goes into the record;
        // later ones are skipped by the ID.
        if (!zombie || !hurtZombies.insert(zombie->Zombie_ID).second) continue;

        ZOMBIE_HIT_DATA record;
        record.Damage_Value = static_cast<int>(damage);
        record.Shot_Start_Pos = engine::Flattened(centre);
        record.Ragdoll_Hit_OJ = collider->Owner();
        record.Weapon_Type = weaponType;
        record.Damage_Num_Kind = DAMAGE_NUM_KIND::BOMB;
        record.Hit_Player_Script = this;
        if (turret && RollCritical(turret->Critical_Percent)) {
            record.Critical_Check = true;
            // The factor applies to damage already cut to a whole number: 12.9 becomes 12, and a
            // factor of 1.5 makes it 18.
            record.Damage_Value = static_cast<int>(turret->Critical_Damage * static_cast<float>(record.Damage_Value));
            record.Damage_Num_Kind = DAMAGE_NUM_KIND::CRITICAL;
        }
        zombie->Zombie_Damage_Operation(record);
    }
}
