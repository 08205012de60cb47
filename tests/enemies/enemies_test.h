/*
 * Puts zombies into a running battle through the director's own respawn check and steps the world
 * until something happens. A test starts with BeginSturdy, whose hit points DamageToPlayer counts
 * down from. Spawn then hands the director a row and takes the zombie it made, and Hit deals
 * damage as a share of that zombie's full health. Until and UntilState answer the time they took,
 * so a test can check durations as well as outcomes.
 */
#pragma once

#include "engine/anim/animator.h"
#include "support/battle_test.h"

/// A battle into which a test puts zombies of any kind, and hits them as a weapon would.
class EnemiesTest : public BattleTest {
protected:
    using State = ZOMBIE_ACTION_STATE;
    // The values go into ZombieIDX, and tests also compare them by order, as in `kind >= Crawler`,
    // so the sequence matters.
    enum Kind {
        Boss1 = 1,
        Boss2,
        Boss3,
        Walker = 11,
        Runner,
        Thrower,
        Bomber,
        Suicider,
        Jumper,
        Faller,
        FallerRun,
        FallerThrower,
        Crawler,
        Animal,
        Bat
    };

    static constexpr int OpenStage = 3;
    static constexpr int SturdyPlayer = 1000000;

    void BeginSturdy(int stage = OpenStage) {
        Begin(stage);
        Player->Player_HP_Now = Player->Player_HP_Max = SturdyPlayer;
    }

    // The total since BeginSturdy; without that call the difference means nothing.
    int DamageToPlayer() const { return SturdyPlayer - Player->Player_HP_Now; }

    engine::Object& PointAt(Vec3 offset) {
        engine::Object& point = engine::NewObject("Point");
        point.SetPosition(Ahead(offset));
        return point;
    }

    engine::Handle<ZOMBIE_Script> Spawn(const std::shared_ptr<ZOMBIE_RESPAWN_DATA>& row) {
        // Clearing this lets a row that has already made its zombie make another. The list is
        // replaced, so earlier rows take no part in the check.
        row->Make_Check = false;
        Director->Zombie_Respawn_Data_Area_A = {row};
        Director->Zombie_Make_Condition_Check();
        return Director->Zombies().back();
    }

    engine::Handle<ZOMBIE_Script> Spawn(Kind kind, Vec3 offset, RESPAWN_MAKE_TYPE entrance = RESPAWN_MAKE_TYPE::WALK,
                                        ZOMBIE_ATK_TARGET target = ZOMBIE_ATK_TARGET::PLAYER) {
        // Each call takes a fresh key, the first being 101, so the points of earlier zombies stay
        // as they were.
        Director->Zombie_Move_Point_Script_Area_A->Walk_Move_Data_Dic[++LastPoint] = PointAt(offset);
        return Spawn(std::make_shared<ZOMBIE_RESPAWN_DATA>(ZOMBIE_RESPAWN_DATA{.ZombieIDX = kind,
                                                                               .Respawn_Make_Type = entrance,
                                                                               .Respawn_Point_Index = LastPoint,
                                                                               .Zombie_Atk_Target = target}));
    }

    /// `share` of its full hit points, on the body part of that name.
    void Hit(engine::Handle<ZOMBIE_Script> zombie, float share, WEAPON_TYPE weapon = WEAPON_TYPE::RIFLE,
             const std::string& part = "Hips") {
        const auto limb = zombie->Owner().Find(part);
        // Rounding up gives a tiny share at least one point: 0.01 of 45 is 0.45 and is dealt as 1.
        // A share of 0 stays 0.
        zombie->Zombie_Damage_Operation({.Damage_Value = static_cast<int>(std::ceil(share * zombie->Zombie_HP_MAX)),
                                         .Shot_Start_Pos = Ahead({0, 1.6f, 0}),
                                         .Shot_Hit_Pos = limb->Position(),
                                         .Ragdoll_Hit_OJ = limb,
                                         .Head_Shot_Check = part == "Head",
                                         .Weapon_Type = weapon,
                                         .Hit_Player_Script = Player});
    }

    /// Runs until the condition holds and answers the seconds that this took; fails the test after `limit`.
    float Until(const std::function<bool()>& condition, float limit = 30) {
        float seconds = 0;
        // The condition is tried before the first step, so one that already holds answers 0. It is
        // asked again after the loop and must bear that.
        for (; !condition() && seconds < limit; seconds += FrameLength) World().Step(FrameLength);
        EXPECT_TRUE(condition()) << "not within " << limit << " s";
        return seconds;
    }

    float UntilState(engine::Handle<ZOMBIE_Script> zombie, State state) {
        // The state is looked at once a frame, so one entered and left within a single step is
        // missed.
        const float seconds = Until([&] { return zombie->Zombie_Action_State == state; });
        EXPECT_EQ(engine::EnumName(zombie->Zombie_Action_State), engine::EnumName(state));
        return seconds;
    }

    static std::string Clip(const engine::Handle<engine::Component>& actor) {
        return std::string(actor->Owner().Get<anim::Animator>()->State());
    }

    int LastPoint = 100;
};
