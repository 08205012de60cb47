/*
 * Checks what the player can do in battle: shooting, reloading, changing weapons, aiming,
 * throwing, healing, skills and combos, with the path conditions of zombies at the end. Most tests
 * start a stage with Begin, set ammunition or health directly, press the director's buttons and
 * let time pass with Run or HoldFire. Expected values come from the game's tables and constants
 * where possible, so they follow changes in balance. Weapons and characters are equipped before
 * Begin, because the battle takes them over when it starts.
 */
#include "data/enums/characters.h"
#include "data/enums/items.h"
#include "data/enums/stages.h"
#include "data/enums/weapons.h"
#include "data/enums/zombies.h"
#include "data/tables/scenario.h"
#include "data/tables/weapon.h"
#include "enemies/path_condition.h"
#include "engine/scene/input.h"
#include "engine/ui/text.h"
#include "foundation/game_setting.h"
#include "game/game_manager.h"
#include "game/save/game_data.h"
#include "support/battle_test.h"

namespace {

using enum eWeaponGroupType;
using PlayerTest = BattleTest;

constexpr int RifleAndMachineGunStage = 4;
// A distant point 45 degrees up, aimed at to spend ammunition without hitting a zombie.
constexpr engine::Vec3 Sky{0, 1000, 1000};

TEST_F(PlayerTest, ABulletsDamageFollowsWeaponPartAndCritical) {
    Begin(RifleAndMachineGunStage);
    ZOMBIE_Script& zombie = Dummy({0, 0, 6});
    const auto damageOf = [&](const engine::Object& part) {
        const int before = zombie.Zombie_HP_NOW;
        // The aim is moved slightly along the part's own up axis, away from its origin.
        ShootAt(part.Position() + part.Up() * 0.08f);
        return before - zombie.Zombie_HP_NOW;
    };
    const auto expected = [&](eZombiePartType part) {
        return 1000 * (1 + Hub().GetWeaponCollectionBuff(WGT_AR)) * Weapon().ATk_Part_Damage_Rate(part) *
               (1 + zombie.WeakPoint_Damage_Rate(part));
    };
    Weapon().Atk_Power = 1000;
    // With no chance of a critical hit the damage is exact, and the tolerance of 1 covers rounding
    // to whole health.
    Weapon().Critical_Percent = 0;
    EXPECT_NEAR(damageOf(*zombie.AI_Target_Head_OJ), expected(eZombiePartType::ZPT_Head), 1);
    EXPECT_GT(expected(eZombiePartType::ZPT_Head), expected(eZombiePartType::ZPT_Body));

    Run(0.5f);
    Weapon().Critical_Percent = 1;
    Weapon().Critical_Damage = 3;
    // A chance of 1 makes the hit critical for certain. At least three times the plain damage is
    // required, less 1 for rounding.
    EXPECT_GE(damageOf(*zombie.AI_Target_Head_OJ), 3 * expected(eZombiePartType::ZPT_Head) - 1);
}

TEST_F(PlayerTest, FireReloadAndPoisonRunTheSameAtAnyFrameRate) {
    constexpr float BurstSeconds = 3.05f;  // Late in a shot's interval: the first shot takes two frames to come.
    std::vector<std::array<int, 3>> outcomes;
    for (const float rate : {30.f, 60.f, 144.f}) {
        FrameLength = 1 / rate;
        Begin(RifleAndMachineGunStage);
        AimAt(Sky);
        Player->Poison_Damage_Init(5, 1, 10);
        // The shots are read after this burst, before a reload can blur them; the reload and the
        // poison are read after five more seconds.
        HoldFire(BurstSeconds);
        const int burst = Player->Weapon_Shot_Count;
        HoldFire(5);
        outcomes.push_back({burst, Player->Weapon_Reload_Count, Player->Player_HP_Max - Player->Player_HP_Now});
    }
    const float interval = 0.1f / WeaponTable().Weapon_Stats_Lv.Get(eWeaponType::WT_AR1, 1).FR;
    // The added 1 is the shot at time zero: at an interval of 0.1, for example, 3.05 seconds hold
    // 30 whole intervals and 31 shots. One reload follows, and the poison has taken its full 5 ×
    // 10 = 50.
    for (const auto& outcome : outcomes) EXPECT_EQ(outcome, (std::array{int(BurstSeconds / interval) + 1, 1, 50}));
}

TEST_F(PlayerTest, FireHeldThroughAReloadSoundsEveryShot) {
    Begin(RifleAndMachineGunStage);
    AimAt(Sky);
    // Two rounds force a reload early in the burst while fire stays held.
    Weapon().Magazine_NOW = 2;
    HoldFire(3.5f);
    EXPECT_EQ(Player->Weapon_Reload_Count, 1);
    EXPECT_GT(Player->Weapon_Shot_Count, 2);
    EXPECT_EQ(Heard("Shot_AR"), Player->Weapon_Shot_Count);
    // The shots are the 2 rounds at the start plus those used from the new magazine. With a
    // magazine of 30, for example, 12 shots would leave 20.
    EXPECT_EQ(Weapon().Magazine_NOW, Weapon().Magazine_MAX + 2 - Player->Weapon_Shot_Count);
}

TEST_F(PlayerTest, APauseHoldsAReloadAndAWeaponChangeCancelsIt) {
    Equip(eWeaponType::WT_MG1);
    Begin(RifleAndMachineGunStage);
    WEAPON_Script& rifle = Weapon();
    rifle.Magazine_NOW = 3;
    Director->Reload_Button_Event();
    Run(0.5f);
    // The rifle is already in hand and no shotgun is equipped, so neither press is a real change
    // and the reload must go on.
    Director->Change_Button_Event(WGT_AR);
    Director->Change_Button_Event(WGT_SG);
    EXPECT_EQ(Player->Shooting_State, SHOOTING_STATE::RELOADING);

    // Also when a throw has come between.
    Director->Grenade_Button_Event();
    Director->Change_Button_Event(WGT_MG);
    Run(4);
    EXPECT_EQ(Weapon().WeaponGroupType, WGT_MG);
    EXPECT_EQ(Player->Weapon_Reload_Count, 0);
    // The reload was dropped and not finished in the background, so the rifle still has its 3
    // rounds.
    EXPECT_EQ(rifle.Magazine_NOW, 3);

    Director->Change_Button_Event(WGT_AR);
    Director->Reload_Button_Event();
    Run(0.5f);
    Director->Option_Button_Event();
    Run(5);
    // After five paused seconds the reload is still open: its timer has not reached zero.
    EXPECT_LT(rifle.Relaod_Remain_Time(), 0.5f);
    EXPECT_GT(rifle.Relaod_Remain_Time(), 0);
}

TEST_F(PlayerTest, AReloadSoundsAgainEachCycleAlsoInItsLastFrame) {
    constexpr int ShotgunStage = 14;
    Equip(eWeaponType::WT_SG1);
    Begin(ShotgunStage);
    FrameLength = 11 / 128.f;  // Exact in binary, and the reload's last frame ends a cycle of its sound.
    Director->Change_Button_Event(WGT_SG);
    Run(1);
    Weapon().Magazine_NOW = 1;
    Director->Reload_Button_Event();
    Run(4);
    ASSERT_EQ(Player->Weapon_Reload_Count, 1);

    const WEAPON_INIT_DATA& weapon = Weapon().Weapon_Data_Return();
    const float reload = WeaponTable().Weapon_Stats_Lv.Get(eWeaponType::WT_SG1, weapon.Level).Reload;
    const float cycle = WeaponTable().Weapon_Sound.Get(eWeaponType::WT_SG1).Cycle_Reload;
    const int reloadFrames = int(std::ceil(reload / FrameLength));
    const int cycleFrames = int(std::ceil(cycle / FrameLength));
    // The test needs the reload to end together with a sound cycle. If the table's times change so
    // that this fails, another frame length must be chosen.
    ASSERT_EQ(reloadFrames % cycleFrames, 0);
    // One sound at the start and one for each full cycle. A reload of 24 frames with a cycle of 8,
    // for example, gives 1 + 3 = 4.
    EXPECT_EQ(Heard("Reload_SG"), 1 + reloadFrames / cycleFrames);
}

TEST_F(PlayerTest, TheFirstWeaponIsOneThatIsEquippedAndWithNoneTheBattleIsLeft) {
    constexpr int MachineGunFirstStage = 6;
    // The stage must ask for a machine gun first, or falling back to the rifle would not be
    // tested.
    ASSERT_EQ(ScenarioTable().Scenario_Stage.Get(MachineGunFirstStage).WeaponGroupSlot1, WGT_MG);
    Begin(MachineGunFirstStage);
    EXPECT_EQ(Weapon().WeaponGroupType, WGT_AR);

    Game().PVEWeapon[WGT_AR] = eWeaponType::WT_None;
    // Load is used because this battle does not get as far as play.
    Load(MachineGunFirstStage);
    Run(3);
    EXPECT_EQ(engine::Scenes::Get().Current(), "MainMenu_Scene");
}

TEST_F(PlayerTest, OnlyAFingerFromTheLeftHalfAimsAndALostOneLetsGo) {
    Begin(RifleAndMachineGunStage);
    engine::Input& input = engine::Input::Get();
    const auto drag = [&](int finger, float from, float by) {
        input.Press(finger, {from, 400}, true);
        World().Step();
        input.Move(finger, {from + by, 400});
        World().Step();
        return engine::DeltaAngle(0, Player->Player_Char_OJ->LocalEuler().y);
    };
    // Starts in the right half, so the view must not turn.
    EXPECT_NEAR(drag(1, 900, 200), 0, 0.01f);
    EXPECT_NEAR(drag(2, 300, 200), 200 * 0.15f * Hub().GameSettingData.Sensivity, 0.01f);
    // The second finger is still down and keeps the aim, so the third changes nothing. 15 is where
    // the second left it, 200 × 0.15 at a sensitivity of 0.5.
    EXPECT_NEAR(drag(3, 300, -900), 15, 0.01f);

    Player->Operation_Check = false;
    // The fingers are lost while the player cannot act. That must be noticed all the same, or the
    // fourth finger would be ignored like the third.
    input.CancelAll();
    Run(0.1f);
    Player->Operation_Check = true;
    EXPECT_NEAR(drag(4, 300, 2000), 75, 0.01f);
    // The turn stops at 75 degrees however far the finger goes on.
    input.Move(4, {4000, 400});
    World().Step();
    EXPECT_NEAR(Player->Player_Char_OJ->LocalEuler().y, 75, 0.01f);
}

TEST_F(PlayerTest, AShakenCameraComesBackExactlyToRest) {
    Begin(RifleAndMachineGunStage);
    const engine::Quat rest = Player->Player_Camera_OJ->LocalRotation();
    Player->Camera_Shake_Start(0.3f, 1);
    Run(0.2f);
    EXPECT_GT(engine::AngleBetween(Player->Player_Camera_OJ->LocalRotation(), rest), 0.01f);
    Run(0.15f);
    // Equality is exact, so the shake must restore the stored rest and not leave a small drift.
    EXPECT_EQ(Player->Player_Camera_OJ->LocalRotation(), rest);
}

TEST_F(PlayerTest, AGrenadeHurtsEachZombieOnceAndSetsOffEveryCylinder) {
    Begin(RifleAndMachineGunStage);
    ZOMBIE_Script& near = Dummy({-1.5f, 0, 8});
    ZOMBIE_Script& far = Dummy({0, 0, 16});
    const engine::Object& first = Cylinder({2.4f, 0, 7.6f});
    const engine::Object& second = Cylinder({2.4f, 0, 8.4f});
    const int grenades = Hub().GetItemAmount(eItemType::IT_Grenade_Item);
    AimAt(Ahead({0, 0, 8}));
    Director->Grenade_Button_Event();
    Run(2);
    // The second press comes two seconds after the first and must not spend another grenade, as
    // the count below shows.
    Director->Grenade_Button_Event();

    const int damage =
        ScenarioTable().Scenario_Stage.Get(RifleAndMachineGunStage).GrenadeDmg + Player->Player_HP_Max / 10;
    // The sum is exactly one grenade's damage, with a tenth of the player's health in whole
    // numbers, so no second hit has been added by the cylinders going off.
    EXPECT_EQ(near.Zombie_HP_MAX - near.Zombie_HP_NOW, damage);
    EXPECT_EQ(far.Zombie_HP_NOW, far.Zombie_HP_MAX);
    EXPECT_FALSE(first.IsActive() || second.IsActive());
    EXPECT_EQ(Hub().GetItemAmount(eItemType::IT_Grenade_Item), grenades - 1);
    EXPECT_TRUE(Weapon().IsLive());
}

TEST_F(PlayerTest, TheFirstStagesLeaveThePlayerHalfHisHealth) {
    for (const int stage : {1, 2, 3}) {
        SCOPED_TRACE(stage);
        Begin(stage);
        Player->Player_Damage_Operation(float(2 * Player->Player_HP_Max), DAMAGE_EFFECT::BOMB);
        // Twice the full health would kill anywhere, yet stages 1 and 2 stop at half. Stage 3 is
        // the first where it kills.
        EXPECT_EQ(Player->Player_HP_Now, stage < 3 ? Player->Player_HP_Max / 2 : 0);
    }
}

TEST_F(PlayerTest, KillsChainIntoCombosAndOneFramesKillsIntoAMultiKill) {
    Begin(RifleAndMachineGunStage);
    const engine::Handle<ZOMBIE_Script> zombie(&Dummy({0, 0, 8}));
    // One zombie stands in for all the victims, as just the reports of kills matter here.
    const auto kill = [&](WEAPON_TYPE weapon) { Player->Zombie_Kill_Count_Init(false, weapon, zombie); };
    const auto shown = [](std::string_view message, std::string_view words) -> std::string {
        const auto shout = engine::Find(message);
        return shout ? shout->Find(words)->Get<ui::Text>()->GetText() : "";
    };
    kill(WEAPON_TYPE::RIFLE);
    World().Step(FrameLength);
    EXPECT_EQ(shown("Combo", "Count"), "");
    EXPECT_EQ(shown("MultiKill", "Words"), "");

    kill(WEAPON_TYPE::FIRE_BOTTLE);  // It neither breaks nor lengthens the chain.
    kill(WEAPON_TYPE::RIFLE);
    EXPECT_EQ(shown("Combo", "Count"), "x1");
    World().Step(FrameLength);
    // Both kills of the frame count, including the fire bottle's, and the message comes when the
    // frame has ended.
    EXPECT_EQ(shown("MultiKill", "Words"), "Multikill x2");
    kill(WEAPON_TYPE::SHOTGUN);
    EXPECT_EQ(shown("Combo", "Count"), "x2");

    // The pause is longer than a chain lasts, so the grenade starts a new one and the next kill
    // shows x1 and not x3.
    Run(GameConst::ComboKill_TimeSec + 0.1f);
    kill(WEAPON_TYPE::GRENADE);
    World().Step(FrameLength);
    kill(WEAPON_TYPE::GAS_BOMB);
    EXPECT_EQ(shown("Combo", "Count"), "x1");
}

TEST_F(PlayerTest, AZombiesBlastHurtsThePlayerOnceWithinItsOwnReach) {
    Begin(RifleAndMachineGunStage);
    constexpr float Radius = 2;
    const float reach = Radius * GameConst::BOMB_AREA_TARGETPLAYER_RATE;
    const int full = Player->Player_HP_Now;
    // Half the radius and the exact reach both hurt, one beyond the reach does not: two blasts of
    // 10 make 20.
    for (const float distance : {Radius / 2, reach, reach + 1}) {
        Player->Zombie_Bomb_Operation(Ahead({0, 1, distance}), Radius, 10, 0);
    }
    EXPECT_EQ(Player->Player_HP_Now, full - 20);
}

TEST_F(PlayerTest, AHealKitIsSpentOnlyWhenItHelpsAndEndsPoison) {
    Begin(RifleAndMachineGunStage);
    const int kits = Player->Recovery_Item_Count;
    // At full health the kit would not help, so it must not be spent.
    Director->Recovery_Button_Event();
    Player->Player_HP_Now = 1;
    Player->Poison_Damage_Init(5, 1, 10);
    Director->Recovery_Button_Event();
    Run(GameConst::HealKit_CoolTimeSec - 1);
    // One second before the cooldown ends, so this press must be refused as well. The exact health
    // afterwards also shows that the poison stopped.
    Director->Recovery_Button_Event();
    EXPECT_EQ(Player->Player_HP_Now, 1 + int(0.3f * Player->Player_HP_Max));
    EXPECT_EQ(Hub().GetItemAmount(eItemType::IT_HealKit_Item), kits - 1);
    Run(1.1f);
    EXPECT_EQ(Player->Recovery_CoolTime_Gauge, 1);
}

TEST_F(PlayerTest, ABuffFreesAmmunitionWhileItLasts) {
    Begin(RifleAndMachineGunStage);
    AimAt(Sky);
    Director->ActiveSkill_Button_Event();
    // Fire ends just before the buff does, so the magazine must still be full.
    HoldFire(Player->ActiveSkill_Buff_Duration_Time_MAX - 0.1f);
    EXPECT_EQ(Weapon().Magazine_NOW, Weapon().Magazine_MAX);
    HoldFire(1);
    EXPECT_LT(Weapon().Magazine_NOW, Weapon().Magazine_MAX);
}

TEST_F(PlayerTest, AFireBottleBurnsOn) {
    Hub().AddChar(eCharacterType::CT_SG1);
    Hub().EquipChar_PVE(eCharacterType::CT_SG1);
    Begin(RifleAndMachineGunStage);
    ZOMBIE_Script& zombie = Dummy({1, 0, 8});
    AimAt(Ahead({0, 0, 8}));
    Director->ActiveSkill_Button_Event();
    Run(1);
    // Taken after the first blast, so any later loss comes from the burning.
    const int afterBlast = zombie.Zombie_HP_NOW;
    EXPECT_LT(afterBlast, zombie.Zombie_HP_MAX);
    Run(3);
    EXPECT_LT(zombie.Zombie_HP_NOW, afterBlast);
}

TEST_F(PlayerTest, EachTurretKillsForThePlayerAndEachMiniGunKeepsItsMagazine) {
    using enum eWeaponType;
    for (const auto& [turret, miniGun] : {std::pair(WT_AT1, WT_MNG1), {WT_AT2, WT_MNG3}, {WT_AT3, WT_MNG4}}) {
        SCOPED_TRACE(engine::EnumName(turret));
        Equip(turret);
        Equip(miniGun);
        Begin(1001);
        // The player does not fire during these 20 seconds, so the kills counted are the turret's.
        Run(20);
        EXPECT_FALSE(Director->Zombie_IDX_Kill_Count.empty());

        AimAt(Sky);
        HoldFire(1);
        EXPECT_GT(Player->Weapon_Shot_Count, 5);
        EXPECT_EQ(Weapon().Magazine_NOW, Weapon().Magazine_MAX);
        // The beam belongs to WT_MNG4 alone and must be gone shortly after fire is released.
        EXPECT_EQ(static_cast<bool>(engine::Find("PLASMA_LASER_BEAM")), miniGun == WT_MNG4);
        Run(0.3f);
        EXPECT_FALSE(engine::Find("PLASMA_LASER_BEAM"));
    }
}

TEST_F(PlayerTest, AThrowThatAWeaponChangeCutShortLeavesTheNextWeaponsReloadAlone) {
    Equip(eWeaponType::WT_MG1);
    Begin(RifleAndMachineGunStage);
    AimAt(Sky);
    Director->Grenade_Button_Event();
    ASSERT_EQ(Player->Shooting_State, SHOOTING_STATE::GRENADE);
    // The change comes during the throw. What is left of the throw must not disturb the reload of
    // the machine gun or keep the reticle hidden.
    Director->Change_Button_Event(WGT_MG);
    Weapon().Magazine_NOW = 3;
    Director->Reload_Button_Event();
    Run(8);
    EXPECT_EQ(Weapon().Magazine_NOW, Weapon().Magazine_MAX);
    EXPECT_TRUE(engine::Find("Spot"));
}

TEST_F(PlayerTest, TheBeamGoesOutWhenTheBattleIsWonWithFireHeld) {
    Equip(eWeaponType::WT_MNG4);
    Begin(1001);
    Director->Shot_Button_Event(true);
    Run(0.5f);
    ASSERT_TRUE(engine::Find("PLASMA_LASER_BEAM"));
    Director->Last_Shot_Type = LAST_SHOT_TYPE::LAST_SHOT_PASS;
    // Ends the battle without a kill. The fire button is not released, so the beam has to be put
    // out by the end itself.
    Director->Zombie_Die_Operation_Check = true;
    Run(3);
    EXPECT_FALSE(engine::Find("PLASMA_LASER_BEAM"));
}

TEST_F(PlayerTest, APathsPointIsLeftOnlyWhenItsOwnConditionHolds) {
    using enum MOVE_CONDITION_TYPE;
    Begin(RifleAndMachineGunStage);
    const auto holds = [&](MOVE_CONDITION_TYPE type, float amount, float kind = 0) {
        // Three kills in all, two of them walkers, are handed in, so the results do not depend on
        // the battle.
        return PathCondition{type, amount, kind}.Holds(3, {{WalkerIndex, 2}}, *Director);
    };
    EXPECT_TRUE(holds(KILL_COUNT, 3));
    EXPECT_FALSE(holds(KILL_COUNT, 4));
    EXPECT_TRUE(holds(TARGET_KILL_COUNT, 2, WalkerIndex));
    EXPECT_FALSE(holds(TARGET_KILL_COUNT, 3, WalkerIndex));
    // A count of 0 does not hold for a kind that has no entry among the kills.
    EXPECT_FALSE(holds(TARGET_KILL_COUNT, 0, WalkerIndex + 1));
    EXPECT_FALSE(holds(DO_NOT_MOVE, 0));

    ZOMBIE_Script& zombie = Dummy({0, 0, 6});
    EXPECT_FALSE(holds(SCREEN_ALL_KILL, 0));
    // The zombie is still in the scene, but without health it no longer counts as alive on the
    // screen.
    zombie.Zombie_HP_NOW = 0;
    EXPECT_TRUE(holds(SCREEN_ALL_KILL, 0));

    // A wait of two frames is over in the third, the first after it has run out.
    FrameLength = 1 / 32.f;
    // Makes 1/32 the current frame time, which each call below takes off the wait. That fraction
    // is exact in binary, so 1/16 goes to 1/32 and then to exactly 0.
    World().Step(FrameLength);
    float seconds = 2 * FrameLength;
    const PathCondition wait{AFTER_SECOND, seconds, 0};
    std::vector<bool> frames;
    for (int frame = 0; frame < 3; ++frame) frames.push_back(wait.Holds(0, {}, *Director));
    EXPECT_EQ(frames, (std::vector{false, false, true}));
}

}  // namespace
