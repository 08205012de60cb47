#pragma once

#include <array>

#include "battle/battle_hud.h"

class Localizer;
class PVP_SLOT_LIST_Script;

namespace ui {
class Image;
class Text;
}  // namespace ui

/// The battle HUD. It reads the director and the players on every frame, and passes its buttons on to the director.
class GAMEPLAY_UI_Script : public BattleHud {
    using Image = engine::Handle<ui::Image>;
    using Text = engine::Handle<ui::Text>;
    using Label = engine::Handle<Localizer>;
    /// One for each of rifle, shotgun and machine gun.
    template <class T>
    using ByGroup = std::array<T, 3>;

public:
    // ---- Set-up and buttons (hud.cpp)

    void UI_Init(const GAMEPLAY_UI_INIT& data) override;
    void Button_Down_Event(const std::string& name) override;
    void Button_Up_Event(const std::string& name) override;

    // ---- The reticle, weapons and items (weapons.cpp)

    void Aim_Type_Init(const WEAPON_Script& weapon) override;
    void Aim_UI_View(bool view) override;
    void Aim_Hit_Img_View(bool view) override;
    void Aim_Plus() override;
    void Aim_Hit_View(AIM_HIT_CHECK hit) override;
    engine::Vec2 Aim_Radius_Pos() const override;
    engine::Vec2 Spot_Pos() const override;

    void Weapon_Slot_Active_Icon_Init(const WEAPON_Script& weapon) override;
    void Reload_Gauge_UI_View(bool view, const WEAPON_Script& weapon) override;
    void Bullet_Unlimit_Img_View(bool unlimited) override;
    void Item_CoolTime_Complete_Effect(int kind) override;

    // ---- Messages and overlays (messages.cpp).

    void Msg_UI_View(MSG_KIND kind, int count) override;
    void Combo_UI_View(int count) override;
    void Wave_Msg_UI_View() override;
    void Warning_UI_View(int textKey, float delay) override;
    void Damage_Effect_View(DAMAGE_EFFECT kind) override;
    void Health_Floor_View() override;
    void Quest_Clear_Delegate(int questIndex) override;
    void Npc_UI_Off() override;
    void Npc_UI_Init(int slot, const std::string& spriteName) override;
    void Npc_Damage_UI(int slot, float hpMax, float hpNow) override;

    // ---- Online (online.cpp)

    void PVP_Warning_UI_View(int totalKillCount, int textKey) override;
    void PVP_Action_Text_Init(PVP_ACTION_TEXT kind, int value) override;
    void PVP_Slot_Effect_Start(eWeaponGroupType won) override;

private:
    /// A bar of hit points, a second that trails behind it, and the figures.
    struct HealthBar {
        Image Gauge_Img, Gauge_Ani_Img;
        Text HP_Text;
        FIELDS(Gauge_Img, Gauge_Ani_Img, HP_Text)

        float Show(const PLAYER_Script& player) const { return ShowHealth(Gauge_Img, Gauge_Ani_Img, HP_Text, player); }
    };
    /// Gives the share that is left.
    static float ShowHealth(const Image& gauge, const Image& trail, const Text& figures, const PLAYER_Script& player);
    /// `gauge` is the shade that the cool-down lifts.
    static void ShowCoolDown(const Image& gauge, float readiness);
    /// The heal kit's, the grenade's and the skill's, in the order of Item_CoolTime_Complete_Effect.
    std::array<Object, 3> ItemButtons() const { return {Recovery_Button_OJ, Grenade_Button_OJ, ActiveSkill_Button_OJ}; }
    std::array<Object, 3> ItemReadyEffects() const {
        return {Recovery_Complete_Particle_OJ, Grenade_Complete_Particle_OJ, ActiveSkill_Complete_Particle_OJ};
    }

    /// One fighter's half of the online view.
    struct Fighter {
        HealthBar HP;
        Text NickName_Text, KillCount_Text;
        Image Country_RawImg;
        std::vector<Image> KillPoint_Gauge_Img;  ///< One for each upgrade.
        FIELDS(HP, NickName_Text, KillCount_Text, Country_RawImg, KillPoint_Gauge_Img)

        void Introduce(const std::string& name, const PLAYER_Script& player) const;
        float Show(const PLAYER_Script& player) const;
    };

    // hud.cpp
    void ShowModeRoots();
    void SetUpSlots();
    void SetUpTimerAndBoss();
    bool IsTimed() const;
    std::string BackKeyButton() const override;
    void OnPause(bool paused) override;

    // gauges.cpp
    void Update() override;
    void ShowHitPoints();
    void ShowWave() const;
    void ShowItems() const;
    void ShowTime() const;
    void ShowKillGoal() const;
    void ShowShotButton() const;
    void ShowBoss() const;
    void ShowFrameRate();

    // weapons.cpp
    engine::Routine FadeHitMarker();

    // messages.cpp
    /// Shows it anew, so that its animation starts over, and hides it after that long.
    void Flash(engine::Object& display, float seconds);
    void HideMessages();
    engine::Routine Warn(int textKey, float delay);

    // online.cpp
    void SetUpOnline();
    void PVP_Weapon_Upgrade_Level_UI_Init() const;
    bool HasUpgradesLeft() const;
    int WeaponLevel(int group) const;
    void PVP_Operation();
    void ShowUpgradeButton();
    engine::Routine SpinRoulette();
    /// The badge of the group won goes out with an effect and comes back with its new level.
    engine::Routine RaiseBadge(int slot);

    // ---- From the template

    Object Scenario_UI_OJ, PVP_UI_OJ, Defence_UI_OJ, Weapon_UI_OJ, Defence_Weapon_UI_OJ, Quest_UI_OJ;
    Text FPS_Text;

    Image Player_HP_Gauge_Img, Player_HP_Gauge_Ani_Img, Defence_Player_HP_Gauge_Img, Defence_Player_HP_Gauge_Ani_Img;
    Text Player_HP_Text, Defence_Player_HP_Text;
    Object Warning_BG_Img_OJ;
    std::vector<Object> Health_Floor_OJ, Health_Floor_Note_OJ;  ///< Of each health bar that can show it.
    bool Health_Floor_Told = false;
    Image Defence_Wave_Gauge_Img;
    Label Defence_Wave_Text, Defence_Weapon_Name_Text;

    Object Time_UI_OJ, Time_Boss_Effect_Red_OJ, Time_Effect_Red_OJ, Time_Effect_Green_OJ, Boss_UI_OJ;
    Text Time_Text, Boss_Time_Text, Boss_HP_Text, Boss_HP_Count_Text;
    Object Kill_Goal_UI_OJ;  ///< How far the kills have come toward the stage's goal.
    Text Kill_Goal_Text;
    std::vector<Image> Boss_HP_Img;  ///< Stacked, with the one that empties last at the back.
    std::vector<engine::Color> Boss_HP_Color;

    Object Recovery_Button_OJ, Grenade_Button_OJ, ActiveSkill_Button_OJ;
    Image Recovery_Gauge_Img, Grenade_Gauge_Img, ActiveSkill_Gauge_Img;
    Object Recovery_Complete_Particle_OJ, Grenade_Complete_Particle_OJ, ActiveSkill_Complete_Particle_OJ;
    Text Recovery_Get_Num_Text, Grenade_Get_Num_Text, Bullet_Num_Text;
    Image ActiveSkill_Icon_Img, Weapon_Now_Use_Img, Reload_Gauge_Img;
    Object Reload_Button_OJ, Reload_Gauge_UI_OJ, Bullet_Unlimit_Img_OJ;
    Object Shot_Button_OJ, Shot_Start_Img_OJ, Reload_Start_Img_OJ, Tutorial_UI_Outline_OJ;
    ByGroup<Object> Bullet_Icon_Img_OJ, Weapon_Slot_Button_OJ, Weapon_Slot_Active_Icon_Img_OJ, Weapon_Type_Select_OJ;

    Object Clear_Info_UI_OJ, HeadShot_UI_OJ, Multikill_UI_OJ, Combo_UI_OJ, Wave_Info_UI_OJ, Warning_UI_OJ,
        Quest_Text_UI_OJ;
    Text HeadShot_Text, Multikill_Text, Combo_Text;
    Label Clear_Info_Text_Localizer, Wave_Info_Text_Localizer, Warning_Text_Localizer, Quest_Text_Localizer;
    std::vector<Object> Star_Img_OJ, Star_Particle_OJ;
    Object Normal_BG_Img, Poison_BG_Img, Approach_Left_Img, Approach_Right_Img, Approach_Animal_Img, Throw_1_Img,
        Throw_2_Img;
    std::vector<Object> Npc_Icon_OJ, Npc_Die_Icon_Img_OJ, Npc_Hit_Img_OJ;
    std::vector<Image> Npc_Active_Icon_Img, Npc_HP_Gauge_Img;

    Fighter PVP_Player, PVP_Enemy;
    Object PVP_Enemy_HP_Warning_Effect_OJ, PVP_Weapon_LevelUp_Button_OJ, PVP_Gauge_Icon_Full_OJ, PVP_Warning_UI_OJ;
    Image PVP_Weapon_LevelUp_Button_Img, PVP_Weapon_LevelUp_Gauge_Img;
    Text PVP_KillPoint_Text;
    Label PVP_Warning_Text_Localizer;
    ByGroup<Object> PVP_Weapon_Slot_Level_UI_OJ, PVP_Level_Effect_OJ;
    ByGroup<Text> PVP_Weapon_Slot_Level_Text;
    Object Weapon_Slot_Effect_OJ, Slot_Move_OJ;
    std::vector<engine::Handle<PVP_SLOT_LIST_Script>> PVP_Slot_List_Script;
    std::vector<Object> PVP_Action_Text_OJ;
    std::vector<Label> PVP_Action_Text_Localizer;
    std::array<Object, 4> PVP_Text_Base_Pos_OJ;  ///< Where a line enters, then its three places.

    FIELDS(Scenario_UI_OJ, PVP_UI_OJ, Defence_UI_OJ, Weapon_UI_OJ, Defence_Weapon_UI_OJ, Quest_UI_OJ, FPS_Text,
           Player_HP_Gauge_Img, Player_HP_Gauge_Ani_Img, Player_HP_Text, Defence_Player_HP_Gauge_Img,
           Defence_Player_HP_Gauge_Ani_Img, Defence_Player_HP_Text, Warning_BG_Img_OJ, Health_Floor_OJ,
           Health_Floor_Note_OJ, Defence_Wave_Gauge_Img, Defence_Wave_Text, Defence_Weapon_Name_Text, Time_UI_OJ,
           Time_Boss_Effect_Red_OJ, Time_Effect_Red_OJ, Time_Effect_Green_OJ, Boss_UI_OJ, Time_Text, Boss_Time_Text,
           Boss_HP_Text, Kill_Goal_UI_OJ, Kill_Goal_Text, Boss_HP_Count_Text, Boss_HP_Img, Boss_HP_Color,
           Recovery_Button_OJ, Grenade_Button_OJ, ActiveSkill_Button_OJ, Recovery_Gauge_Img, Grenade_Gauge_Img,
           ActiveSkill_Gauge_Img, Recovery_Complete_Particle_OJ, Grenade_Complete_Particle_OJ,
           ActiveSkill_Complete_Particle_OJ, Recovery_Get_Num_Text, Grenade_Get_Num_Text, Bullet_Num_Text,
           ActiveSkill_Icon_Img, Weapon_Now_Use_Img, Reload_Gauge_Img, Reload_Button_OJ, Reload_Gauge_UI_OJ,
           Bullet_Unlimit_Img_OJ, Shot_Button_OJ, Shot_Start_Img_OJ, Reload_Start_Img_OJ, Tutorial_UI_Outline_OJ,
           Bullet_Icon_Img_OJ, Weapon_Slot_Button_OJ, Weapon_Slot_Active_Icon_Img_OJ, Weapon_Type_Select_OJ,
           Clear_Info_UI_OJ, HeadShot_UI_OJ, Multikill_UI_OJ, Combo_UI_OJ, Wave_Info_UI_OJ, Warning_UI_OJ,
           Quest_Text_UI_OJ, HeadShot_Text, Multikill_Text, Combo_Text, Clear_Info_Text_Localizer,
           Wave_Info_Text_Localizer, Warning_Text_Localizer, Quest_Text_Localizer, Star_Img_OJ, Star_Particle_OJ,
           Normal_BG_Img, Poison_BG_Img, Approach_Left_Img, Approach_Right_Img, Approach_Animal_Img, Throw_1_Img,
           Throw_2_Img, Npc_Icon_OJ, Npc_Die_Icon_Img_OJ, Npc_Hit_Img_OJ, Npc_Active_Icon_Img, Npc_HP_Gauge_Img,
           PVP_Player, PVP_Enemy, PVP_Enemy_HP_Warning_Effect_OJ, PVP_Weapon_LevelUp_Button_OJ, PVP_Gauge_Icon_Full_OJ,
           PVP_Warning_UI_OJ, PVP_Weapon_LevelUp_Button_Img, PVP_Weapon_LevelUp_Gauge_Img, PVP_KillPoint_Text,
           PVP_Warning_Text_Localizer, PVP_Weapon_Slot_Level_UI_OJ, PVP_Level_Effect_OJ, PVP_Weapon_Slot_Level_Text,
           Weapon_Slot_Effect_OJ, Slot_Move_OJ, PVP_Slot_List_Script, PVP_Action_Text_OJ, PVP_Action_Text_Localizer,
           PVP_Text_Base_Pos_OJ)

    // ---- At run time

    bool Operation_Check = false;
    GAMEPLAY_UI_INIT GamePlay_UI_Init;
    engine::Handle<GAMEPLAY_Script> GamePlay_Script;
    engine::Handle<PLAYER_Script> Player_Script;
    engine::Handle<AIM_UI_Script> Aim_UI_Script;  ///< Empty until the HUD is set up.

    std::map<const engine::Object*, engine::RoutineHandle> Flashes;
    engine::RoutineHandle HitMarkerFade, PendingWarning;
    float HP_Warning_Sound_Time = 0;
    float Fps_Time = 0;
    int Fps_Count = 0;
    float PVP_Ani_Kill_Point = 0;
    std::map<size_t, size_t> PVP_Action_Text_Pos_Index;  ///< From a line to the place that it moves to.
};
