/*
 * Checks zombies in a normal battle: their entrances, attacks, flinches, deaths, burning, spit and
 * behaviour during a pause. Most tests spawn at an offset from the player, wait for a state or for
 * damage, and compare times and hit points with the zombie's own data. Kinds that need a route get
 * one through Path, Routes and Row instead of a walk point. LateHitter serves the one test in
 * which a blow must come at a certain moment within a frame.
 */
#include "enemies/zombie/zombie.h"
#include "data/tables/zombie_rows.h"

#include "battle_ui/panels/pause_panels.h"
#include "enemies/enemies_test.h"
#include "enemies/npc/npc.h"
#include "enemies/rules.h"
#include "enemies/thrown_object.h"
#include "engine/anim/spline.h"
#include "engine/core/log.h"
#include "engine/physics/queries.h"
#include "engine/render/camera.h"
#include "engine/render/mesh.h"
#include "foundation/debug.h"

namespace {

using enum RESPAWN_MAKE_TYPE;

/// Hits within a frame, after the zombies have taken their step, as a player's shot does.
class LateHitter : public engine::Component {
public:
    std::function<void()> Deed;

private:
    void Update() override {
        // The deed is taken out before it runs, so it happens once and not again in the next
        // frame.
        if (Deed) std::exchange(Deed, {})();
    }
};
REGISTER_COMPONENT(LateHitter)

class Zombies : public EnemiesTest {
protected:
    Zombies() { BeginSturdy(); }

    engine::Handle<anim::Spline> Path(std::vector<Vec3> offsets) {
        anim::Spline& spline = engine::NewObject("Path").Add<anim::Spline>();
        for (const Vec3& offset : offsets) spline.Points.push_back(Ahead(offset));
        return spline;
    }

    // A reference into the director's data, so what a test assigns is what its next spawn uses.
    ZOMBIE_MOVE_DATA& Routes() { return Director->Zombie_Move_Point_Script_Area_A->Zombie_Move_Data; }

    // Makes no walk point. `point` has to be an offset such as JumpPointOffset plus an index into
    // the matching list of routes.
    static std::shared_ptr<ZOMBIE_RESPAWN_DATA> Row(Kind kind, int point) {
        return std::make_shared<ZOMBIE_RESPAWN_DATA>(
            ZOMBIE_RESPAWN_DATA{.ZombieIDX = kind, .Respawn_Point_Index = point});
    }
};

TEST_F(Zombies, EveryWalkingKindReachesThePlayerHurtsHimAndIsRemovedAfterItsDeath) {
    for (const Kind kind : {Walker, Runner, Thrower, Bomber, Crawler, Animal, Bat}) {
        SCOPED_TRACE(kind);
        const auto zombie = Spawn(kind, {1, 0, 7});
        const int before = DamageToPlayer();
        Until([&] { return DamageToPlayer() > before; });
        // Waiting stops in the first frame with damage, so the difference is a single blow, with
        // its fraction dropped.
        EXPECT_EQ(DamageToPlayer() - before, static_cast<int>(zombie->Zombie_Atk_Power));

        Hit(zombie, 1, WEAPON_TYPE::RIFLE, "Head");
        // Crawler, Animal and Bat, the last in the enumeration, die as ragdolls and stay for 3 s
        // instead of 1.5.
        const bool ragdoll = kind >= Crawler;
        EXPECT_NEAR(Until([&] { return !zombie; }), ragdoll ? 3 : 1.5f, 0.1f);
        EXPECT_TRUE(Director->Zombie_Script.empty());
    }
    EXPECT_EQ(Director->Zombie_Kill_Count, 7);
}

TEST_F(Zombies, TheirHealthBarsStandUprightBeforeTheCameraWhereverItTurns) {
    const engine::Handle<ZOMBIE_Script> zombies[] = {Spawn(Walker, {-1, 0, 6}), Spawn(Walker, {1, 0, 8})};
    for (const Vec3& offset : {Vec3(-3, 1, 10), Vec3(4, 3, 10), Vec3(0, 0, 10)}) {
        AimAt(Ahead(offset));
        World().Step(FrameLength);  // Bars placed before the player turned in that frame follow in this one.
        const engine::Quat facing = enemies::Upright(Player->Player_Camera->Owner().Rotation());
        for (const auto& zombie : zombies) {
            // The bar may be inactive on a zombie that has not been hurt, so the search includes
            // hidden objects.
            const auto bar = zombie->Owner().Find("HP_UI_OJ", engine::Search::IncludeInactive);
            // A quaternion and its negative are the same rotation, hence the absolute value of the
            // product.
            EXPECT_NEAR(std::abs(glm::dot(bar->Rotation(), facing)), 1, 1e-5f) << offset.x;
        }
    }
}

TEST_F(Zombies, ACrawlerFromTheGroundIsHiddenAtFirstCannotBeStoppedAndRises) {
    const auto zombie = Spawn(Walker, {0, 0, 20}, CRAWL);
    const auto body = zombie->Owner().GetInChildren<render::SkinnedMesh>();
    EXPECT_NEAR(Until([&] { return body->IsEnabled(); }), 0.5f, 0.05f);
    // Nine tenths of its health would make a walking zombie flinch. Here the rise must still come
    // on time, about 8 s after the spawn: 0.5 hidden and 7.5 more.
    Hit(zombie, 0.9f);
    EXPECT_NEAR(UntilState(zombie, State::MOVE), 7.5f, 0.15f);
    EXPECT_LT(zombie->Target_Distance(), 17);
}

TEST_F(Zombies, OneDroppedFromTheSkyCannotBeHurtAndLandsOnItsPoint) {
    const auto zombie = Spawn(Runner, {2, 0, 12}, DIRECT_FALL);
    UntilState(zombie, State::DIRECT_FALL);
    EXPECT_FLOAT_EQ(zombie->Owner().Position().y, 30);
    // Neither a weapon nor a civilian's shot may take anything while it falls, though each would
    // be enough to kill.
    Hit(zombie, 1);
    zombie->Npc_Hit_Damage_Operation(zombie->Zombie_HP_MAX, {});
    UntilState(zombie, State::DIRECT_FALL_END);
    EXPECT_EQ(zombie->Zombie_HP_NOW, zombie->Zombie_HP_MAX);
    EXPECT_EQ(zombie->Owner().Position(), Ahead({2, 0, 12}));
    UntilState(zombie, State::ATK);
}

TEST_F(Zombies, WanderersKeepToTheirPointUntilAnyOfThemIsHit) {
    const auto first = Spawn(Walker, {-2, 0, 20}, WANDER), second = Spawn(Animal, {2, 0, 20}, WANDER);
    Run(15);
    // Both started 20 ahead, so after 15 s of wandering the distance has hardly changed.
    EXPECT_GT(second->Target_Distance(), 15);
    UntilState(second, State::WANDER_WAIT);
    Hit(first, 0.01f);
    // No step lies between the hit and this check: the hit on one rouses the other at once.
    EXPECT_EQ(second->Zombie_Action_State, State::MOVE_INIT);
}

TEST_F(Zombies, AJumperLeapsStrikesAndLeapsBackAndItsRowCanBeSummonedAgain) {
    // The first route is left empty and the row asks for index 1, so a mistake in taking off the
    // offset would show. The first path leads to the place from which it leaps, the second from
    // there to the player.
    Routes().Jump_Move_Data = {
        {},
        {.Jump_Creator = {Path({{4, 0, 14}, {3, 2, 10}, {2, 0, 7}}), Path({{2, 0, 7}, {1, 1, 4}, {0, 0, 1.5f}})},
         .Jump_Atk_Time = 0.4f}};
    const auto row = Row(Jumper, ZOMBIE_RESPAWN_DATA::JumpPointOffset + 1);
    const auto jumper = Spawn(row);
    Until([&] { return DamageToPlayer() > 0; });
    EXPECT_EQ(jumper->Owner().Position(), Ahead({0, 0, 1.5f}));
    EXPECT_EQ(Clip(jumper), "JUMP_ATK");

    // The row is used again while its first jumper still lives, and the new one starts at the
    // beginning of the first path.
    EXPECT_EQ(Spawn(row)->Owner().Position(), Ahead({4, 0, 14}));
    UntilState(jumper, State::JUMP_ATK_BACK);
    UntilState(jumper, State::JUMP_ATK_FORWARD);
    // The next leap begins where the path to the player begins, so the leap back has ended there.
    EXPECT_EQ(jumper->Owner().Position(), Ahead({2, 0, 7}));
}

TEST_F(Zombies, AFallerTumblesOffItsLedgeAndGetsUpWhereItLies) {
    // The path runs along a ledge 4 high and ends at its edge, from where the zombie drops.
    Routes().Fall_Move_Data = {{.Fall_Creator = Path({{6, 4, 12}, {4, 4, 12}})}};
    const auto row = Row(FallerRun, ZOMBIE_RESPAWN_DATA::FallPointOffset);
    const auto faller = Spawn(row);
    UntilState(faller, State::FALL_START);
    EXPECT_NEAR(UntilState(faller, State::FALL_END), 3, 0.05f);
    Run(0.1f);
    // A ragdoll does not land on an exact spot, so the check only asks that it lies near the foot
    // of the ledge.
    EXPECT_LT(glm::distance(faller->Owner().Position(), Ahead({3, 0, 12})), 2);
    EXPECT_EQ(Clip(faller), "RISE_2");
    UntilState(faller, State::ATK);
    EXPECT_EQ(Spawn(row)->Owner().Position(), Ahead({6, 4, 12}));
}

TEST_F(Zombies, EnoughDamageMakesOneFlinchAndLoseItsSwingAndAPauseHoldsTheSwing) {
    const auto zombie = Spawn(Walker, {0, 0, 3});
    UntilState(zombie, State::ATK);
    Run(0.2f);
    // BehitAniaccumHP is a share of full health. One hit of 0.6 times that stays below it, and a
    // second brings the sum to 1.2 times and causes the flinch.
    Hit(zombie, zombie->Zombie_Data->BehitAniaccumHP * 0.6f);
    EXPECT_EQ(zombie->Zombie_Action_State, State::ATK);
    Hit(zombie, zombie->Zombie_Data->BehitAniaccumHP * 0.6f);
    // Had it not flinched, it would still be in ATK and this would answer 0. About 2 s shows that
    // the swing was broken off and begun anew.
    EXPECT_NEAR(UntilState(zombie, State::ATK), 2, 0.1f);
    Run(0.2f);
    Director->Zombie_ALL_Operation_Check(false);
    Run(3);
    EXPECT_EQ(DamageToPlayer(), 0);
    Director->Zombie_ALL_Operation_Check(true);
    // What remained of the swing is finished after the pause; a swing started over would take
    // longer.
    EXPECT_LT(Until([&] { return DamageToPlayer() > 0; }), 0.6f);
}

TEST_F(Zombies, OneOffTheWalkableGroundIsReportedAndPutWhereAnotherStands) {
    // Restored before the first check that can leave the test, so a failure does not change the
    // setting for later tests.
    const bool shown = std::exchange(Debug::AlwaysShowErrors, true);
    engine::LogCapture log;
    // The other must already be there, since the lost one is put beside it.
    const auto other = Spawn(Walker, {0, 0, 20});
    const auto lost = Spawn(Walker, {400, 0, 20});
    Run(0.1f);
    Debug::AlwaysShowErrors = shown;
    EXPECT_LT(glm::distance(lost->Owner().Position(), other->Owner().Position()), 1.5f);
    ASSERT_FALSE(log.Errors.empty());
    const std::string report = fmt::format(
        "네비게이션 영역 밖에 있다, Zombie_ID = {}, Zombie_Index = 11, Zombie_Prefab_Name = Walker, "
        "Zombie_Type = WALKER, this.transform.name = AREA_A_Walker",
        lost->Zombie_ID);
    EXPECT_NE(log.Errors.front().find(report), std::string::npos) << log.Errors.front();
}

TEST_F(Zombies, AFlinchInTheVeryFrameThatTheBlowIsDueStillLosesTheBlow) {
    const auto zombie = Spawn(Walker, {0, 0, 3});
    UntilState(zombie, State::ATK);
    LateHitter& hitter = engine::NewObject("Shooter").Add<LateHitter>();
    // The timer equals the full delay only in the frame in which it is set, which marks the start
    // of a swing.
    const auto swingBegins = [&] { return zombie->Zombie_Atk_Time == zombie->Zombie_Data->AtkDelayTime; };
    Until(swingBegins);
    int frames = 0;
    // Counts the steps from the start of the swing to the blow, including the one in which it
    // lands.
    for (; DamageToPlayer() == 0 && frames < 300; ++frames) World().Step(FrameLength);
    const int landed = DamageToPlayer();
    // Without a landed blow the count would be meaningless, so the test ends here.
    ASSERT_GT(landed, 0);

    Until(swingBegins);
    // Repeats the swing up to the step before the blow. If the count was 40, this makes 39 steps
    // and the hit comes in the 40th.
    for (int frame = 1; frame < frames; ++frame) World().Step(FrameLength);
    hitter.Deed = [&] { Hit(zombie, zombie->Zombie_Data->BehitAniaccumHP); };
    World().Step(FrameLength);
    EXPECT_EQ(zombie->Zombie_Action_State, State::WAIT);
    Run(1);
    EXPECT_EQ(DamageToPlayer(), landed);
}

/// The claw is on the side of the screen where the blow is seen, which is mirrored for a blow from behind.
TEST_F(Zombies, TheClawOfABlowFromBehindIsThatOfTheMirroredSpotInFront) {
    const engine::Object& hud = Director->GamePlay_UI_Script->Owner();
    const auto clawOf = [&](Vec3 offset) {
        // A claw from the blow before would be mistaken for the new one, so both must be gone
        // first.
        Until([&] { return !hud.Find("ClawLeft") && !hud.Find("ClawRight"); });
        const auto zombie = Spawn(Walker, offset);
        const int before = DamageToPlayer();
        Until([&] { return DamageToPlayer() > before; });
        // Killed at once, so that it cannot strike while the next one is being tried.
        Hit(zombie, 1);
        return std::string(hud.Find("ClawLeft") ? "left" : hud.Find("ClawRight") ? "right" : "none");
    };
    const std::string frontRight = clawOf({1.2f, 0, 1.2f});
    const std::string frontLeft = clawOf({-1.2f, 0, 1.2f});
    EXPECT_NE(frontRight, "none");
    EXPECT_NE(frontRight, frontLeft);
    // Only compared with the claws of the front blows, so the test does not depend on which side
    // is called left.
    EXPECT_EQ(clawOf({1.2f, 0, -1.2f}), frontLeft);
    EXPECT_EQ(clawOf({-1.2f, 0, -1.2f}), frontRight);
}

TEST_F(Zombies, AHeadShotTakesTheHeadAndShotsPassThroughTheCorpse) {
    const auto zombie = Spawn(Walker, {0, 0, 8});
    Run(0.5f);
    const Vec3 eye = Ahead({0, 1, 0});
    // Whether the first thing on the way from the player to the hips belongs to this zombie. The
    // mask leaves out the layer of the dead, so a corpse must not answer.
    const auto blocksShot = [&] {
        const auto mask = ~engine::LayerMask::Of({"Player_Area", "Zombie_Die_Layer"});
        const auto hit =
            physics::Raycast(eye, zombie->Owner().Find("Hips")->Position() - eye, physics::Unlimited, mask);
        return hit && hit->Collider->Owner().IsWithin(zombie->Owner());
    };
    EXPECT_TRUE(blocksShot());
    Hit(zombie, 1, WEAPON_TYPE::RIFLE, "Head");
    // A hit on one already dead must not count as a second kill.
    Hit(zombie, 1);
    Run(0.1f);
    EXPECT_FALSE(blocksShot());
    EXPECT_FALSE(zombie->Head_OJ->IsActive());
    EXPECT_EQ(Clip(zombie), "DEATH_2");
    EXPECT_EQ(Director->Zombie_Kill_Count, 1);
}

TEST_F(Zombies, ARagdollIsThrownAlongTheShotAndFurtherByAShotgun) {
    const auto throwOf = [&](WEAPON_TYPE weapon) {
        const auto zombie = Spawn(Walker, {0, 0, 15}, CRAWL);
        Run(1);
        const auto hips = zombie->Owner().Find("Hips");
        // Measured along the player's own forward axis, so a positive difference means away from
        // the shooter.
        const float before = Player->Owner().ToLocal(hips->Position()).z;
        Hit(zombie, 1, weapon);
        // Long enough to come to rest, yet short of the 3 s after which a ragdoll is removed.
        Run(2.5f);
        EXPECT_NEAR(hips->Position().y, 0.2f, 0.2f);
        return Player->Owner().ToLocal(hips->Position()).z - before;
    };
    const float rifle = throwOf(WEAPON_TYPE::RIFLE);
    EXPECT_GT(rifle, 0.05f);
    EXPECT_GT(throwOf(WEAPON_TYPE::SHOTGUN), rifle * 1.5f);
}

TEST_F(Zombies, ABomberBlowsUpItsNeighboursUnlessShotInTheHead) {
    // The head comes first, because its round expects no BLOOD_EXPLOSION and one left by the other
    // round could still be there.
    for (const std::string part : {"Head", "Hips"}) {
        const auto bomber = Spawn(Bomber, {0, 0, 20}), neighbour = Spawn(Walker, {1.2f, 0, 20});
        Hit(bomber, 1, WEAPON_TYPE::RIFLE, part);
        // Checked before any step, so the neighbour dies within the same hit that kills the
        // bomber.
        EXPECT_EQ(neighbour->Zombie_HP_NOW == 0, part == "Hips");
        Run(0.1f);
        EXPECT_TRUE(engine::Find("SMOKE_1_EFFECT"));
        EXPECT_EQ(bool(engine::Find("BLOOD_EXPLOSION")), part == "Hips");
    }
}

TEST_F(Zombies, ASuiciderBeepsBlowsUpAndCountsAsAKill) {
    const auto suicider = Spawn(Suicider, {0, 0, 6});
    UntilState(suicider, State::ATK_SUICIDER);
    EXPECT_NEAR(Until([&] { return DamageToPlayer() > 0; }), suicider->Zombie_Data->SuicideReadyTime, 0.05f);
    // It counts although nobody shot it.
    EXPECT_EQ(Director->Zombie_Kill_Count, 1);
    Run(0.1f);
    const int beeps = Heard("Explosion_Ready");
    Run(1);
    EXPECT_GE(beeps, 5);
    // The count must not rise any more, so the beeping ended with the blast.
    EXPECT_EQ(Heard("Explosion_Ready"), beeps);
}

TEST_F(Zombies, BurningTicksForTheSkillsDurationAndABurnedZombieKeepsItsHead) {
    // Ticks come at 1, 2 and 3 s, and 3.5 s ends before a fourth. The rate times a million hit
    // points is 10.5, dealt as 10, so three ticks take 30 of 45 and leave 15.
    Player->ActiveSkill_Throw_Dot_Cycle = 1;
    Player->ActiveSkill_Throw_Dot_Duration = 3.5f;
    Player->ActiveSkill_Throw_Dot_Damage_Rate_PVE = 10.5f / SturdyPlayer;
    const auto zombie = Spawn(Walker, {0, 0, 30});
    zombie->Zombie_HP_NOW = zombie->Zombie_HP_MAX = 45;
    // A share of 0 deals nothing by itself, so all the loss comes from the burning.
    Hit(zombie, 0, WEAPON_TYPE::FIRE_BOTTLE);
    EXPECT_TRUE(zombie->Burn_Effect_OJ->IsActive());
    Run(6);
    EXPECT_EQ(zombie->Zombie_HP_NOW, 15);
    EXPECT_FALSE(zombie->Burn_Effect_OJ->IsActive());

    // With 15 left, the first tick leaves 5 and the second kills.
    Hit(zombie, 0, WEAPON_TYPE::FIRE_BOTTLE);
    UntilState(zombie, State::DIE_ANI);
    EXPECT_EQ(Clip(zombie), "DEATH_2");
    EXPECT_TRUE(zombie->Head_OJ->IsActive());
}

TEST_F(Zombies, SpitCanBeShotDown) {
    Spawn(Thrower, {0, 0, 10});
    engine::Handle<ZOMBIE_THROW_OJ_Script> spit;
    // The condition assigns the handle as well, so the spit is caught in the first frame in which
    // it exists.
    Until([&] { return bool(spit = engine::FindComponent<ZOMBIE_THROW_OJ_Script>()); });
    Run(0.5f);
    spit->Damage_Init(1000);
    Run(2);
    EXPECT_FALSE(spit);
    EXPECT_EQ(DamageToPlayer(), 0);
}

TEST_F(Zombies, APauseHoldsSpitInTheAirAndKeepsAZombieMadeMeanwhileStill) {
    Spawn(Thrower, {0, 0, 10});
    engine::Handle<ZOMBIE_THROW_OJ_Script> spit;
    Until([&] { return bool(spit = engine::FindComponent<ZOMBIE_THROW_OJ_Script>()); });
    Run(0.3f);
    Director->Option_Button_Event();
    Run(0.1f);
    ASSERT_EQ(Director->GamePlay_State, GAMEPLAY_STATE::GAME_PAUSE);
    const Vec3 held = spit->Owner().Position();
    const auto latecomer = Spawn(Walker, {0, 0, 6});
    // Longer than a flight, so spit that still moved would have landed by now.
    Run(6);
    ASSERT_TRUE(spit);
    EXPECT_EQ(spit->Owner().Position(), held);
    EXPECT_FALSE(latecomer->Operation_Check);
    EXPECT_EQ(latecomer->Zombie_Action_State, State::IDLE);

    engine::FindComponent<PausePanel>()->Button_Up_Event("Exit_Top_Button");
    // Resuming reaches the zombie made during the pause at once, without a step in between.
    EXPECT_TRUE(latecomer->Operation_Check);
    Until([&] { return !spit; }, 5);
    EXPECT_GT(DamageToPlayer(), 0);
}

TEST(BallisticArcs, ComeDownOnTheTargetEvenWhenThatLiesAboveTheApex) {
    // The last argument is the rise above the start. Up 1.5 takes 0.55 s, then down 2.5 from 3.5
    // to 1 takes 0.71 s at a gravity of 9.81, together 1.27.
    EXPECT_NEAR(BallisticArc({0, 2, 0}, {0, 1, 9}, 1.5f).Duration(), 1.27f, 0.01f);
    // From a start at 0 with a rise of 1.5, these targets lie below the start, exactly at the apex
    // and above it. The last needs a higher arc than was asked for.
    for (const float height : {-3.f, 1.5f, 7.f}) {
        const BallisticArc arc({1, 0, 1}, {4, height, 9}, 1.5f);
        EXPECT_LT(glm::distance(arc.At(arc.Duration()), engine::Vec3(4, height, 9)), 0.001f) << height;
    }
}

}  // namespace
