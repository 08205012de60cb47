/*
 * Brings the game and a second RoomClient together over one relay and checks who meets whom, what
 * happens when a join is broken off, and which arena and bot are chosen. MatchmakingTest goes
 * through MatchManager as the lobby does, and Settle lets both sides exchange their messages, so a
 * check made before it would see the old state. The bot tests need no second client: they put rows
 * of their own into the tables, so that the right choice is known beforehand.
 */
#include "battle/bot/bot.h"
#include "data/enums/online.h"
#include "data/enums/quests.h"
#include "data/game_const.h"
#include "data/tables/pvp.h"
#include "engine/scene/scenes.h"
#include "game/game_manager.h"
#include "game/save/game_data.h"
#include "net/match_link.h"
#include "online/match_manager.h"
#include "platform/room/client.h"
#include "platform/room/link.h"
#include "support/game_test.h"
#include "support/other_rows.h"

namespace {

using platform::RoomClient;

/// The game in its lobby state, and another player's client on the same relay.
class MatchmakingTest : public GameTest {
protected:
    // The other client copies Dial and GameVersion from the game's own client, so that the two can
    // find each other.
    MatchmakingTest() {
        Hub().SetGameState(eGameState::MainLobby);
        Other.Dial = RoomClient::Get().Dial;
        MatchManager::instance().Connect({});
        Other.GameVersion = RoomClient::Get().GameVersion;
        Other.UserId = "other";
        Other.Connect();
        Settle();
    }

    void Settle() {
        // The two sides take turns several times because an answer takes more than one step: a
        // request has to go out, be handled and come back.
        for (int round = 0; round < 4; ++round) {
            World().StepFor(0.05f);
            Other.Step(engine::Phase::Services);
        }
    }

    void OtherOpensARoomFor(int trophies) {
        // The room is marked with the lobby that these trophies fall into, and the search goes by
        // that mark. The first Settle is needed because the properties can only be set once the
        // room exists.
        const int lobby = engine::ToInt(PVPTable().PvpLobby.GetInRangeOrLast(trophies).PvpLobbyType);
        Other.CreateRoom({.Initial = {{"ePvpLobbyType", lobby}}});
        Settle();
        Other.SetRoomProperties({.Changes = {{"Area_A", Other.UserId}}, .Once = true});  // As its creator does.
        Settle();
    }

    RoomClient Other;
};

TEST_F(MatchmakingTest, PlayersMeetOnlyWithinOneTrophyLobby) {
    OtherOpensARoomFor(3000);
    MatchManager::instance().JoinRoom(MatchManager::ResultCallback(), {});
    Settle();
    // With his starting trophies he finds no room in his lobby and becomes master of a new one.
    // With 3000 he falls into the same lobby as the other player and joins him.
    EXPECT_TRUE(RoomClient::Get().IsMaster());
    EXPECT_FALSE(Other.OtherPlayer());

    MatchManager::instance().LeaveRoom();
    Game().PVPTrophy = 3000;
    MatchManager::instance().JoinRoom(MatchManager::ResultCallback(), {});
    Settle();
    ASSERT_TRUE(Other.OtherPlayer());
    EXPECT_EQ(Other.OtherPlayer()->Profile.at("Char_Trophy"), rooms::Value(3000));
    EXPECT_EQ(MATCHLINK_Script::i().Enemy_User_ID(), "other");
}

/// A cloud restore puts another player's record in place of this one's while the connection stays open.
TEST_F(MatchmakingTest, AfterARestoreTheSearchGoesOnAsTheRestoredPlayer) {
    OtherOpensARoomFor(0);
    Game().UserId = "restored";
    Game().PlayerData.Name = "Restored";
    bool connected = false;
    // The client is still connected under the old id, so this call has to notice that the player
    // has changed. Both the id and the profile that the other side sees must be the new ones.
    MatchManager::instance().Connect([&](bool success) { connected = success; });
    Settle();
    ASSERT_TRUE(connected);
    MatchManager::instance().JoinRoom(MatchManager::ResultCallback(), {});
    Settle();
    ASSERT_TRUE(Other.OtherPlayer());
    EXPECT_EQ(Other.OtherPlayer()->UserId, "restored");
    EXPECT_EQ(Other.OtherPlayer()->Profile.at("Char_NickName"), rooms::Value(std::string("Restored")));
}

TEST_F(MatchmakingTest, AJoinThatIsCalledOffNeverAnswersAndTakesNoSeat) {
    OtherOpensARoomFor(0);
    MatchManager::instance().JoinRoom([](bool) { ADD_FAILURE(); }, {});
    // No step lies between the two calls, so the join is called off before any answer can arrive.
    // The callback fails the test if it is run at all.
    MatchManager::instance().LeaveRoom();
    Settle();
    EXPECT_FALSE(RoomClient::Get().Room());
    EXPECT_FALSE(Other.OtherPlayer());
}

TEST_F(MatchmakingTest, ARoomThatNamesAnotherSceneThanAnArenaIsLeft) {
    OtherOpensARoomFor(0);
    MatchManager::instance().JoinRoom(MatchManager::ResultCallback(), {});
    Settle();
    Other.LoadScene("First_Scene");
    Settle();
    // The joiner drops the whole connection, not just the room, and remembers no arena.
    EXPECT_FALSE(RoomClient::Get().IsConnected());
    EXPECT_FALSE(MATCHLINK_Script::i().HasArena());
}

TEST_F(MatchmakingTest, AJoinerWhoseHostLeavesBeforeTheArenaIsBackInTheLobby) {
    engine::Scenes::Get().Load("MainMenu_Scene");
    OtherOpensARoomFor(0);
    // The callback enters the battle state while the menu scene is still loaded, which is the gap
    // the host leaves in. Everything set on the way in has to be undone: the state, the locked
    // screen, the friend mark and the room.
    MatchManager::instance().JoinRoom([](bool) { MatchManager::EnterBattleState(); }, {});
    Game().isFriendMatch = true;
    Settle();
    ASSERT_EQ(Hub().curGameState, eGameState::PVP);

    Other.LeaveRoom();
    Settle();
    EXPECT_EQ(Hub().curGameState, eGameState::MainLobby);
    EXPECT_FALSE(Hub().isLockedScreen);
    EXPECT_FALSE(Game().isFriendMatch);
    EXPECT_FALSE(RoomClient::Get().Room());
}

TEST_F(MatchmakingTest, ArenasAreDrawnByWeight) {
    const int group = PVPTable().PvpLobby.front().PvpMapGroupIDX;
    // The last number of each row is its weight. Map 1 weighs 0 and map 4 belongs to another
    // group, so only maps 2 and 3 may come up. Map 3 has 3 of the 4 shares, which makes 750 of
    // 1000 draws.
    const OtherRows<cPvpMapList> maps(
        PVPTable().PvpMapList,
        {{1, group, "", 1, 0}, {2, group, "", 1, 1}, {3, group, "", 1, 3}, {4, group + 1, "", 1, 9}});
    std::map<int, int> drawn;
    for (int draw = 0; draw < 1000; ++draw) ++drawn[MatchManager::PickMap(0).PvpMapIDX];
    EXPECT_EQ(drawn.size(), 2u);
    EXPECT_NEAR(drawn[3], 750, 50);
}

/// In the battle: who is a newcomer to the room, whose scene runs, and which arena the room names.
TEST_F(MatchmakingTest, TheLinkTellsAFirstJoinFromAReturnAndWaitsForBothScenes) {
    OtherOpensARoomFor(0);
    MatchManager::instance().JoinRoom(MatchManager::ResultCallback(), {});
    Settle();
    Hub().SetGameState(eGameState::PVP);
    MATCHLINK_Script& link = MATCHLINK_Script::i();
    EXPECT_EQ(link.PvpMapIDX_Value(), 1) << "the room's maker never named one";
    EXPECT_EQ(link.PvpPatternGroup_Value(), 1);
    Other.SetRoomProperties({.Changes = {{"PvpMapIDX", 999}}});
    Settle();
    EXPECT_EQ(link.PvpMapIDX_Value(), 1) << "no such arena";

    // A first join clears the count left over from earlier. The 2 that is then saved has to come
    // back on the rejoin, although the local field was set to 0 in between.
    link.DisConnect_Player_Count = 2;
    EXPECT_EQ(link.Rejoin_State_Return(), REJOIN_STATE::FIRST_JOIN);
    EXPECT_EQ(link.DisConnect_Player_Count, 0);
    link.DisConnect_Player_Count = 2;
    link.DisConnect_Count_Save();
    link.DisConnect_Player_Count = 0;
    Settle();
    link.PVP_Player_Data_Init();  // as when the title brings him back into the room
    EXPECT_EQ(link.Rejoin_State_Return(), REJOIN_STATE::REJOIN);
    EXPECT_EQ(link.DisConnect_Player_Count, 2);

    link.Scene_In_Check(RoomClient::Get().UserId, true);
    Settle();
    EXPECT_FALSE(link.InGame_Scene_Start()) << "only this scene runs";
    // The key is the user's id followed by "_InGame_Check". The battle may start only when both
    // players have theirs set.
    Other.SetRoomProperties({.Changes = {{"other_InGame_Check", true}}});
    Settle();
    EXPECT_TRUE(link.InGame_Scene_Start());

    Hub().SetGameState(eGameState::MainLobby);
    link.ReConnect([](bool) { ADD_FAILURE() << "an answer outside the battle"; });
    Settle();
    EXPECT_TRUE(RoomClient::Get().IsReady());
}

using BotTest = GameTest;

TEST_F(BotTest, ANewcomerMeetsTheFirstBotAndOthersOneOfTheirLobby) {
    const cPVPTable& tables = PVPTable();
    PVP_AI_Script& bot = PVP_AI_Script::i();
    Hub().isPlayWithAI = true;
    // Trophies of the highest lobby, to show that a newcomer gets the first bot whatever his lobby
    // is. Each round adds one play, so after the loop he no longer counts as new.
    Game().PVPTrophy = tables.PvpLobby.back().LobbyMinTrophy;
    for (int plays = 0; plays < GameConst::PVP_FIRST_AI_MATCH_COUNT; ++plays) {
        bot.AI_Data_Init();
        EXPECT_EQ(bot.CHAR_POWER, tables.BotDataList.Get(GameConst::FIRST_BOT_IDX).BotTotalPower);
        EXPECT_EQ(bot.Bot_Difficulty_Type, eBotDifficultyType::BDT_Lv1);
        Hub().AddRecordData(eRecordDataType::RDT_Battle_PlayCount, 1);
    }

    // He is far too weak for this lobby, so he gets its weakest bots.
    const OtherRows<cPvpLobby> lobbies(tables.PvpLobby, {{{}, 0, 99999, 6, 1, 5000, 9000}});
    const OtherRows<cBotDataList> bots(tables.BotDataList, {{1, 100}, {2, 4999}, {3, 5400}, {4, 5600}});
    for (int draw = 0; draw < 20; ++draw) {
        bot.AI_Data_Init();
        EXPECT_EQ(bot.CHAR_POWER, 5400);
        EXPECT_EQ(bot.CHAR_TIER, tables.TierDatas.GetInRangeOrLast(bot.Char_TROPHY).BattleModeTierType);
    }
}

/// The bot's power is drawn from the player's own power where the lobby allows it, and else from the lobby's nearer
/// end.
TEST_F(BotTest, ABotIsAsStrongAsThePlayerWithinWhatHisLobbyAllows) {
    PVP_AI_Script& bot = PVP_AI_Script::i();
    Hub().isPlayWithAI = true;
    Hub().SetInGameTutoState(1001);
    Hub().AddRecordData(eRecordDataType::RDT_Battle_PlayCount, GameConst::PVP_FIRST_AI_MATCH_COUNT);
    const int power = OwnOnlineProfile().Char_Power;
    ASSERT_GT(power, 100);
    // Both ends of the range are 100, so the draw can only give the player's own power and the
    // choice is fixed.
    const OtherRows<cBotPowerRange> exactly(PVPTable().BotPowerRange,
                                            {{eBotDifficultyType::BDT_Lv2, 0, 999, 100, 100}});
    // If no bot has the power looked for, the next stronger one within the lobby is taken, even
    // when a weaker one is nearer: power + 3 wins over power - 1. If there is none, the strongest
    // below is taken. In the lobby from 10 to 20, a player over 100 is held to 20; 21 lies
    // outside, so 19 is chosen.
    const struct {
        const char* Why;
        int LobbyMin, LobbyMax;
        std::vector<int> Bots;
        int Chosen;
    } cases[] = {
        {"his power lies in the lobby's range", 0, 10 * power, {power - 1, power, power + 1}, power},
        {"he is too strong for the lobby", 10, 20, {17, 19, 21}, 19},
        {"he is too weak for the lobby", 10 * power, 20 * power, {power, 10 * power + 5, 12 * power}, 10 * power + 5},
        {"no bot in the range", 0, 10 * power, {power - 1, power + 3, power + 5}, power + 3},
        {"every bot is weaker", 0, 10 * power, {power - 3, power - 2}, power - 2},
    };
    for (const auto& lobby : cases) {
        const OtherRows<cPvpLobby> lobbies(PVPTable().PvpLobby, {{{}, 0, 99999, 6, 1, lobby.LobbyMin, lobby.LobbyMax}});
        std::vector<cBotDataList> rows;
        for (const int botPower : lobby.Bots) rows.push_back({static_cast<int>(rows.size()) + 1, botPower});
        const OtherRows<cBotDataList> bots(PVPTable().BotDataList, rows);
        bot.AI_Data_Init();
        EXPECT_EQ(bot.CHAR_POWER, lobby.Chosen) << lobby.Why;
        EXPECT_EQ(bot.Bot_Difficulty_Type, eBotDifficultyType::BDT_Lv2) << lobby.Why;
    }
}

}  // namespace
