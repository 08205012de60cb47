/*
 * Plays boss fights in a stepped battle: Face sets up the stage and the boss, Hit takes away a
 * share of its health, and Reach or NextDamage let time pass until a state or a blow comes and
 * return the time or the damage. Many expected values are read from the boss's own data, so the
 * tests follow when it is tuned. Face must come before the other helpers, as it sets Boss and
 * Data.
 */
#include "enemies/boss/boss.h"

#include "enemies/enemies_test.h"

namespace {

using enum BOSS_ACTION_STATE;

class Bosses : public EnemiesTest {
protected:
    /// The boss is zombie 0, and its roars summon walkers far away, two at a time.
    void Face(Kind kind, float distance) {
        constexpr int BossStage = 10;
        BeginSturdy(BossStage);
        Director->Boss_Berserk_Pos_OJ = {PointAt(Retreats[0]), PointAt(Retreats[1])};
        Boss = Spawn(kind, {0, 0, distance});
        Data = &Boss->Owner().Get<BossBehaviour>()->Boss_Data;
        Director->Zombie_Move_Point_Script_Area_A->Walk_Move_Data_Dic[0] = PointAt({25, 0, 40});
        // Four rows at two a roar are enough for two roars.
        for (int row = 0; row < 4; ++row) {
            Director->Zombie_Respawn_Data_Area_A.push_back(std::make_shared<ZOMBIE_RESPAWN_DATA>(ZOMBIE_RESPAWN_DATA{
                .ZombieIDX = Walker, .Respawn_Condition_Type = ZOMBIE_RESPAWN_CONDITION_TYPE::BOSS_ROAR}));
        }
    }

    float Reach(BOSS_ACTION_STATE state) {
        SCOPED_TRACE(engine::EnumName(state));
        return Until([&] { return Boss->Boss_Action_State_Return() == state; });
    }

    // Measures the growth of the player's total damage, whatever caused it. The walkers have to
    // stay far away for the result to be the boss's alone.
    int NextDamage() {
        const int before = DamageToPlayer();
        Until([&] { return DamageToPlayer() > before; });
        return DamageToPlayer() - before;
    }

    bool IsAt(Vec3 offset) const { return glm::distance(Boss->Owner().Position(), Ahead(offset)) < 0.55f; }

    const Vec3 Retreats[2] = {{-3, 0, 14}, {3, 0, 12}};
    engine::Handle<ZOMBIE_Script> Boss;
    // Points into the boss's own component, so it may be used only while that boss exists.
    BOSS_DATA* Data = nullptr;
};

TEST_F(Bosses, ThrowAndRoarByTurnsAndOnlyTheWindUpCanBeInterrupted) {
    Face(Boss1, 36);
    EXPECT_NEAR(Reach(ATK_THROW), Data->First_Atk_Time, 0.1f);
    // The extra 0.1 s puts the hit just after the wind-up, when the throw can no longer be
    // cancelled. The same hit on the second throw comes as the state begins, and there it must
    // prevent the damage.
    Run(Data->ATK_Throw_Wait_Time + 0.1f);
    Hit(Boss, Data->ATK_Cancel_Damage_Percent);
    EXPECT_EQ(NextDamage(), static_cast<int>(Boss->Zombie_Atk_Power));

    Reach(ATK_ANGER);
    Reach(MOVE);
    // The boss and the two walkers of one roar.
    EXPECT_EQ(Director->Zombie_Script.size(), 3u);

    Reach(ATK_THROW);
    const int before = DamageToPlayer();
    Hit(Boss, Data->ATK_Cancel_Damage_Percent);
    EXPECT_NEAR(Reach(MOVE), 2, 0.1f);
    Run(2);
    EXPECT_EQ(DamageToPlayer(), before);
}

TEST_F(Bosses, TheFirstIsThrownBackJumpsUnhurtToEachPointInTurnAndLandsEvenOnAHighOne) {
    Face(Boss1, 7);
    // This point is higher than the greatest height of the jump, so the boss can land there only
    // if the landing does not wait for its own arc to reach the ground.
    Director->Boss_Berserk_Pos_OJ[1]->SetPosition(Ahead({3, Data->JSB_Height_MAX + 1, 12}));
    for (const auto& point : Director->Boss_Berserk_Pos_OJ) {
        Reach(ATK_APPROACH);
        Hit(Boss, Data->SetBack_Damage_Percent);
        const int left = Boss->Zombie_HP_NOW;
        // By now the boss is in its jump, where even a hit worth its whole health must take
        // nothing. The health is noted after the first hit, which does count.
        Run(2.5f);
        Hit(Boss, 1);
        EXPECT_EQ(Boss->Zombie_HP_NOW, left);
        Reach(MOVE_INIT);
        EXPECT_EQ(Boss->Owner().Position(), point->Position());
    }
}

TEST_F(Bosses, RageComesOnceMakesBlowsHarderAndDeathRemovesTheBossAfterItsFall) {
    Face(Boss1, 5);
    // Leaves exactly the share of health at which the rage begins.
    Hit(Boss, 1 - Data->Berserk_Damage_Percent);
    Reach(BERSERK);
    EXPECT_TRUE(Boss->Berserk_OJ->IsActive());
    EXPECT_EQ(NextDamage(), static_cast<int>(Boss->Zombie_Atk_Power * Data->Berserk_Power_UP_Percent));

    // The end of a boss stage would halt it in mid-fall.
    Director->SCENARIO_TYPE = eScenarioStageType::SST_Normal;
    Hit(Boss, 1, WEAPON_TYPE::GRENADE);
    // A second deadly hit on a boss already dead must not count as another kill.
    Hit(Boss, 1);
    EXPECT_EQ(Director->Zombie_Kill_Count, 1);
    EXPECT_NEAR(Until([&] { return !Boss; }), 7, 0.1f);
}

TEST_F(Bosses, TheSecondLosesAWoundUpBlowAndInRageFightsFromTheFirstPoint) {
    Face(Boss2, 5);
    Reach(ATK_APPROACH);
    Hit(Boss, Data->Atk_Damage_Percent);
    EXPECT_EQ(Boss->Boss_Action_State_Return(), WAIT);
    NextDamage();
    // The same hit as before, but after the blow has landed: there is nothing left to interrupt,
    // so the state must not change.
    Hit(Boss, Data->Atk_Damage_Percent);
    EXPECT_EQ(Boss->Boss_Action_State_Return(), ATK_APPROACH);

    Hit(Boss, 0.5f);
    Reach(SETBACK);
    Reach(BERSERK_ATK);
    EXPECT_LT(Reach(ATK_THROW), 0.1f);
    Reach(ATK_ANGER);
    Reach(BERSERK_ATK);
    // The boss and four walkers, which is all that the rows from Face can supply.
    EXPECT_EQ(Director->Zombie_Script.size(), 5u);
    EXPECT_NEAR(Reach(ATK_THROW), Data->Boss_2_Berserk_Throw_Atk_Time_MAX, 0.1f);
    EXPECT_TRUE(IsAt(Retreats[0]));
}

TEST_F(Bosses, TheThirdPoisonsUntilItsSacIsShotOff) {
    Face(Boss3, 36);
    NextDamage();
    EXPECT_TRUE(Player->Poison_Check);
    // One point above the sac's share of health, so that rounding cannot leave it just short.
    Boss->Poison_OJ_Hit_Init(Data->Poison_HP_Percent * Boss->Zombie_HP_MAX + 1);
    EXPECT_FALSE(Boss->Boss_Poison_OJ->IsActive());
    EXPECT_EQ(Boss->Boss_Action_State_Return(), WAIT);

    // The old poison has to wear off first. Only then does the flag tell whether the next blow
    // poisons again.
    Until([&] { return !Player->Poison_Check; });
    EXPECT_EQ(NextDamage(), static_cast<int>(Boss->Zombie_Atk_Power));
    EXPECT_FALSE(Player->Poison_Check);
}

TEST_F(Bosses, ShootingOffTheSacOfADeadThirdDoesNotBringItBack) {
    Face(Boss3, 36);
    Director->SCENARIO_TYPE = eScenarioStageType::SST_Normal;
    Hit(Boss, 1);
    Run(0.5f);
    Boss->Poison_OJ_Hit_Init(static_cast<float>(Boss->Zombie_HP_MAX));
    EXPECT_TRUE(Boss->Boss_Poison_OJ->IsActive());
    // With the 0.5 s already run this makes the same 7 s as for an unhurt sac: the shot neither
    // restarts nor cuts short the fall.
    EXPECT_NEAR(Until([&] { return !Boss; }), 6.5f, 0.1f);
}

TEST_F(Bosses, AskedForAnAnimationThatItsKindLacksABossGoesOnAsItWas) {
    using enum ZOMBIE_ANI_INDEX;
    const std::pair<Kind, std::vector<ZOMBIE_ANI_INDEX>> lacking[] = {
        {Boss1, {BOSS_ATK_WAIT, BOSS_THROW_2_WAIT, BOSS_THROW_2, BOSS_GO_DOWN, BOSS_GO_UP}},
        {Boss2, {BOSS_SETBACK, BOSS_THROW_2_WAIT, BOSS_THROW_2, BOSS_JUMP_START, BOSS_JUMP_END, BOSS_GO_DOWN}},
        {Boss3, {BOSS_SETBACK, BOSS_JUMP_START, BOSS_JUMP_END}}};
    for (const auto& [kind, indices] : lacking) {
        Face(kind, 36);
        Run(0.5f);
        const std::string before = Clip(Boss);
        for (const ZOMBIE_ANI_INDEX index : indices) Boss->Animator_Play(index);
        // Gives a wrongly started animation time to show up as another clip.
        Run(0.2f);
        EXPECT_EQ(Clip(Boss), before) << kind;
    }
}

TEST_F(Bosses, TheThirdBurrowsToTheNextPointAfterEachAttackOfItsRage) {
    Face(Boss3, 12);
    Hit(Boss, 0.6f);
    Reach(BERSERK_ATK);
    // The points are taken in turn, so after the second the boss comes back to the first. Waiting
    // for a depth of 1.9 proves that it went under the ground and did not walk, and the height of
    // 0 that it came up fully.
    for (const Vec3& next : {Retreats[1], Retreats[0]}) {
        Until([&] { return Boss->Owner().Position().y < -1.9f; });
        Until([&] { return Boss->Boss_Action_State_Return() != BERSERK_ATK; });
        EXPECT_TRUE(IsAt(next));
        EXPECT_NEAR(Boss->Owner().Position().y, 0, 0.01f);
    }
}

}  // namespace
