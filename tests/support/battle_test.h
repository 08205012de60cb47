/*
 * Brings a battle stage into play and lets a test steer it: put in zombies that stand still, aim,
 * shoot and let time run. Begin, or at least Load, must come first, because it sets Director and
 * Player, which the other helpers use unchecked. Places are mostly given as offsets from the
 * player, which Ahead turns into world positions.
 */
#pragma once

#include "battle/director/director.h"
#include "battle/player/move_point.h"
#include "battle/player/player.h"
#include "battle/weapons/weapon.h"
#include "battle_ui/hud/hud.h"
#include "data/enums/modes.h"
#include "data/enums/stages.h"
#include "data/enums/weapons.h"
#include "enemies/move_points.h"
#include "enemies/zombie/zombie.h"
#include "engine/audio/soundscape.h"
#include "engine/physics/collider.h"
#include "engine/scene/scenes.h"
#include "game/play_state.h"
#include "support/game_test.h"

/// A real stage on bare ground, in play, with no zombies but those that the test puts in.
class BattleTest : public GameTest {
protected:
    using Vec3 = engine::Vec3;
    static constexpr int WalkerIndex = 11;

    BattleTest();

    /// Loads the story stage or, above cGameData::DefenseStageBase, the defense stage of that number.
    void Load(int stage);

    /// The stage cannot be cleared until the test says so.
    void Begin(int stage) {
        Load(stage);
        // Emptied before play starts, so that the stage has no zombies of its own left to bring
        // in.
        Director->Zombie_Respawn_Data_Area_A.clear();
        Director->GamePlay_State = GAMEPLAY_STATE::GAME_READY_INIT;
        if (Director->Now_Defence_Index == 0) Director->STAGE_CLEAR_TYPE = eStageClearConditionType::SCCT_KillAllZombie;
        Director->Stage_Clear_Kill_Count = 1000;
        // Turns off the stage's own objects with the tag that Cylinder gives, so that only those a
        // test adds can be hit.
        for (engine::Object* object : Director->Player_Move_Point_Script_Area_A->Owner().Root().Subtree()) {
            if (object->Tag() == "Bomb_OJ") object->SetActive(false);
        }
        // These 0.6 s must carry the director from GAME_READY_INIT to GAME_PLAY. A failed ASSERT
        // below returns from Begin alone: the test is marked as failed, but its body goes on.
        Run(0.6f);
        ASSERT_EQ(Director->GamePlay_State, GAMEPLAY_STATE::GAME_PLAY);
    }

    void Run(float seconds) { World().StepFor(seconds, FrameLength); }

    /// `offset` is in the player's own space.
    Vec3 Ahead(Vec3 offset) const {
        // The height comes from the offset alone, not from the player: {0, 1.5, 10} ends at 1.5,
        // measured from the top of the ground at 0.
        return engine::Flattened(Player->Owner().ToWorld(offset)) + engine::AxisUp * offset.y;
    }

    /// A zombie that stands still.
    ZOMBIE_Script& Dummy(Vec3 offset, int hitPoints = 100000, int kind = WalkerIndex) {
        auto& points = Director->Zombie_Move_Point_Script_Area_A->Walk_Move_Data_Dic;
        constexpr int Point = 999;
        // Every dummy uses the same index, so each call puts a new point in place of the last.
        // That works because the zombie is made a few lines on, before another call can move the
        // point.
        points[Point] = engine::NewObject("Point");
        points[Point]->SetPosition(Ahead(offset));
        Director->Zombie_Respawn_Data_Area_A.push_back(std::make_shared<ZOMBIE_RESPAWN_DATA>(
            ZOMBIE_RESPAWN_DATA{.ZombieIDX = kind, .Respawn_Point_Index = Point}));
        Director->Zombie_Make_Condition_Check();
        // The newest zombie in the list is taken for the one just asked for.
        ZOMBIE_Script& zombie = *Director->Zombies().back();
        zombie.Zombie_HP_NOW = zombie.Zombie_HP_MAX = hitPoints;
        Run(0.1f);
        // Stopped only after its first 0.1 s, so that its own start does not set the speed again.
        zombie.Navi_Move_Speed(0);
        return zombie;
    }

    engine::Object& Cylinder(Vec3 offset) {
        engine::Object& cylinder = engine::NewObject("Cylinder");
        cylinder.SetTag("Bomb_OJ");
        cylinder.SetPosition(Ahead(offset) + engine::AxisUp * 0.5f);
        cylinder.Add<physics::SphereCollider>();
        return cylinder;
    }

    /// With no spread.
    void AimAt(Vec3 point) {
        Weapon().Aim_Normal_Size = Weapon().Aim_Max_Size = 0;
        // Comes after the sizes are set to 0, as it sets up the aim from the weapon.
        Director->GamePlay_UI_Script->Aim_Type_Init(Weapon());
        const engine::Quat look = engine::LookRotation(point - Player->Player_Char_OJ->Position());
        // The look is a rotation in the world, while this field is relative to the player. With
        // the player turned by 90 degrees and the target in that same direction, the result is no
        // rotation at all.
        Player->Player_Char_OJ_Rotation = inverse(Player->Owner().Rotation()) * look;
        World().Step(FrameLength);
    }

    void ShootAt(Vec3 point) {
        AimAt(point);
        const int shots = Player->Weapon_Shot_Count;
        Director->Shot_Button_Event(true);
        // Holds the button until the shot count changes, for at most 200 frames, about 3.3 s at
        // the usual frame length. When no shot comes, it returns without a failure, so the test
        // has to check the effect.
        for (int frame = 0; frame < 200 && Player->Weapon_Shot_Count == shots; ++frame) World().Step(FrameLength);
        Director->Shot_Button_Event(false);
    }

    void HoldFire(float seconds) {
        Director->Shot_Button_Event(true);
        Run(seconds);
        Director->Shot_Button_Event(false);
    }

    WEAPON_Script& Weapon() const { return *Player->Use_Weapon_Script(); }
    // Counts over the whole test so far, and matches any part of the path.
    int Heard(std::string_view name) const {
        return std::ranges::count_if(Sounds,
                                     [&](const std::string& path) { return path.find(name) != std::string::npos; });
    }

    static void Equip(eWeaponType type);

    TestContent Content;
    // A test may change it to play at another frame rate; Run, AimAt and ShootAt step by it.
    float FrameLength = 1 / 60.f;
    engine::Handle<GAMEPLAY_Script> Director;
    engine::Handle<PLAYER_Script> Player;
    std::vector<std::string> Sounds;
};
