/*
 * Runs an automatic gun as a small state machine stepped in Update. After a one-second wait it
 * picks a live zombie from the director's list, turns the head towards it a little each frame, and
 * starts to fire once a ray from the muzzle meets a live zombie. Each shot casts that ray anew, so
 * what it hits depends on where the muzzle points by then, not on the chosen target. One weapon
 * type launches a rocket instead of dealing damage along the ray. Turret_Init must come first,
 * since it supplies the director and the stats.
 */
#include "battle/weapons/turret.h"

#include "battle/director/director.h"
#include "battle/player/player.h"
#include "battle/weapons/critical.h"
#include "battle/weapons/rocket.h"
#include "data/tables/weapon.h"
#include "enemies/effects.h"
#include "enemies/rules.h"
#include "enemies/zombie/zombie.h"
#include "engine/anim/clip_player.h"
#include "engine/audio/source.h"
#include "engine/physics/queries.h"
#include "engine/scene/template.h"
#include "foundation/sound_manager.h"
#include "game/cheat_script.h"
#include "game/save/records.h"

REGISTER_COMPONENT(TURRET_Script)

namespace {

constexpr float Atk_Wait_Time_MAX = 1;
constexpr float RocketThrust = 100;

bool IsAlive(const engine::Handle<ZOMBIE_Script>& zombie) {
    return zombie && zombie->Zombie_HP_NOW > 0;
}

std::optional<physics::RayHit> CastFrom(const engine::Object& muzzle) {
    return physics::Raycast(muzzle.Position(), muzzle.Forward());
}

}  // namespace

void TURRET_Script::Turret_Init(engine::Handle<GAMEPLAY_Script> director, const cWeaponData& weapon) {
    GamePlay_Script = director;
    Player_Script = director->Player_A_Script;
    Turret_DATA = {weapon.WeaponType, weapon.Level, weapon.Grade};
    Owner().SetPosition(director->Turret_Point_OJ->Position());
    Owner().SetRotation(director->Turret_Point_OJ->Rotation());

    const cWeaponTable& tables = WeaponTable();
    const cWeapon_Stats_Lv& level = tables.Weapon_Stats_Lv.Get(weapon.WeaponType, weapon.Level);
    Atk_Power =
        static_cast<float>(level.Atk_PVE + tables.Weapon_Stats_Grade.Get(weapon.WeaponType, weapon.Grade).Atk_PVE);
    // The cheat value replaces the sum of level and grade; it is not added to it.
    if (CHEAT_Script::Cheat_Data_Use_Check() && CHEAT_Script::Cheat_Turret_Power_UP) {
        Atk_Power = CHEAT_Script::Cheat_Turret_Power_Value;
    }
    Critical_Percent = level.CriChance;
    Critical_Damage = level.CriDmg;
    // This is the speed of the fire clip and so sets the rate of fire: a clip of 0.5 seconds at
    // speed 2 allows a shot every 0.25 seconds.
    Shot_Ani_Speed = level.FR;
    Fire_Sound_Name = tables.Weapon_Sound.Get(weapon.WeaponType).Sound_Fire;
    // Set last, because Update does nothing without it and the states rely on the values above.
    Operation_Check = true;
}

void TURRET_Script::Update() {
    if (Operation_Check) Turret_AI_Operaton();
}

void TURRET_Script::Turret_AI_Operaton() {
    switch (Turret_AI_State) {
        case TURRET_AI_STATE::IDLE: Turret_AI_State = TURRET_AI_STATE::ZOMBIE_SEARCH_INIT; break;
        case TURRET_AI_STATE::ZOMBIE_SEARCH_INIT:
            Atk_Wait_Time_NOW = 0;
            Turret_AI_State = TURRET_AI_STATE::ZOMBIE_SEARCH;
            break;
        case TURRET_AI_STATE::ZOMBIE_SEARCH: WaitForTarget(); break;
        // Both states aim in the same way; FightTarget tells them apart only to choose between
        // firing and testing the line of fire.
        case TURRET_AI_STATE::TURRET_HEAD_MOVE:
        case TURRET_AI_STATE::TURRET_ATK: FightTarget(); break;
    }
}

void TURRET_Script::WaitForTarget() {
    Atk_Wait_Time_NOW += engine::Time::Delta();
    if (Atk_Wait_Time_NOW < Atk_Wait_Time_MAX) return;
    Target_Search();
    // Finding nobody leads back through ZOMBIE_SEARCH_INIT, which clears the timer, so the list is
    // searched about once a second and not every frame. The same wait follows the death of a
    // target.
    Turret_AI_State = Target_Zombie_Script ? TURRET_AI_STATE::TURRET_HEAD_MOVE : TURRET_AI_STATE::ZOMBIE_SEARCH_INIT;
}

/// It opens fire when any live zombie crosses its line, and stops when the chosen one is dead.
void TURRET_Script::FightTarget() {
    if (!IsAlive(Target_Zombie_Script)) {
        Turret_AI_State = TURRET_AI_STATE::ZOMBIE_SEARCH_INIT;
        return;
    }
    Zombie_Look_OJ->SetRotation(SmoothLooAk(*Target_Zombie_Script->AI_Target_Body_OJ));
    if (Turret_AI_State == TURRET_AI_STATE::TURRET_ATK) {
        Turret_Shot();
    } else if (AI_Shot_Atk_Check()) {
        Turret_AI_State = TURRET_AI_STATE::TURRET_ATK;
    }
}

void TURRET_Script::Target_Search() {
    const auto urgency = [](ZOMBIE_Script& zombie) {
        // Pairs compare by priority first and by distance only on a tie, and the lower one wins:
        // priority 1 at 9 metres comes before priority 2 at 3 metres.
        return std::pair(zombie.AI_Atk_Priority, zombie.Target_Distance());
    };
    Target_Zombie_Script = nullptr;
    for (const auto& [id, zombie] : GamePlay_Script->Zombie_Script) {
        if (IsAlive(zombie) && (!Target_Zombie_Script || urgency(*zombie) < urgency(*Target_Zombie_Script))) {
            Target_Zombie_Script = zombie;
        }
    }
}

engine::Quat TURRET_Script::SmoothLooAk(const engine::Object& target) const {
    const engine::Quat aim = engine::LookRotation(target.Position() - Zombie_Look_OJ->Position());
    // The head covers a share of the remaining turn, so it slows as it closes in. With speed 4 and
    // a frame of 1/60 second the share is about 7 percent. The offset is multiplied on the right
    // so that it applies in the aimed frame, not in world axes.
    return engine::Slerp(Zombie_Look_OJ->Rotation(), aim * engine::FromEuler(Turret_Offset_Vec),
                         engine::Time::Delta() * Turret_Head_Move_Speed);
}

bool TURRET_Script::AI_Shot_Atk_Check() const {
    const auto hit = CastFrom(*Shot_Point_OJ);
    return hit && IsAlive(enemies::ZombieOf(hit));
}

void TURRET_Script::Turret_Shot() {
    // The clip is the only brake on the rate of fire: the call comes every frame, and is ignored
    // until the clip is over.
    if (Animation_Component->IsPlaying()) return;
    // The clip, flash and sound below follow even when the ray meets nothing, but a rocket or a
    // tracer needs a hit.
    if (const auto hit = CastFrom(*Shot_Point_OJ)) {
        if (Turret_DATA.WeaponType == eWeaponType::WT_AT3) {
            Rocket_Bullet_Make();
        } else {
            Hit_Check_Operation(*hit);
            effects::Shot_Laser_Effect(effects::Tracer::Other, Shot_Point_OJ, hit->Point);
        }
    }
    Shots.Play(*Animation_Component, engine::EnumName(Animation_Fire_Name), Shot_Ani_Speed);
    // An object that is already active would not react to being activated again, so it goes off
    // first.
    Muzzle_Flash_OJ->SetActive(false);
    Muzzle_Flash_OJ->SetActive(true);
    SoundManager::i().Sound_Play_3D_SE(*Audio_Source, Fire_Sound_Name);
}

void TURRET_Script::Rocket_Bullet_Make() {
    const ROCKET_BULLET_INIT_DATA data{
        .Start_Pos = Shot_Point_OJ->Position(),
        .Start_Rotation = Shot_Point_OJ->Rotation(),
        .Atk_Power = Atk_Power,
        .Move_Speed = RocketThrust,
        .Weapon_Type = WEAPON_TYPE::GRENADE,
        .Player_Script = Player_Script,
    };
    const auto rocket = engine::Instantiate("6_Effect_Prefab/ROCKET_BULLET_OJ", data.Start_Pos, data.Start_Rotation);
    rocket->Get<ROCKET_BULLET_Script>()->Init(data);
}

/// A thrown object is for the player to shoot down.
void TURRET_Script::Hit_Check_Operation(const physics::RayHit& hit) {
    const std::string& tag = hit.Collider->Owner().Tag();
    if (tag == "Map_OJ") {
        effects::Bullet_Mark_Make(hit.Point, hit.Normal);
    } else if (tag != "Zombie_Throw_OJ") {
        Zombie_Hit_Operation(hit);
    }
}

/// A head shot is flagged, but the turret does the same damage to every body part.
void TURRET_Script::Zombie_Hit_Operation(const physics::RayHit& hit) {
    const auto zombie = enemies::ZombieOf(hit);
    // This also covers a collider that belongs to no zombie, and a body that died from an earlier
    // shot.
    if (!IsAlive(zombie)) return;
    engine::Object& limb = hit.Collider->Owner();
    const engine::Vec3 muzzle = Shot_Point_OJ->Position();
    const bool critical = RollCritical(Critical_Percent);

    ZOMBIE_HIT_DATA record;
    // The cast drops the fraction: a power of 15 with a multiplier of 1.5 gives 22.
    record.Damage_Value = static_cast<int>(critical ? Atk_Power * Critical_Damage : Atk_Power);
    record.Shot_Start_Pos = muzzle;
    record.Shot_Hit_Pos = hit.Point;
    record.Ragdoll_Hit_OJ = limb;
    record.Head_Shot_Check = limb.Tag() == "Head_OJ";
    record.Critical_Check = critical;
    // Ray shots are reported as SMG damage whatever the turret's own type; its rockets are
    // reported as grenades.
    record.Weapon_Type = WEAPON_TYPE::SMG;
    record.Damage_Num_Kind = critical ? DAMAGE_NUM_KIND::CRITICAL : DAMAGE_NUM_KIND::NORMAL;
    record.Hit_Player_Script = Player_Script;
    zombie->Zombie_Damage_Operation(record);

    effects::Hit_Blood_Effect_Make(hit.Point, muzzle);
    GamePlay_Script->Last_Shot_Pos_Init(zombie, limb, muzzle, hit.Point);
}
