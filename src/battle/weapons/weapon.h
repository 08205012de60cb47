#pragma once

#include <map>
#include <string>
#include <string_view>

#include "battle/weapons/fire_clock.h"
#include "data/enums/weapons.h"
#include "engine/core/reflect.h"
#include "engine/scene/component.h"
#include "net/battle_types.h"

namespace audio {
class Source;
}
namespace nDataTables {

ENUM_DECLARATION(eZombiePartType)

struct cWeapon_Attribute;
struct cWeapon_Sound;
}  // namespace nDataTables

ENUM(RELOAD_STATE, IDLE, RELOAD_START, RELOADING, RELOAD_END)
ENUM(MINIGUN_BARRELS_STATE, IDLE, ROTATE_START, ROTATING, ROTATE_END)
ENUM(SOUND_KIND, READY, FIRE, RELOAD, PUMP)

struct WEAPON_INIT_DATA {
    const cWeapon_Attribute* Weapon_Attribute = nullptr;  ///< Null for the throwing hand.
    int Weapon_Index = 0;
    int Level = 0;
    int Grade = 0;
    bool Grenade_Check = false;  ///< It is the throwing hand.
    bool Char_3D_Check = false;  ///< It is the opponent's, and so quieter.
};

/// A weapon in a player's hands: its battle values, magazine, reload, clips and sounds.
class WEAPON_Script : public engine::Component {
public:
    void Weapon_Init(const WEAPON_INIT_DATA& data);
    void Layer_Init(std::string_view layerName) { Owner().SetLayerOfSubtree(layerName); }
    /// The reload of a hidden weapon stands still.
    void Weapon_View(bool view);

    // Identity and battle values

    int Weapon_Index_Return() const { return Weapon_Data.Weapon_Index; }
    eWeaponType Weapon_E_Type_Return() const;
    const WEAPON_INIT_DATA& Weapon_Data_Return() const { return Weapon_Data; }
    /// 0 for a body part that the weapon has no row for.
    float ATk_Part_Damage_Rate(eZombiePartType part) const;
    /// The rays of one shot.
    int Pellets() const { return Weapon_Type == WEAPON_TYPE::SHOTGUN ? Bullet_Count : 1; }

    engine::Handle<engine::Object> Shot_Start_OJ;
    WEAPON_TYPE Weapon_Type = WEAPON_TYPE::RIFLE;
    eWeaponGroupType WeaponGroupType = eWeaponGroupType::WGT_None;
    float Atk_Power = 0;
    float Critical_Percent = 0;  ///< A fraction.
    float Critical_Damage = 0;   ///< A multiplier.
    float Aim_Normal_Size = 0;
    float Aim_Max_Size = 0;
    float Aim_Minus_Value = 0;
    float Aim_Plus_Value = 0;
    float Camera_Shake_Scenario_Value = 0;
    float Camera_Shake_PVP_Value = 0;

    // Magazine and reload

    void Bullet_Minus(int count) { Magazine_NOW = std::max(0, Magazine_NOW - count); }
    void Magazine_Reload_Init() { Magazine_NOW = Magazine_MAX; }
    /// False holds the reload still.
    void Reload_Time_Stop(bool check) { Reload_Time_Stop_Check = check; }
    /// The reload's progress, from 0 to 1.
    float Relaod_Remain_Time() const { return Reload_Time_MAX > 0 ? Reload_Time / Reload_Time_MAX : 1; }

    int Magazine_NOW = 0;
    int Magazine_MAX = 0;
    RELOAD_STATE Reload_State = RELOAD_STATE::IDLE;
    MINIGUN_BARRELS_STATE MiniGun_Barrels_State = MINIGUN_BARRELS_STATE::IDLE;

    // Clips and sounds

    /// The clip, flash and sounds of a shot, unless a clip is playing.
    void Shot_Play();
    void Grenade_Play() { Animation_Play_At_Once("Fire", 1); }
    void Idle_Play() { LoopWhenFree("Idle"); }
    void Run_Play() { LoopWhenFree("Run"); }
    void Idle_Stop() { Animation_Stop("Idle"); }
    void Run_Stop() { Animation_Stop("Run"); }
    void Animation_Play_At_Once(std::string_view clip, float speed);
    void Animation_Play_CrossFade(std::string_view clip, float seconds);
    void Animation_Stop(std::string_view clip);
    bool Animation_isPlaying() const;
    float Animation_Length(std::string_view clip) const;
    void Sound_Play(SOUND_KIND kind);

protected:
    void Update() override;

private:
    void TakeBattleValues(const cWeapon_Attribute& attribute);
    void Reload_Operation();
    void MiniGun_Barrels_Operation();
    void LoopWhenFree(std::string_view clip);

    engine::OptionalHandle<engine::Object> MiniGun_Barrels;
    engine::OptionalHandle<engine::Object> Muzzle_Flash_OJ;  ///< Shown afresh for each shot.
    engine::Handle<anim::ClipPlayer> Animation_Component;
    engine::Handle<audio::Source> Audio_Source;
    FIELDS(Shot_Start_OJ, MiniGun_Barrels, Muzzle_Flash_OJ, Animation_Component, Audio_Source)

    WEAPON_INIT_DATA Weapon_Data;
    const cWeapon_Sound* Sounds = nullptr;
    std::map<eZombiePartType, float> Weapon_Part_Damage_Data;
    int Bullet_Count = 0;
    float Shot_Ani_Speed = 1;
    FireClock Shots;
    float Reload_Time = 0;
    float Reload_Time_MAX = 0;
    float Reload_Sound_Time = 0;
    bool Reload_Time_Stop_Check = true;
    float MiniGun_Barrels_Rotate_Speed = 0;  ///< Degrees a second that the barrels tend to.
    float MiniGun_Wanted_Speed = 0;          ///< Degrees a second that they turn at.
    bool Operation_Check = false;
};
