/*
 * Decides what a bullet does by the tag of the object it struck, and works out the damage for
 * zombies. LandBullet passes a hit to Hit_Check_Operation, which leaves a mark on the map or hands
 * over to the handler for thrown objects, bombs or zombies. For a zombie, Zombie_Hit_Operation
 * combines weapon, body part, buffs and critical roll into one record and gives it to the zombie.
 * Marks, blood and some sparks are also passed to SendToMirror.
 */
#include "battle/director/director.h"
#include "battle/player/char_3d.h"
#include "battle/player/player.h"
#include "battle/weapons/critical.h"
#include "battle/weapons/weapon.h"
#include "data/tables/zombie_rows.h"
#include "enemies/effects.h"
#include "enemies/thrown_object.h"
#include "enemies/zombie/zombie.h"
#include "engine/physics/queries.h"
#include "foundation/debug.h"
#include "game/cheat_script.h"

namespace {

constexpr int SparkEffect = 1;

constexpr std::pair<std::string_view, eZombiePartType> PartsByTag[] = {
    {"Head_OJ", eZombiePartType::ZPT_Head},    {"Body_OJ", eZombiePartType::ZPT_Body},
    {"Poison_OJ", eZombiePartType::ZPT_Body},  {"L_Arm_OJ", eZombiePartType::ZPT_L_Hand},
    {"R_Arm_OJ", eZombiePartType::ZPT_R_Hand}, {"L_Leg_OJ", eZombiePartType::ZPT_L_Leg},
    {"R_Leg_OJ", eZombiePartType::ZPT_R_Leg},
};

// A limb with an unlisted tag is logged and counts as body, so the hit still does damage.
eZombiePartType PartOf(const engine::Object& limb, const ZOMBIE_Script& zombie) {
    for (const auto& [tag, part] : PartsByTag) {
        if (limb.Tag() == tag) return part;
    }
    Debug::LogErrorFormat("좀비 부위별 데미지 태그가 빠져있다 : {0}, 좀비 프리팹 이름 : Zombie_{1}", limb.Name(),
                          zombie.Zombie_Data->PrefabName);
    return eZombiePartType::ZPT_Body;
}

// A passive for one weapon group works only with that group in hand, while the one for all groups
// works with each.
bool RaisesCriticalDamage(eEffectType passive, eWeaponGroupType group) {
    switch (passive) {
        case eEffectType::ET_Increase_AR_CriDmg_Per: return group == eWeaponGroupType::WGT_AR;
        case eEffectType::ET_Increase_SG_CriDmg_Per: return group == eWeaponGroupType::WGT_SG;
        case eEffectType::ET_Increase_MG_CriDmg_Per: return group == eWeaponGroupType::WGT_MG;
        default: return passive == eEffectType::ET_Increase_All_CriDmg_Per;
    }
}

DAMAGE_NUM_KIND NumberKind(bool vital, bool critical) {
    if (vital) return critical ? DAMAGE_NUM_KIND::CRITICAL_HEADSHOT : DAMAGE_NUM_KIND::HEADSHOT;
    return critical ? DAMAGE_NUM_KIND::CRITICAL : DAMAGE_NUM_KIND::NORMAL;
}

}  // namespace

/// Routes the hit, if there is one, and gives the point where the tracer ends.
engine::Vec3 PLAYER_Script::LandBullet(const engine::Ray& ray, const std::optional<physics::RayHit>& hit) {
    if (!hit) return ray.At(MissRange);
    Hit_Check_Operation(*hit);
    return hit->Point;
}

void PLAYER_Script::Hit_Check_Operation(const physics::RayHit& hit) {
    const std::string& tag = hit.Collider->Owner().Tag();
    if (tag == "Map_OJ") {
        effects::Bullet_Mark_Make(hit.Point, hit.Normal);
        SendToMirror("Bullet_Mark_Make", {hit.Point, hit.Normal});
    } else if (tag == "Zombie_Throw_OJ") {
        Zombie_Throw_Hit_Check(hit);
    } else if (tag == "Bomb_OJ") {
        Hit_Check_Bomb_OJ(hit.Collider->Owner());
    } else if (tag == "Player_Area_OJ") {
        // Hitting a player's area does no damage; it only clears the laser flag.
        Shot_Laser_Effect_Check = false;
    } else {
        // A poison object takes two effects from one bullet: its own damage here, then an ordinary
        // hit on the zombie, for which PartsByTag counts it as body. Tags not named above also end
        // up in Zombie_Hit_Operation.
        if (tag == "Poison_OJ") Zombie_Poison_Hit_Check(hit);
        Zombie_Hit_Operation(hit);
    }
}

void PLAYER_Script::Zombie_Hit_Operation(const physics::RayHit& hit) {
    const auto zombie = TargetOf(*hit.Collider);
    if (!zombie) return;
    const WEAPON_Script& weapon = *Use_Weapon_Script();
    engine::Object& limb = hit.Collider->Owner();
    const eZombiePartType part = PartOf(limb, *zombie);
    const bool weak = zombie->WeakPoint_Check(part);
    // Rolled once and kept, so that the damage, the record and the kind of number shown agree.
    const bool critical = RollCritical(weapon.Critical_Percent + BuffValue(eEffectType::ET_Increase_CriChance_int));
    const float power = BulletPower(*zombie, part) * (critical ? CriticalFactor(weapon) : 1);
    // The own player fires from the weapon's muzzle, every other player from the muzzle of the
    // body that is seen.
    const Vec3 muzzle = IsOwn() ? weapon.Shot_Start_OJ->Position() : Char_3D_Script->Shot_Start_Pos_OJ->Position();

    ZOMBIE_HIT_DATA record;
    // The cheat comes after the critical factor and replaces the whole result, so a critical hit
    // does not raise a cheated value. The cast then drops the fraction.
    record.Damage_Value = static_cast<int>(WithPowerCheat(power));
    record.Shot_Start_Pos = muzzle;
    record.Shot_Hit_Pos = hit.Point;
    record.Ragdoll_Hit_OJ = limb;
    record.Head_Shot_Check = part == eZombiePartType::ZPT_Head;
    record.Critical_Check = critical;
    record.Weapon_Type = weapon.Weapon_Type;
    // A weak point gets the headshot number even where the part is not the head, while
    // Head_Shot_Check stays true for the head alone.
    record.Damage_Num_Kind = NumberKind(record.Head_Shot_Check || weak, critical);
    record.Hit_Player_Script = this;
    zombie->Zombie_Damage_Operation(record);

    effects::Hit_Blood_Effect_Make(hit.Point, muzzle);
    SendToMirror("Hit_Blood_Effect_Make", {hit.Point, muzzle, true});
    Zombie_Hit_Check = weak ? AIM_HIT_CHECK::WEAKPOINT_HIT : AIM_HIT_CHECK::NORMAL_HIT;
    if (IsOwn()) GamePlay_Script->Last_Shot_Pos_Init(zombie, limb, muzzle, hit.Point);
}

/// Before any critical hit. A weapon has a level bonus only in an online battle.
float PLAYER_Script::BulletPower(const ZOMBIE_Script& zombie, eZombiePartType part) {
    const std::optional<MainGroup> group = GroupInHand();
    // The level bonus and the buff are added before they multiply: 0.1 and 0.1 make a factor of
    // 1.2, not 1.21.
    const float bonus = (group ? group->LevelAtkRate : 0) + BuffValue(eEffectType::ET_Increase_All_Atk_Per);
    const float power = Use_Weapon_Script()->ATk_Part_Damage_Rate(part) * Use_Weapon_Atk() * (1 + bonus);
    // The weak point adds a share of the power already reached. With a part rate of 1.5, an attack
    // of 100 and a bonus of 0.2 the power is 180, and a weak point rate of 0.5 makes it 270.
    return power + zombie.WeakPoint_Damage_Rate(part) * power;
}

float PLAYER_Script::CriticalFactor(const WEAPON_Script& weapon) const {
    const bool raised = RaisesCriticalDamage(Passive_Skill_Effect_Type, weapon.WeaponGroupType);
    // The passive is added to the factor, not multiplied: 2 with a passive of 0.5 gives 2.5.
    return weapon.Critical_Damage + (raised ? Passive_Skill_Value : 0);
}

/// 0 unless a buff of that type is running.
float PLAYER_Script::BuffValue(eEffectType type) const {
    return IsBuffed(type) ? Active_Skill_Buff_Value : 0;
}

float PLAYER_Script::WithPowerCheat(float damage) const {
    const bool cheat = IsOwn() && CHEAT_Script::Cheat_Data_Use_Check() && CHEAT_Script::Cheat_Player_Power_UP;
    // A cheat value of 0 or less is ignored and the real damage stays.
    return cheat && CHEAT_Script::Cheat_Player_Power_Value > 0 ? CHEAT_Script::Cheat_Player_Power_Value : damage;
}

void PLAYER_Script::Zombie_Throw_Hit_Check(const physics::RayHit& hit) {
    const auto thrown = hit.Collider->Owner().Root().Get<ZOMBIE_THROW_OJ_Script>();
    // The script is looked up at the root, as the collider may sit on a child. Only the player at
    // whom the object was thrown can damage it.
    if (!IsOwn() || !thrown || thrown->Target_Player_Script != this) return;
    thrown->Damage_Init(WithPowerCheat(Use_Weapon_Atk()));
    if (thrown->Destroy_OK) effects::Hit_Effect_Make(hit.Collider->Owner().Position(), SparkEffect);
    SendToMirror("Hit_Effect_Make", {hit.Point, SparkEffect});
}

void PLAYER_Script::Zombie_Poison_Hit_Check(const physics::RayHit& hit) {
    const auto zombie = TargetOf(*hit.Collider);
    if (!IsOwn() || !zombie) return;
    // Poison and thrown objects take the plain weapon attack, without body part, buff or critical
    // hit.
    zombie->Poison_OJ_Hit_Init(WithPowerCheat(Use_Weapon_Atk()));
    effects::Hit_Effect_Make(hit.Point, SparkEffect);
}
