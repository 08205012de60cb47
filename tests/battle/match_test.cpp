/*
 * Plays a match against the bot and checks the rules that guard its books: upgrade points, the win
 * record and what a network message may change. The constructor brings the match into play; the
 * tests then either call the player directly or hand messages to a NetView, as if the other device
 * had sent them. Arrive creates the other device's player for tests that need a peer.
 */
#include "battle/player/char_3d.h"
#include "engine/scene/template.h"
#include "online/match_manager.h"
#include "online/net_view.h"
#include "support/battle_test.h"

namespace {

using enum PVP_GAMEPLAY_STATE;

/// A match against the bot, in play.
class MatchTest : public BattleTest {
protected:
    // The bot and tutorial settings must be in place before the battle state is entered and the
    // map loaded. EXPECT is used because a fatal assertion cannot return from a constructor.
    MatchTest() {
        Hub().isPlayWithAI = true;
        Hub().SetInGameTutoState(1000);
        MatchManager::EnterBattleState();
        engine::Scenes::Get().Load(MatchManager::PickMap(0).Scene);
        Run(3);
        Director = engine::FindComponent<GAMEPLAY_Script>();
        Player = Director->Player_Script;
        EXPECT_EQ(Director->PVP_GamePlay_State, PVP_GAME_PLAY);
    }

    /// A player as the room would make it for the other device.
    static engine::Handle<PLAYER_Script> Arrive(int side) {
        const auto object = engine::Instantiate("3_Player_Prefab/PLAYER", Vec3(), engine::Quat());
        const auto player = object->Get<PLAYER_Script>();
        // The side travels in the attach data, so a test can also pass one that no player may
        // take, such as 99.
        object->Get<NetView>()->Attach(77, false, {side});
        return player;
    }
};

TEST_F(MatchTest, UpgradesCostTheirPointsAndEndWithTheTable) {
    const auto& costs = Tables().PVPTable.WeaponUpgradeValue;
    // One point short of the first price, so the upgrade must be refused.
    Player->PVP_Kill_Point_Use = costs[0].KillPointValue - 1.f;
    Player->PVP_Weapon_Upgrade_Start();
    EXPECT_EQ(Player->PVP_Weapon_Upgrade_Total_Level, 0);

    // The 1000 on top of all prices keep the extra attempt affordable. It can then fail just
    // because the table has ended, and exactly 1000 must remain.
    Player->PVP_Kill_Point_Use = 1000;
    for (const auto& cost : costs) Player->PVP_Kill_Point_Use += cost.KillPointValue;
    for (std::size_t attempt = 0; attempt <= costs.size(); ++attempt) Player->PVP_Weapon_Upgrade_Start();
    EXPECT_EQ(Player->PVP_Kill_Point_Use, 1000);
    // Upgrades are spread over three weapon groups, so their sum is compared with the number of
    // rows.
    EXPECT_EQ(Player->PVP_Weapon_Level_AR + Player->PVP_Weapon_Level_SG + Player->PVP_Weapon_Level_MG,
              std::ssize(costs));
}

TEST_F(MatchTest, AnEndThatIsToldTwiceIsBookedOnce) {
    const auto tellEnd = [&] { Director->Owner().Get<NetView>()->Receive("PVP_Game_End_Init", {}); };
    Director->PVP_Enemy_Script->Player_HP_Now = 0;
    // The message comes every second, hence before, during and after the local end of the match.
    // The win count of 1 shows that the repeats add nothing.
    for (int second = 0; second < 10; ++second) {
        Run(1);
        tellEnd();
    }
    EXPECT_EQ(Director->PVP_GamePlay_State, PVP_GAME_RESULT);
    EXPECT_EQ(Hub().GetRecordData(eRecordDataType::RDT_Battle_WinCount), 1);
    EXPECT_EQ(engine::Time::Scale(), 1);
}

TEST_F(MatchTest, ThePeerReachesOnlyItsOwnMirrorAndOnlyWithSoundValues) {
    // The fixture set up a bot match; here the other side is to arrive over the network.
    Director->PVP_AI_Check = false;
    // The local player's own side, 0 and 99 must not displace the local player.
    for (const int side : {engine::ToInt(Player->Area_Type), 0, 99}) Arrive(side);
    EXPECT_EQ(Director->Player_A_Script, Player);
    Player->Owner().Get<NetView>()->Receive("PVP_Player_HP_Minus", {0});
    EXPECT_EQ(Player->Player_HP_Now, Player->Player_HP_Max);

    const auto mirror = Arrive(engine::ToInt(AREA_TYPE::AREA_B));
    const NetView& view = *mirror->Owner().Get<NetView>();
    // The argument is the new health, not a deduction: 40 leaves 40, and the largest int is cut
    // down to the maximum.
    view.Receive("PVP_Player_HP_Minus", {40});
    EXPECT_EQ(mirror->Player_HP_Now, 40);
    view.Receive("PVP_Player_HP_Minus", {std::numeric_limits<int>::max()});
    EXPECT_EQ(mirror->Player_HP_Now, mirror->Player_HP_Max);

    view.Receive("Total_Kill_Count_Plus", {3, 0, 1.f});
    // The second number, 9999, makes the message unacceptable, so its total of 4 is dropped and 3
    // stays.
    view.Receive("Total_Kill_Count_Plus", {4, 9999, 1.f});
    EXPECT_EQ(mirror->PVP_Total_Kill_Count, 3);

    const int shotguns = engine::ToInt(eWeaponGroupType::WGT_SG);
    view.Receive("Char_3D_Weapon_Change", {shotguns, 2003});
    // An unknown weapon and then an unknown group must both leave the model with weapon 2003
    // showing.
    view.Receive("Char_3D_Weapon_Change", {shotguns, 12345});
    view.Receive("Char_3D_Weapon_Change", {99, 1000});
    EXPECT_TRUE(mirror->Char_3D_Script->Owner().Find("Weapon_2003")->IsActiveSelf());
}

}  // namespace
