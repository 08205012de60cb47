/*
 * Gives a held weapon its battle values and then runs its reload, barrels, clips and sounds.
 * Weapon_Init copies the values from the tables for the current kind of battle, and Update does
 * nothing before that. The reload and the barrels are state machines whose public state fields are
 * set from outside to start them; Update carries them on from there. One clip player serves every
 * action, so a clip in progress holds back shots and loops, while the reload's clips cut in at
 * once.
 */
#include "battle/weapons/weapon.h"

#include "data/tables/scenario.h"
#include "data/tables/weapon.h"
#include "engine/anim/clip_player.h"
#include "engine/audio/source.h"
#include "engine/scene/time.h"
#include "foundation/sound_manager.h"
#include "game/play_state.h"
#include "net/battle_mode.h"

REGISTER_COMPONENT(WEAPON_Script)

namespace {

constexpr int DefenseMagazine = 999;
constexpr float PumpDelay = 0.5f;
constexpr float LoopBlendSeconds = 2;
constexpr float OpponentShotVolume = 0.2f;
constexpr float BarrelSpin = 600;
constexpr float BarrelSpinRate = 2;

// Pellets reads this result too: only SHOTGUN fires Bullet_Count rays, and every other source
// fires one.
WEAPON_TYPE DamageSourceOf(eWeaponGroupType group) {
    switch (group) {
        case eWeaponGroupType::WGT_SG: return WEAPON_TYPE::SHOTGUN;
        case eWeaponGroupType::WGT_MG:
        case eWeaponGroupType::WGT_MNG: return WEAPON_TYPE::SMG;
        default: return WEAPON_TYPE::RIFLE;
    }
}

}  // namespace

void WEAPON_Script::Weapon_Init(const WEAPON_INIT_DATA& data) {
    Weapon_Data = data;
    if (data.Grenade_Check) {
        const auto* stage = ScenarioTable().Scenario_Stage.Find(PlayState().curScenarioIdx);
        Weapon_Type = WEAPON_TYPE::GRENADE;
        // The throwing hand has no attribute row, so its power comes from the current stage, or is
        // 0 when the stage is not found.
        Atk_Power = stage ? static_cast<float>(stage->GrenadeDmg) : 0;
    } else {
        TakeBattleValues(*data.Weapon_Attribute);
    }
    // Filling copies Magazine_MAX, so it has to follow TakeBattleValues, which sets it.
    Magazine_Reload_Init();
    Operation_Check = true;
}

void WEAPON_Script::TakeBattleValues(const cWeapon_Attribute& attribute) {
    const cWeaponTable& tables = WeaponTable();
    const cWeapon_Stats_Grade& grade = tables.Weapon_Stats_Grade.Get(attribute.WeaponType, Weapon_Data.Grade);
    const cWeapon_Stats_Lv& level = tables.Weapon_Stats_Lv.Get(attribute.WeaponType, Weapon_Data.Level);

    WeaponGroupType = attribute.WeaponGroupType;
    Weapon_Type = DamageSourceOf(WeaponGroupType);
    Atk_Power = static_cast<float>(IsOnlineBattle() ? level.Atk_PVP + grade.Atk_PVP : level.Atk_PVE + grade.Atk_PVE);
    // Defense battles take the chance from the level row, as the turret does; other battles take
    // it from the grade row.
    Critical_Percent = IsDefenseBattle() ? level.CriChance : grade.CriChance;
    Critical_Damage = level.CriDmg;
    Magazine_MAX = IsDefenseBattle() ? DefenseMagazine : level.ClipSize;
    Reload_Time_MAX = level.Reload;
    Shot_Ani_Speed = level.FR;
    Bullet_Count = attribute.BeadCount;

    Aim_Normal_Size = attribute.DefaultAim;
    Aim_Max_Size = attribute.MaxAim;
    Aim_Minus_Value = attribute.RecoverAim;
    Aim_Plus_Value = level.IncreaseAim;
    Camera_Shake_Scenario_Value = attribute.Recoil;
    Camera_Shake_PVP_Value = attribute.Recoil_PVP;

    for (const auto* row : tables.Weapon_PartsHitDmg.All(attribute.PartsHitDmgRateGroup)) {
        // If a part has two rows the first one counts, since emplace does not overwrite.
        Weapon_Part_Damage_Data.emplace(row->ZombiePartType, row->DmgRate);
    }
    Sounds = &tables.Weapon_Sound.Get(attribute.WeaponType);
}

// Ready starts at its own full length, so the weapon is at once in the raised pose at the clip's
// end. Sounds is null for the throwing hand, which skips this.
void WEAPON_Script::Weapon_View(bool view) {
    if (Muzzle_Flash_OJ) Muzzle_Flash_OJ->SetActive(false);
    Owner().SetActive(view);
    // It may have been put away lowered.
    if (view && Sounds) Animation_Component->Play("Ready", 1, Animation_Length("Ready"));
}

eWeaponType WEAPON_Script::Weapon_E_Type_Return() const {
    return Weapon_Data.Weapon_Attribute ? Weapon_Data.Weapon_Attribute->WeaponType : eWeaponType::WT_None;
}

float WEAPON_Script::ATk_Part_Damage_Rate(eZombiePartType part) const {
    const auto rate = Weapon_Part_Damage_Data.find(part);
    return rate == Weapon_Part_Damage_Data.end() ? 0 : rate->second;
}

void WEAPON_Script::Update() {
    if (!Operation_Check) return;
    if (MiniGun_Barrels) MiniGun_Barrels_Operation();
    Reload_Operation();
}

/// The reload sound repeats while the reload runs, and may sound once more in its last frame.
void WEAPON_Script::Reload_Operation() {
    // This frame only starts the reload; its time is counted from the next one.
    if (Reload_State == RELOAD_STATE::RELOAD_START) {
        Animation_Play_At_Once("Hide", 1);
        Reload_Time = 0;
        Sound_Play(SOUND_KIND::RELOAD);
        Reload_State = RELOAD_STATE::RELOADING;
        return;
    }
    // Despite the name, true lets the reload run. While it is false both timers keep their values,
    // so the reload resumes where it stopped.
    if (Reload_State != RELOAD_STATE::RELOADING || !Reload_Time_Stop_Check) return;

    Reload_Sound_Time += engine::Time::Delta();
    // With a cycle of 0.8 seconds and a reload of 2, the sound comes at about 0, 0.8 and 1.6
    // seconds, and the ready sound at 2.
    if (Reload_Sound_Time >= Sounds->Cycle_Reload) {
        Reload_Sound_Time = 0;
        Sound_Play(SOUND_KIND::RELOAD);
    }
    Reload_Time += engine::Time::Delta();
    if (Reload_Time >= Reload_Time_MAX) {
        Reload_Time = Reload_Sound_Time = 0;
        Animation_Play_At_Once("Ready", 1);
        Sound_Play(SOUND_KIND::READY);
        // The magazine is not filled here; that takes a call to Magazine_Reload_Init.
        Reload_State = RELOAD_STATE::RELOAD_END;
    }
}

void WEAPON_Script::MiniGun_Barrels_Operation() {
    if (MiniGun_Barrels_State == MINIGUN_BARRELS_STATE::ROTATE_START) {
        MiniGun_Barrels_Rotate_Speed = BarrelSpin;
        MiniGun_Barrels_State = MINIGUN_BARRELS_STATE::ROTATING;
    } else if (MiniGun_Barrels_State == MINIGUN_BARRELS_STATE::ROTATE_END) {
        // Only the speed aimed at drops to 0. The barrels coast to rest during IDLE, which is why
        // the turning below runs in every state.
        MiniGun_Barrels_Rotate_Speed = 0;
        MiniGun_Barrels_State = MINIGUN_BARRELS_STATE::IDLE;
    }
    const float elapsed = engine::Time::Delta();
    // The speed closes a share of the gap each frame. From rest, with a frame of 1/60 second, the
    // share is 1/30, which gives 20 degrees a second and a turn of a third of a degree.
    MiniGun_Wanted_Speed = engine::Lerp(MiniGun_Wanted_Speed, MiniGun_Barrels_Rotate_Speed, BarrelSpinRate * elapsed);
    MiniGun_Barrels->Rotate(engine::AxisForward * MiniGun_Wanted_Speed * elapsed);
}

void WEAPON_Script::Shot_Play() {
    // Idle and Run count as playing too, so they have to be stopped before a shot can start.
    if (Animation_isPlaying()) return;
    Shots.Play(*Animation_Component, "Fire", Shot_Ani_Speed);
    Muzzle_Flash_OJ->SetActive(false);
    Muzzle_Flash_OJ->SetActive(true);
    Sound_Play(SOUND_KIND::FIRE);
    // The delay is fixed and does not follow the speed of the fire clip.
    After(PumpDelay, [this] { Sound_Play(SOUND_KIND::PUMP); });
}

void WEAPON_Script::LoopWhenFree(std::string_view clip) {
    if (!Animation_isPlaying()) Animation_Play_CrossFade(clip, LoopBlendSeconds);
}

void WEAPON_Script::Animation_Play_At_Once(std::string_view clip, float speed) {
    Animation_Component->Play(clip, speed);
}

void WEAPON_Script::Animation_Play_CrossFade(std::string_view clip, float seconds) {
    Animation_Component->CrossFade(clip, seconds);
}

void WEAPON_Script::Animation_Stop(std::string_view clip) {
    if (Animation_Component->IsPlaying(clip)) Animation_Component->Stop();
}

bool WEAPON_Script::Animation_isPlaying() const {
    return Animation_Component->IsPlaying();
}

float WEAPON_Script::Animation_Length(std::string_view clip) const {
    return Animation_Component->Length(clip);
}

/// Of the opponent's weapon only the shots are heard, and faintly.
void WEAPON_Script::Sound_Play(SOUND_KIND kind) {
    if (Weapon_Data.Char_3D_Check && kind != SOUND_KIND::FIRE) return;
    // The order must match SOUND_KIND, whose value is the index. Sounds must be set by now, which
    // it is not for the throwing hand.
    const std::array names = {&Sounds->Sound_Ready, &Sounds->Sound_Fire, &Sounds->Sound_Reload, &Sounds->Sound_Pump};
    const float volume = Weapon_Data.Char_3D_Check ? OpponentShotVolume : 1;
    SoundManager::i().Sound_Play_3D_SE(*Audio_Source, *names[engine::ToInt(kind)], volume);
}
