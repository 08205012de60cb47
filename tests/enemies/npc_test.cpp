/*
 * Checks how civilians follow their steps, shoot, take damage and draw zombies. Place restarts a
 * civilian with points and steps of the test's choosing; a step names a point, the condition on
 * which it is left and what the civilian does meanwhile. The tests meet or withhold those
 * conditions with Spawn and Hit, then read the result from the move order, position, clip and hit
 * points.
 */
#include "enemies/npc/npc.h"

#include "enemies/enemies_test.h"

namespace {

using enum MOVE_CONDITION_TYPE;

class Civilians : public EnemiesTest {
protected:
    /// The protect stage has two. They start out of the way, and stay there.
    Civilians() {
        constexpr int ProtectStage = 6;
        BeginSturdy(ProtectStage);
        First = Director->Npc_Script.at(0);
        Second = Director->Npc_Script.at(1);
        Place(First, {{-3, 0, 6}}, {Step(0, DO_NOT_MOVE)});
        Place(Second, {{6, 0, -4}}, {Step(0, DO_NOT_MOVE)});
    }

    // Runner is the second value of every step made here. In a TARGET_KILL_COUNT step it is the
    // kind whose deaths count.
    static NPC_MOVE_DATA Step(int point, MOVE_CONDITION_TYPE leaves, float value = 0, std::string standby = "Idle") {
        return {.Move_Point_Index = point,
                .Move_Condition_Type = leaves,
                .Move_Condition_1_Value = value,
                .Move_Condition_2_Value = Runner,
                .Standby_Ani = standby,
                .Move_Ani = "Run",
                .Move_Speed = 3};
    }

    void Place(engine::Handle<NPC_Script> civilian, std::vector<Vec3> points, std::vector<NPC_MOVE_DATA> steps) {
        NPC_INIT_DATA data{
            .Index = civilian->Npc_Index, .Npc_HP_Max = 1000, .Npc_HP_Now = 1000, .Move_Data_Script = steps};
        for (const Vec3& point : points) data.Move_Point_OJ.emplace_back(PointAt(point));
        // Routines from the earlier start are stopped first, so that they do not act alongside the
        // new steps.
        civilian->StopRoutines();
        civilian->Npc_Init(Director, data);
    }

    // Looks at First alone, and allows for it stopping a little short of the point.
    bool IsAt(Vec3 offset) const { return glm::distance(First->Owner().Position(), Ahead(offset)) < 0.6f; }

    engine::Handle<NPC_Script> First, Second;
};

TEST_F(Civilians, MoveOnWhenEachStepsConditionHolds) {
    // First waits 2 s, hides at the second point until one Runner dies, goes back until no zombie
    // is left, then returns to the second point. The points are 6 apart, 2 s at speed 3, so the
    // runs below leave time to arrive.
    Place(First, {{-3, 0, 6}, {3, 0, 6}},
          {Step(0, AFTER_SECOND, 2), Step(1, TARGET_KILL_COUNT, 1, "Hide"), Step(0, SCREEN_ALL_KILL),
           Step(1, AFTER_SECOND)});
    EXPECT_NEAR(Until([&] { return First->Move_Order == 1; }), 2, 0.05f);
    Run(4);
    EXPECT_TRUE(IsAt({3, 0, 6}));
    EXPECT_EQ(Clip(First), "NPC_SIT");

    // The survivor keeps the screen from being clear until the end. The Walker killed next is not
    // of the counted kind, so the order stays at 1.
    const auto survivor = Spawn(Walker, {0, 0, 40});
    Hit(Spawn(Walker, {2, 0, 40}), 1);
    Run(1);
    EXPECT_EQ(First->Move_Order, 1);
    Hit(Spawn(Runner, {2, 0, 40}), 1);
    Run(5);
    EXPECT_TRUE(IsAt({-3, 0, 6}));
    Hit(survivor, 1);
    Run(5);
    EXPECT_TRUE(IsAt({3, 0, 6}));
}

TEST_F(Civilians, TheirShotsMakeAZombieFlinchButNeverHurtIt) {
    Place(First, {{-3, 0, 6}}, {Step(0, AFTER_SECOND), Step(0, DO_NOT_MOVE, 0, "Atk")});
    const auto zombie = Spawn(Walker, {0, 0, 16});
    zombie->Zombie_HP_NOW = zombie->Zombie_HP_MAX = 5;
    // WAIT is the flinch, and the unchanged 5 shows that it cost no health.
    UntilState(zombie, State::WAIT);
    EXPECT_EQ(zombie->Zombie_HP_NOW, 5);
}

TEST_F(Civilians, ADeadOneNeitherShootsNorWalksOn) {
    Place(First, {{-3, 0, 6}, {3, 0, 6}},
          {Step(0, AFTER_SECOND), Step(0, AFTER_SECOND, 3, "Atk"), Step(1, DO_NOT_MOVE)});
    Spawn(Walker, {0, 0, 30});
    Until([&] { return First->Npc_Atk_State == NPC_ATK_STATE::ATK_MOVE; });
    // The fraction is dropped: 7.9 takes 7 from 1000 and leaves 993.
    First->Npc_Damage_Operation(7.9f, DAMAGE_EFFECT::BOMB);
    EXPECT_EQ(First->Npc_HP_Now, 993);
    First->Npc_Damage_Operation(2000, DAMAGE_EFFECT::BOMB);
    // Longer than the 3 s after which the shooting step would have sent a living civilian to the
    // other point.
    Run(6);
    EXPECT_EQ(Clip(First), "NPC_DIE");
    EXPECT_TRUE(IsAt({-3, 0, 6}));
}

TEST_F(Civilians, ASwingAtOneWhoDiesLandsOnNobodyAndTheZombieTurnsOnTheNext) {
    const auto zombie = Spawn(Walker, {-3, 0, 9}, RESPAWN_MAKE_TYPE::WALK, ZOMBIE_ATK_TARGET::NPC);
    UntilState(zombie, State::ATK);
    // Puts the death after the start of the swing but before its blow.
    Run(0.2f);
    First->Npc_Damage_Operation(2000, DAMAGE_EFFECT::BOMB);
    UntilState(zombie, State::MOVE);
    EXPECT_EQ(Second->Npc_HP_Now, 1000);
    Until([&] { return Second->Npc_HP_Now < 1000; });
    EXPECT_EQ(DamageToPlayer(), 0);
}

TEST_F(Civilians, AZombieOfEitherTargetChoosesOneForItsRowAndWithNoneAliveThePlayer) {
    std::map<ZOMBIE_ATK_TARGET, int> chosen;
    // If both targets are equally likely, twenty rows all agree only about twice in a million
    // runs.
    for (int zombie = 0; zombie < 20; ++zombie) {
        const auto row = std::make_shared<ZOMBIE_RESPAWN_DATA>(ZOMBIE_RESPAWN_DATA{
            .ZombieIDX = Walker, .Respawn_Point_Index = 999, .Zombie_Atk_Target = ZOMBIE_ATK_TARGET::RANDOM});
        Director->Zombie_Move_Point_Script_Area_A->Walk_Move_Data_Dic[999] = PointAt({0, 0, 30});
        Spawn(row);
        // The choice is written back into the row in place of RANDOM, so the map must end with
        // exactly two keys.
        ++chosen[row->Zombie_Atk_Target];
    }
    EXPECT_EQ(chosen.size(), 2u);
    EXPECT_GT(chosen[ZOMBIE_ATK_TARGET::NPC], 0);
    EXPECT_GT(chosen[ZOMBIE_ATK_TARGET::PLAYER], 0);

    First->Npc_Damage_Operation(2000, DAMAGE_EFFECT::BOMB);
    Second->Npc_Damage_Operation(2000, DAMAGE_EFFECT::BOMB);
    // Point 999 is still the one placed in the loop. With both civilians dead, the row's NPC
    // target is rewritten to PLAYER, and the distance shows that the zombie follows the row.
    const auto row = std::make_shared<ZOMBIE_RESPAWN_DATA>(ZOMBIE_RESPAWN_DATA{
        .ZombieIDX = Walker, .Respawn_Point_Index = 999, .Zombie_Atk_Target = ZOMBIE_ATK_TARGET::NPC});
    const auto zombie = Spawn(row);
    EXPECT_EQ(row->Zombie_Atk_Target, ZOMBIE_ATK_TARGET::PLAYER);
    EXPECT_NEAR(zombie->Target_Distance(), glm::distance(zombie->Owner().Position(), Player->Owner().Position()),
                0.01f);
}

TEST_F(Civilians, SpitAimedAtOneHitsIt) {
    const auto thrower = Spawn(Thrower, {-3, 0, 14}, RESPAWN_MAKE_TYPE::WALK, ZOMBIE_ATK_TARGET::NPC);
    Until([&] { return First->Npc_HP_Now < 1000; });
    EXPECT_EQ(First->Npc_HP_Now, 1000 - static_cast<int>(thrower->Zombie_Atk_Power));
}

}  // namespace
