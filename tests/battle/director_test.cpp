/*
 * Runs whole battles in simulated time and checks how the director moves between play, pause,
 * tutorial, last shot, clear, loss and result, and how a battle is left for the lobby. A typical
 * test loads a stage with Begin or Load, places targets with Dummy, forces a kill count, a rule or
 * a state on the Director, lets frames pass with Run and then reads states, sounds, scene names or
 * the time scale. Values are forced after loading, because loading is what provides the Director
 * and Player they are written to. Two further tests cover Link_Script: its event names, number
 * texts and loading spinner.
 */
#include "battle/link.h"
#include "data/enums/characters.h"
#include "data/enums/modes.h"
#include "data/enums/navigation.h"
#include "data/enums/quests.h"
#include "data/enums/stages.h"
#include "data/enums/weapons.h"
#include "data/enums/zombies.h"
#include "data/tables/reward.h"
#include "data/tables/scenario.h"
#include "engine/scene/input.h"
#include "engine/ui/queries.h"
#include "game/game_manager.h"
#include "game/save/game_data.h"
#include "support/battle_test.h"

namespace {

using enum GAMEPLAY_STATE;
using enum eStageClearConditionType;

constexpr int Stage = 4;

class DirectorTest : public BattleTest {
protected:
    // The button must already exist, because the result of Find is dereferenced directly. A failed
    // ASSERT_TRUE returns from this helper alone, so the calling test carries on without the
    // press.
    void Tap(std::string_view button) {
        const auto point = ui::ReachablePoint(*engine::Find(button));
        ASSERT_TRUE(point) << button;
        engine::Input::Get().Press(1, *point);
        engine::Input::Get().Release(1);
        Run(0.1f);
    }
    // The weapon is equipped before Begin so that the defense stage starts with it.
    void BeginDefense() {
        Equip(eWeaponType::WT_MNG1);
        Begin(1001);
    }
    void PressBack() {
        // The key is set on the input of the coming frame, so it has no effect until Run steps the
        // world.
        engine::Input::Get().Next.Back = true;
        Run(0.1f);
    }
};

// Six rows are added, and one kill of a walker may release two of them: the first at once, the
// second a second later. The others must stay back for the reasons given by their values.
TEST_F(DirectorTest, SpawnRowsWaitForTheirConditionAndDelayAndComeOnce) {
    using enum ZOMBIE_RESPAWN_CONDITION_TYPE;
    Begin(Stage);
    ZOMBIE_Script& first = Dummy({0, 0, 6}, 1);
    // The new rows borrow the spawn point of the stage's own first row, so area A must not be
    // empty here.
    const int point = Director->Zombie_Respawn_Data_Area_A.front()->Respawn_Point_Index;
    const auto add = [&](int kind, ZOMBIE_RESPAWN_CONDITION_TYPE condition, float count, float of, float delay) {
        Director->Zombie_Respawn_Data_Area_A.push_back(
            std::make_shared<ZOMBIE_RESPAWN_DATA>(ZOMBIE_RESPAWN_DATA{kind, condition, count, of, {}, point, delay}));
    };
    add(WalkerIndex, KILL_COUNT, 1, 0, 0);
    add(WalkerIndex, TARGET_KILL_COUNT, 1, WalkerIndex, 1);
    // Kind 0 names no zombie to make, so this row adds nothing although its kill condition is met.
    add(0, KILL_COUNT, 1, 0, 0);
    // One kill short: this needs two and the test makes one.
    add(WalkerIndex, KILL_COUNT, 2, 0, 0);
    // A count of 0 would be met by plain comparison, yet a kind that has had no kill must not
    // release the row.
    add(WalkerIndex, TARGET_KILL_COUNT, 0, WalkerIndex + 1, 0);
    add(WalkerIndex, BOSS_ROAR, 0, 0, 0);

    ShootAt(first.AI_Target_Body_OJ->Position());
    EXPECT_EQ(Director->Zombie_ID, 2);
    Run(1.1f);
    // The extra check would bring the rows already used a second time if they were not spent.
    // Zombie_ID has moved from 2 to 3, which is the delayed row alone.
    Director->Zombie_Make_Condition_Check();
    EXPECT_EQ(Director->Zombie_ID, 3);
}

TEST_F(DirectorTest, AClearingBulletIsReplayedAndTheClearIsBooked) {
    Begin(Stage);
    // One kill now clears the stage, so the next deadly bullet is the last shot.
    Director->Stage_Clear_Kill_Count = 1;
    const engine::Handle<ZOMBIE_Script> bystander = Dummy({3, 0, 8});
    // Health of 1 starts the low health heartbeat, whose count is compared before and after the
    // replay.
    Player->Player_HP_Now = 1;
    ShootAt(Dummy({0, 0, 7}, 1).AI_Target_Body_OJ->Position());
    const int heartbeats = Heard("Player_LowHP");
    Run(0.3f);
    EXPECT_TRUE(engine::Find("LAST_SHOT_Camera_2"));
    EXPECT_LT(engine::Time::Scale(), 1);
    // The handle turns false once its zombie is destroyed: the replay removes those it does not
    // show.
    EXPECT_FALSE(bystander);
    EXPECT_EQ(Heard("Shot_AR"), 0);

    // Longer than the corpse lasts.
    Run(25);
    EXPECT_EQ(Heard("Finish_Behit"), 1);
    // Without this, the equality below would also hold if no heartbeat had sounded at all.
    EXPECT_GT(heartbeats, 0);
    EXPECT_EQ(Heard("Player_LowHP"), heartbeats);
    EXPECT_EQ(engine::Time::Scale(), 1);
    // Counting, rather than just finding, shows that the clear was entered a single time.
    EXPECT_EQ(std::ranges::count(Game().ClearStageList, Stage), 1);
}

TEST_F(DirectorTest, AClearByAGasCylinderIsNotReplayed) {
    Begin(Stage);
    Director->Stage_Clear_Kill_Count = 1;
    // A bullet wounds another zombie first. That hit must not be taken for the last shot when the
    // cylinder makes the kill.
    ShootAt(Dummy({-4, 0, 8}).AI_Target_Body_OJ->Position());
    Dummy({2, 0, 8}, 1);
    // The cylinder stands about 1.4 from the zombie with 1 health, so its blast does the killing
    // and the bullet does not touch the victim.
    ShootAt(Cylinder({1, 0, 7}).Position());
    EXPECT_EQ(Director->GamePlay_State, GAME_PLAY_LAST_SHOT);
    // The last shot state is still passed through, but marked to be skipped, and the clear follows
    // within 1.7 seconds.
    EXPECT_EQ(Director->Last_Shot_Type, LAST_SHOT_TYPE::LAST_SHOT_PASS);
    Run(1.7f);
    EXPECT_EQ(Director->GamePlay_State, GAME_CLEAR);
}

TEST_F(DirectorTest, APelletThatOnlyWoundsDoesNotReplaceTheOneThatKilled) {
    Begin(Stage);
    Director->Stage_Clear_Kill_Count = 1;
    const engine::Handle<ZOMBIE_Script> victim = Dummy({0, 0, 4}, 1);
    const engine::Handle<ZOMBIE_Script> survivor = Dummy({2, 0, 4});
    // Both hits run in one callback, as the pellets of one shot land in one frame. The deadly hit
    // is reported first, so if the latest report won, the replay would pick the survivor.
    Director->After(0, [&] {
        for (const auto& zombie : {victim, survivor}) {
            zombie->Zombie_Damage_Operation(
                {.Damage_Value = 1, .Ragdoll_Hit_OJ = zombie->AI_Target_Body_OJ, .Hit_Player_Script = Player});
            Director->Last_Shot_Pos_Init(zombie, zombie->AI_Target_Body_OJ, Ahead({0, 1, 0}),
                                         zombie->AI_Target_Body_OJ->Position());
        }
    });
    Run(0.1f);
    // The zombie that is still there is the one the replay follows; the wounded one was removed
    // like any bystander.
    EXPECT_TRUE(victim);
    EXPECT_FALSE(survivor);
}

TEST_F(DirectorTest, OnlyTheBossClearsABossStageAndItsReplayIsFollowedLongerByTheClear) {
    constexpr int BossStage = 10, Boss = 1;
    Begin(BossStage);
    ASSERT_EQ(Director->SCENARIO_TYPE, eScenarioStageType::SST_Boss);
    Director->Stage_Clear_Kill_Count = 1;
    const auto killByBullet = [&](engine::Handle<ZOMBIE_Script> zombie) {
        // The handle is captured by value because the callback runs after killByBullet has
        // returned, when its parameter is gone.
        Director->After(0, [this, zombie] {
            // Damage equals the health left at that moment, so one hit kills whatever health the
            // dummy was given.
            zombie->Zombie_Damage_Operation({.Damage_Value = zombie->Zombie_HP_NOW,
                                             .Ragdoll_Hit_OJ = zombie->AI_Target_Body_OJ,
                                             .Hit_Player_Script = Player});
            Director->Last_Shot_Pos_Init(zombie, zombie->AI_Target_Body_OJ, Ahead({0, 1, 0}),
                                         zombie->AI_Target_Body_OJ->Position());
        });
    };
    // An ordinary zombie dies first. The kill count of 1 is then reached, but on a boss stage that
    // must leave the battle in play.
    killByBullet(Dummy({2, 0, 6}, 1));
    Run(0.5f);
    EXPECT_EQ(Director->GamePlay_State, GAME_PLAY);

    killByBullet(Dummy({0, 0, 8}, 100, Boss));
    Run(0.1f);
    ASSERT_EQ(Director->GamePlay_State, GAME_PLAY_LAST_SHOT);
    // Stepping stops at the frame in which the final hit sounds, so the times below are measured
    // from it. The limit of 1000 frames lets the test fail instead of hanging.
    for (int frame = 0; frame < 1000 && Heard("Finish_Behit") == 0; ++frame) World().Step(FrameLength);
    // The state must outlast 4.8 seconds after the hit and be over by 5.2, which puts the change
    // at about five seconds.
    Run(4.8f);
    EXPECT_EQ(Director->GamePlay_State, GAME_PLAY_LAST_SHOT);
    Run(0.4f);
    EXPECT_NE(Director->GamePlay_State, GAME_PLAY_LAST_SHOT);
}

// The first two rows deal deadly damage and the rest deal none but let the time limit pass. Stage
// 2 stays in play because the player survives there. An empty Loss is the enum's zero value,
// expected where the battle is not lost.
TEST_F(DirectorTest, EachRuleEndsTheBattleItsOwnWay) {
    const struct {
        int Stage;
        eStageClearConditionType Rule;
        float Damage;
        GAMEPLAY_STATE State;
        GAMEOVER_TYPE Loss;
    } cases[] = {
        {Stage, SCCT_KillAllZombie, 1e6f, GAME_OVER, GAMEOVER_TYPE::PLAYER_DIE},
        {2, SCCT_KillAllZombie, 1e6f, GAME_PLAY, {}},
        {Stage, SCCT_KillAllZombieInTime, 0, GAME_OVER, GAMEOVER_TYPE::TIME_OVER},
        {Stage, SCCT_ProtectNPCInTime, 0, GAME_OVER, GAMEOVER_TYPE::NPC_DIE},
        {Stage, SCCT_SurviveInTime, 0, GAME_PLAY_LAST_SHOT, {}},
    };
    for (const auto& [stage, rule, damage, state, loss] : cases) {
        SCOPED_TRACE(engine::EnumName(rule));
        // An earlier case may have left time slowed, which would distort the 0.7 seconds of the
        // next one.
        engine::Time::SetScale(1);
        Begin(stage);
        // The rule replaces the stage's own, so one stage can serve for several rules. A limit of
        // 0.5 seconds runs out inside the 0.7 seconds below.
        Director->STAGE_CLEAR_TYPE = rule;
        Director->Stage_Clear_Limit_Time = 0.5f;
        Player->Player_Damage_Operation(damage, DAMAGE_EFFECT::BOMB);
        Run(0.7f);
        EXPECT_EQ(Director->GamePlay_State, state);
        EXPECT_EQ(Director->GameOver_Type, loss);
    }
}

TEST_F(DirectorTest, TheBackKeyAfterRetryDoesNotLeaveForTheLobby) {
    Begin(Stage);
    Player->Player_Damage_Operation(1e6f, DAMAGE_EFFECT::BOMB);
    // Long enough for the loss to play out and the result with its retry button to appear.
    Run(8);
    Tap("Retry_Button");
    PressBack();
    Run(4);
    // Retry loads the same scene again, so the scene name alone could not show that the old battle
    // is gone. The dead handle shows that, and the name shows that the lobby was not loaded.
    EXPECT_FALSE(Director);
    EXPECT_EQ(engine::Scenes::Get().Current(), "Ground");
}

TEST_F(DirectorTest, APauseOnlyInPlayHoldsEveryoneAndContinuingReleasesThem) {
    Begin(Stage);
    const engine::Handle<ZOMBIE_Script> zombie = Dummy({0, 0, 8});
    // Outside play the option button must change nothing, so the state has to remain as it was
    // set.
    Director->GamePlay_State = GAME_READY;
    Director->Option_Button_Event();
    EXPECT_EQ(Director->GamePlay_State, GAME_READY);
    Director->GamePlay_State = GAME_PLAY;

    // Fire is held when the pause comes. The pause must drop the button, or the player would go on
    // shooting after continuing without a finger on it.
    Director->Shot_Button_Event(true);
    Director->Option_Button_Event();
    Run(0.1f);
    EXPECT_EQ(Director->GamePlay_State, GAME_PAUSE);
    EXPECT_FALSE(Player->Operation_Check);
    EXPECT_FALSE(Player->Shot_Button_Check);
    EXPECT_FALSE(zombie->Operation_Check);
    EXPECT_TRUE(engine::Find("OPTION_UI_Panel"));

    Tap("Exit_Top_Button");
    EXPECT_EQ(Director->GamePlay_State, GAME_PLAY);
    EXPECT_TRUE(Player->Operation_Check);
    EXPECT_TRUE(zombie->Operation_Check);
    EXPECT_FALSE(engine::Find("OPTION_UI_Panel"));
}

TEST_F(DirectorTest, PastTheNinthStageTheLobbyWaitsForTheAdvertisementToClose) {
    // Nine is the last record without an advertisement and ten the first with one, so the pair
    // pins the limit.
    for (const int cleared : {9, 10}) {
        SCOPED_TRACE(cleared);
        Hub().SetRecordData(eRecordDataType::RDT_Scenario_MaxClearStage, cleared);
        Begin(Stage);
        Director->Option_Button_Event();
        Run(0.1f);
        Tap("Exit_Bottom_Button");
        Run(2);
        if (cleared > 9) {
            // Two seconds after leaving, the battle scene is still loaded: the change waits until
            // the advertisement has closed.
            EXPECT_EQ(engine::Scenes::Get().Current(), "Ground");
            WatchAdvertisement();
            Run(2);
        }
        EXPECT_EQ(engine::Scenes::Get().Current(), "MainMenu_Scene");
        EXPECT_EQ(Hub().curNaviType, eNaviPositionType::NPT_Scenario);
    }
}

TEST_F(DirectorTest, LeavingALostTrialEarlyRestoresTheTimeScale) {
    // A trial takes its weapon from ExperienceWeapon, so mode and weapon are set before the scene
    // loads. Begin is not used, hence Player is looked up by hand.
    Hub().SetGameState(eGameState::PVE, eModeType::MT_Experience);
    Hub().ExperienceWeapon = cWeaponData(eWeaponType::WT_MG5);
    engine::Scenes::Get().Load("Ground");
    Run(0.7f);
    Player = engine::FindComponent<PLAYER_Script>();
    EXPECT_EQ(Player->CHAR_TYPE, eCharacterType::CT_MG1);
    EXPECT_EQ(Weapon().Weapon_E_Type_Return(), eWeaponType::WT_MG5);

    Player->Player_Damage_Operation(1e6f, DAMAGE_EFFECT::BOMB);
    Run(0.5f);
    // Shows that the loss has slowed time before the back key is pressed; otherwise the final
    // check of the scale would prove nothing.
    EXPECT_LT(engine::Time::Scale(), 1);
    PressBack();
    Run(3);
    EXPECT_EQ(engine::Scenes::Get().Current(), "MainMenu_Scene");
    EXPECT_EQ(engine::Time::Scale(), 1);
}

TEST_F(DirectorTest, TrophiesAreReportedByBand) {
    // Bands are named by their first value. Up to 300 they are 30 wide, so 300 falls in 271 to
    // 300; above that they are 100 wide, so 400 falls in 301 to 400. The lowest band, up to 30, is
    // named 00000.
    for (const auto& [trophies, band] :
         {std::pair(30, "00000"), {31, "00031"}, {300, "00271"}, {400, "00301"}, {401, "00401"}}) {
        Game().PVPTrophy = trophies;
        Link_Script::Analytics_Send_Mgs(ANALYTICS_SEND_TYPE::KD_PVP_Trophy_Score);
        EXPECT_EQ(Events(std::string("KD_PVP_Trophy_") + band), 1) << trophies;
    }
}

TEST_F(DirectorTest, TheServiceObjectFormatsNumbersAndShowsOneSpinner) {
    using enum STRING_FORMAT;
    // 1.25 is exact in binary and lies halfway, so the expected 1.3 demands rounding up where
    // round-half-to-even would give 1.2. FLOAT_3 pads the whole part to two digits, and the cast
    // value 6 gives an empty text.
    for (const auto& [kind, number, text] : {std::tuple(INTEGER_COMMA, engine::FormatArg(1234567), "1,234,567"),
                                             {INTEGER_ZERO_1, 5, "05"},
                                             {INTEGER_ZERO_2, 5, "005"},
                                             {FLOAT_1, 1.25, "1.3"},
                                             {FLOAT_2, 1.5, "1.50"},
                                             {FLOAT_3, 3.14159, "03.14"},
                                             {static_cast<STRING_FORMAT>(6), 5, ""}}) {
        EXPECT_EQ(Link_Script::String_Format(kind, number), text) << engine::ToInt(kind);
    }

    Link_Script::Analytics_Send_Mgs(ANALYTICS_SEND_TYPE::KD_Tutorial_Ingame_End_Stage_Idx, 4);
    // The cast value 7 must not be reported under the name of the call before it, which would
    // raise the count to 2.
    Link_Script::Analytics_Send_Mgs(static_cast<ANALYTICS_SEND_TYPE>(7), 4);
    EXPECT_EQ(Events("KD_Tutorial_Ingame_End_04"), 1);

    Begin(Stage);
    const auto spinners = [] {
        return std::ranges::count(Link_Script::i().Canvas_Camera_Type->Subtree(), "Loading_Rotate_Panel",
                                  &engine::Object::Name);
    };
    Link_Script& link = Link_Script::i();
    // Hiding comes first, with no spinner shown, and must do no harm. Showing twice must still
    // leave one.
    link.Loading_Rotate(false);
    link.Loading_Rotate(true);
    link.Loading_Rotate(true);
    EXPECT_EQ(spinners(), 1);
    link.Loading_Rotate(false);
    // The count is taken a frame later, once the removal has been carried out.
    World().Step();
    EXPECT_EQ(spinners(), 0);
    EXPECT_FALSE(link.Loading_Rotate_Check());
}

TEST_F(DirectorTest, TutorialsComeBeforeTheReadyPauseWithTheFirstZombiesHeldBehindThem) {
    // The skipping case comes first, so bSkipTuto is left false for the defense part that follows
    // the loop.
    for (const bool skip : {true, false}) {
        SCOPED_TRACE(skip);
        Hub().bSkipTuto = skip;
        // Load is used in place of Begin because the states before play are what is tested.
        Load(1);
        World().Step();
        if (skip) {
            EXPECT_EQ(Director->GamePlay_State, GAME_READY);
            continue;
        }
        EXPECT_EQ(Director->GamePlay_State, GAME_TUTORIAL_INIT);
        EXPECT_GT(Director->Zombie_ID, 0);
        Run(1.1f);
        EXPECT_EQ(Director->GamePlay_State, GAME_TUTORIAL);
        for (const auto& zombie : Director->Zombies()) EXPECT_FALSE(zombie->Operation_Check);
        EXPECT_FALSE(Player->Operation_Check);

        // The back key leafs through the tutorial. Twenty presses are the limit, so a tutorial
        // that does not end fails the check below.
        for (int press = 0; press < 20 && Director->GamePlay_State == GAME_TUTORIAL; ++press) PressBack();
        Run(0.6f);
        EXPECT_EQ(Director->GamePlay_State, GAME_PLAY);
        for (const auto& zombie : Director->Zombies()) EXPECT_TRUE(zombie->Operation_Check);
        EXPECT_TRUE(Director->GamePlay_UI_Script->Tutorial_UI_OJ->IsActiveSelf());
        EXPECT_TRUE(Director->Tutorial_Stage_1_UI_Check);
    }

    // Defense teaches before its first wave at once, and spawns nothing meanwhile.
    Equip(eWeaponType::WT_MNG1);
    Load(1001);
    World().Step();
    World().Step();
    EXPECT_EQ(Director->GamePlay_State, GAME_TUTORIAL);
    Run(1);
    EXPECT_EQ(Director->Zombie_ID, 0);
    for (int press = 0; press < 20 && Director->GamePlay_State == GAME_TUTORIAL; ++press) PressBack();
    Run(0.6f);
    EXPECT_EQ(Director->GamePlay_State, GAME_PLAY);
}

TEST_F(DirectorTest, TheReticleDoesNotShowOverTheResultThatFollowsATutorial) {
    BeginDefense();
    ASSERT_TRUE(engine::Find("Spot"));
    // Tutorials are turned on once the battle is running, so the one shown is the one after the
    // clear.
    Hub().bSkipTuto = false;
    Director->GamePlay_State = GAME_CLEAR_INIT;
    Run(0.7f);
    ASSERT_EQ(Director->GamePlay_State, GAME_AFTER_TUTORIAL);
    for (int press = 0; press < 20 && Director->GamePlay_State != GAME_RESULT; ++press) PressBack();
    ASSERT_EQ(Director->GamePlay_State, GAME_RESULT);
    EXPECT_FALSE(engine::Find("Spot"));
}

TEST_F(DirectorTest, EachWaveSpawnsItsCountAndTheLastKillClearsWithoutAReplay) {
    BeginDefense();
    ASSERT_GT(Director->MAX_Defence_Wave_Count, 1);
    int expected = 0;
    for (int wave = 1; wave <= Director->MAX_Defence_Wave_Count; ++wave) {
        for (const auto* row : ScenarioTable().Defense_Pattern.All(Director->Scenario_Pattern_IDX, wave)) {
            expected += row->ZombieCount;
        }
    }
    // Whatever has appeared is killed before each step of 0.1 seconds, so waves follow quickly.
    // 6000 steps allow 600 seconds of battle.
    for (int frame = 0; frame < 6000 && Director->GamePlay_State == GAME_PLAY; ++frame) {
        Director->Cheat_Zombie_ALL_Kill();
        World().Step(0.1f);
    }
    // Zombie_ID counts the spawned zombies, so equality with the table's sum rules out missing and
    // doubled ones.
    EXPECT_EQ(Director->Zombie_ID, expected);
    EXPECT_EQ(Director->Now_Defence_Wave_Count, Director->MAX_Defence_Wave_Count);
    EXPECT_EQ(Director->Last_Shot_Type, LAST_SHOT_TYPE::LAST_SHOT_PASS);
}

TEST_F(DirectorTest, TheDefenseAdvertisementPaysOnceEvenWhenItsPanelHasGone) {
    BeginDefense();
    Director->GamePlay_State = GAME_RESULT_INIT;
    Run(0.1f);
    const int clearReward = ScenarioTable().Scenario_Stage.Get(1001).ClearRewardIDX;
    const cReward& reward = RewardTable().Reward.Get(clearReward);
    // Read after the result has begun, so the difference covers what the advertisement pays.
    const int before = Hub().GetItemAmount(reward.RewardItem1);

    const auto panel = engine::Find("DEFENCE_GAMECLEAR_UI_Panel");
    panel->Send("Button_Up_Event", std::string("AdditionalReward_Button"));
    // The panel is destroyed between the request and the end of the advertisement, so the payment
    // cannot depend on the panel.
    engine::Destroy(panel);
    WatchAdvertisement();
    Run(1);
    EXPECT_EQ(Hub().GetItemAmount(reward.RewardItem1), before + reward.RewardItem1Count);
}

}  // namespace
