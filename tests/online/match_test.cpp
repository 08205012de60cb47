/*
 * Plays matches in a loaded arena and checks the upgrades, the end of the match, the HUD and what
 * the room keeps. MatchTest fights the bot and hands a peer's messages straight to a NetView, so
 * its tests need no second client. PersonMatch builds on it by putting a second RoomClient into
 * the same room, and from then on both clients have to be stepped together. The tests move time on
 * themselves, so the seconds they give to Run and Play are part of what they check.
 */
#include "battle/bot/bot.h"
#include "battle/player/char_3d.h"
#include "data/enums/items.h"
#include "data/enums/quests.h"
#include "data/enums/weapons.h"
#include "data/tables/pvp.h"
#include "engine/scene/template.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "foundation/localizer.h"
#include "game/game_manager.h"
#include "game/save/game_data.h"
#include "net/match_link.h"
#include "net/net_view.h"
#include "online/match_manager.h"
#include "online/panels/result.h"
#include "platform/room/client.h"
#include "support/battle_test.h"

namespace {

using enum PVP_GAMEPLAY_STATE;

/// A match against the bot, in play.
class MatchTest : public BattleTest {
protected:
    // The three seconds carry the match past its start, and the director and player are looked up
    // only after that. The tests rely on the state being PVP_GAME_PLAY when their own lines begin,
    // so it is checked here once for all of them.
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

    /// Only the test acts: the bot thinks nothing and its body does nothing, and no zombie is about.
    void Quieten() {
        // The scripts are switched off but stay in place, so a test can still call them by hand,
        // as the roulette test does with PVP_Weapon_Upgrade_Button_Event. The HUD is left running,
        // because its timing is what those tests look at.
        PVP_AI_Script::i().SetEnabled(false);
        Director->PVP_Enemy_Script->Operation_Check_Init(false);
        Director->SetEnabled(false);
        for (const auto& zombie : Director->Zombies()) zombie->Remove();
    }

    // The name may be a path such as "Weapon_LevelUp_Button/Count". Inactive objects are found
    // too, so a test can ask whether something is hidden. The result is dereferenced at once, so
    // the name has to exist in the HUD.
    engine::Object& InHud(const std::string& name) const {
        return *Director->GamePlay_UI_Script->Owner().Find(name, engine::Search::IncludeInactive);
    }

    /// The words of the action lines that show, from the one at the top.
    std::vector<std::string> ActionLines() const {
        // The height goes in negated, so that an ascending sort puts the highest line first. The
        // numbers in the object names say nothing about the order on screen, since the lines are
        // reused.
        std::vector<std::pair<float, std::string>> shown;
        for (const char* line : {"ActionLine_1", "ActionLine_2", "ActionLine_3"}) {
            engine::Object& object = InHud(line);
            if (object.IsActiveSelf()) shown.emplace_back(-object.Position().y, object.GetInChildren<ui::Text>()->GetText());
        }
        std::ranges::sort(shown);
        std::vector<std::string> words;
        for (const auto& [height, text] : shown) words.push_back(text);
        return words;
    }

    /// A player as the room would make it for the other device.
    static engine::Handle<PLAYER_Script> Arrive(int side) {
        // The side travels in the data given to Attach, and false marks the object as not this
        // device's own. ARejoiningPlayerComesBackAsHeWasAndIsShownWithTheWeaponInHand passes true
        // there for a player of its own.
        const auto object = engine::Instantiate("3_Player_Prefab/PLAYER", Vec3(), engine::Quat());
        const auto player = object->Get<PLAYER_Script>();
        object->Get<NetView>()->Attach(77, false, {side});
        return player;
    }
};

TEST_F(MatchTest, UpgradesCostTheirPointsAndEndWithTheTable) {
    const auto& costs = PVPTable().WeaponUpgradeValue;
    // One point short of the first price, so the call must change nothing.
    Player->PVP_Kill_Point_Use = costs[0].KillPointValue - 1.f;
    Player->PVP_Weapon_Upgrade_Start();
    EXPECT_EQ(Player->PVP_Weapon_Upgrade_Total_Level, 0);

    // Enough for every row of the table and 1000 more. The loop makes one attempt more than there
    // are rows, and that last one must not take points, so exactly 1000 are left. Each paid
    // upgrade raises one of the three weapon levels by one, which is why their sum equals the
    // number of rows.
    Player->PVP_Kill_Point_Use = 1000;
    for (const auto& cost : costs) Player->PVP_Kill_Point_Use += cost.KillPointValue;
    for (std::size_t attempt = 0; attempt <= costs.size(); ++attempt) Player->PVP_Weapon_Upgrade_Start();
    EXPECT_EQ(Player->PVP_Kill_Point_Use, 1000);
    EXPECT_EQ(Player->PVP_Weapon_Level_AR + Player->PVP_Weapon_Level_SG + Player->PVP_Weapon_Level_MG,
              std::ssize(costs));
}

TEST_F(MatchTest, AnEndThatIsToldTwiceIsBookedOnce) {
    const auto tellEnd = [&] { Director->Owner().Get<NetView>()->Receive("PVP_Game_End_Init", {}); };
    // The director sees the empty health and ends the match by itself, while the same news also
    // arrives once a second as a message. The messages fall before, during and after the change to
    // the result, and the win must still be counted once. The time scale has to be back at 1
    // because the end runs in slow motion.
    Director->PVP_Enemy_Script->Player_HP_Now = 0;
    for (int second = 0; second < 10; ++second) {
        Run(1);
        tellEnd();
    }
    EXPECT_EQ(Director->PVP_GamePlay_State, PVP_GAME_RESULT);
    EXPECT_EQ(Hub().GetRecordData(eRecordDataType::RDT_Battle_WinCount), 1);
    EXPECT_EQ(engine::Time::Scale(), 1);
}

TEST_F(MatchTest, ThePeerReachesOnlyItsOwnMirrorAndOnlyWithSoundValues) {
    Director->PVP_AI_Check = false;
    // A peer may name this player's own side or a side that does not exist. Neither may take the
    // place of the player who is already there.
    for (const int side : {engine::ToInt(Player->Area_Type), 0, 99}) Arrive(side);
    EXPECT_EQ(Director->Player_A_Script, Player);
    // The argument is the health that is left and not the damage, so a 0 that got through would
    // kill this device's own player. On the mirror below, 40 sets the health to 40, and a value
    // above the maximum is cut down to it.
    Player->Owner().Get<NetView>()->Receive("PVP_Player_HP_Minus", {0});
    EXPECT_EQ(Player->Player_HP_Now, Player->Player_HP_Max);

    const auto mirror = Arrive(engine::ToInt(AREA_TYPE::AREA_B));
    const NetView& view = *mirror->Owner().Get<NetView>();
    view.Receive("PVP_Player_HP_Minus", {40});
    EXPECT_EQ(mirror->Player_HP_Now, 40);
    view.Receive("PVP_Player_HP_Minus", {std::numeric_limits<int>::max()});
    EXPECT_EQ(mirror->Player_HP_Now, mirror->Player_HP_Max);

    // The arguments are the kill count, the gauge index and the gauge value. Each of the later
    // calls has one bad argument among good ones, and the call must then be dropped whole: had {4,
    // 9999, 1.f} been taken in part, the count would read 4 instead of 3.
    view.Receive("Total_Kill_Count_Plus", {3, 0, 1.f});
    for (const rooms::Values& lie : std::vector<rooms::Values>{
             {4, 9999, 1.f}, {4, -1, 1.f}, {-4, 0, 1.f}, {4, 0, std::numeric_limits<float>::quiet_NaN()}}) {
        view.Receive("Total_Kill_Count_Plus", lie);
    }
    EXPECT_EQ(mirror->PVP_Total_Kill_Count, 3);
    EXPECT_EQ(mirror->PVP_Kill_Point_Gauge_Index, 0);
    EXPECT_EQ(mirror->PVP_Kill_Point_Gauge_Value, 1);

    Quieten();
    // Longer than the 5 s an action line stays, so lines from before are gone and only what the
    // next calls bring can show.
    Run(5.5f);
    view.Receive("Enemy_Action_Text_Send", {99, 0});
    view.Receive("Enemy_Action_Text_Send", {engine::ToInt(PVP_ACTION_TEXT::UPGRADE), 7});
    EXPECT_TRUE(ActionLines().empty());
    view.Receive("Enemy_Action_Text_Send", {engine::ToInt(PVP_ACTION_TEXT::DAMAGE), 12});
    EXPECT_EQ(ActionLines().size(), 1);

    // The first call puts weapon 2003 into the mirror's hands. The next two name an unknown weapon
    // and an unknown group, and must leave it there.
    const int shotguns = engine::ToInt(eWeaponGroupType::WGT_SG);
    view.Receive("Char_3D_Weapon_Change", {shotguns, 2003});
    view.Receive("Char_3D_Weapon_Change", {shotguns, 12345});
    view.Receive("Char_3D_Weapon_Change", {99, 1000});
    EXPECT_TRUE(mirror->Char_3D_Script->Owner().Find("Weapon_2003")->IsActiveSelf());
}

TEST_F(MatchTest, EachNewActionLineEntersAtTheTopAndTheFourthPushesTheOldestOut) {
    Quieten();
    PVP_AI_Script::i().NickName = "Moonshine";
    BattleHud& hud = *Director->GamePlay_UI_Script;
    using enum PVP_ACTION_TEXT;
    // The lines come at 0, 0.5, 1 and 1.5 s, and the damage line follows at 2 s. There are only
    // three line objects, so the fourth message takes over ActionLine_1 and the fifth
    // ActionLine_2. That is why ActionLine_2 stands at the top place below and ActionLine_3, with
    // the skill, at the lowest.
    for (const auto& [action, value] : {std::pair{CHANGE_WEAPON, 0}, {RELOAD, 0}, {SKILL, 0}, {RECOVERY, 0}}) {
        hud.PVP_Action_Text_Init(action, value);
        Run(0.5f);
    }
    hud.PVP_Action_Text_Init(DAMAGE, 37);
    Run(1);
    // The nine letters of "Moonshine" are cut to four and two dots. "Ann", further down, is short
    // enough to stay whole.
    EXPECT_EQ(ActionLines(),
              (std::vector<std::string>{"Moon.. took 37 damage", "Moon.. used a heal kit", "Moon.. used a skill"}));
    EXPECT_LT(glm::distance(InHud("ActionLine_2").Position(), InHud("LinePlace_1").Position()), 20);
    EXPECT_LT(glm::distance(InHud("ActionLine_3").Position(), InHud("LinePlace_3").Position()), 20);

    // Each line goes 5 s after it came, and the ones that have gone make room without moving.
    Run(3.1f);
    // It is now 6.1 s, and the skill line of 1 s went at 6. The heal kit of 1.5 s goes at 6.5 and
    // the damage of 2 s at 7, so the two half-second steps that follow, to 6.6 and 7.1, each lose
    // one line.
    EXPECT_EQ(ActionLines(), (std::vector<std::string>{"Moon.. took 37 damage", "Moon.. used a heal kit"}));
    Run(0.5f);
    EXPECT_EQ(ActionLines(), (std::vector<std::string>{"Moon.. took 37 damage"}));
    Run(0.5f);
    EXPECT_TRUE(ActionLines().empty());
    PVP_AI_Script::i().NickName = "Ann";
    hud.PVP_Action_Text_Init(UPGRADE, engine::ToInt(eWeaponGroupType::WGT_SG));
    Run(1.5f);
    EXPECT_EQ(ActionLines(), (std::vector<std::string>{"Ann upgraded: Shotgun"}));
    EXPECT_LT(glm::distance(InHud("ActionLine_1").Position(), InHud("LinePlace_1").Position()), 20);
}

TEST_F(MatchTest, TheRouletteStopsOnTheGroupWonAndTheButtonComesBackOnlyWhileUpgradesAreLeft) {
    Quieten();
    const auto& costs = PVPTable().WeaponUpgradeValue;
    constexpr std::array Groups{"AR", "SG", "MG"};
    const auto groupOfCell = [&](int cell) {
        return InHud(fmt::format("Cell_{}", cell)).Find("Group", engine::Search::IncludeInactive)->GetInChildren<Localizer>()->StringKey;
    };
    for (std::size_t done = 0; done < costs.size(); ++done) {
        // Exactly the price of this upgrade, so each round can pay for one and carries nothing
        // over to the next.
        Player->PVP_Kill_Point_Use = static_cast<float>(costs[done].KillPointValue);
        const std::array before{Player->PVP_Weapon_Level_AR, Player->PVP_Weapon_Level_SG, Player->PVP_Weapon_Level_MG};
        Director->PVP_Weapon_Upgrade_Button_Event();
        const std::array after{Player->PVP_Weapon_Level_AR, Player->PVP_Weapon_Level_SG, Player->PVP_Weapon_Level_MG};
        // The level rises at the press, before the roulette has turned, so the first level that
        // differs tells which group was won. If none differed, the index would be 3, which the
        // assertion catches before it is used on Groups.
        const int won = static_cast<int>(std::ranges::mismatch(before, after).in1 - before.begin());
        ASSERT_LT(won, 3);
        EXPECT_FALSE(InHud("Weapon_LevelUp_Button").IsActiveSelf());
        EXPECT_TRUE(InHud("Roulette").IsActiveSelf());
        // Cell 11 is the one the strip stops on, and its neighbours hold the groups before and
        // after it in the ring AR, SG, MG. For won = 0 the keys are 385, 383, 384; for won = 1
        // they are 383, 384, 385.
        EXPECT_EQ((std::array{groupOfCell(10), groupOfCell(11), groupOfCell(12)}),
                  (std::array{383 + (won + 2) % 3, 383 + won, 383 + (won + 1) % 3}));

        // The steps add up from the press: at 1.4 s the strip stands still with the won cell
        // marked, at 1.7 s the level badge is not out yet, at 2.7 s it shows the new level, and at
        // 2.9 s the roulette is gone and the button is back if a row is left.
        Run(1.4f);
        EXPECT_NEAR(InHud("Strip").LocalPosition().x, 180, 0.5f);
        EXPECT_TRUE(InHud("Cell_11").Find("Won", engine::Search::IncludeInactive)->IsActiveSelf());
        Run(0.3f);
        EXPECT_FALSE(InHud(fmt::format("LevelBadge_{}", Groups[won])).IsActiveSelf());
        Run(1);
        EXPECT_TRUE(InHud(fmt::format("LevelBadge_{}", Groups[won])).IsActiveSelf());
        EXPECT_EQ(InHud(fmt::format("LevelWords_{}", Groups[won])).GetInChildren<ui::Text>(engine::Search::IncludeInactive)->GetText(),
                  fmt::format("LV.{}", after[won]));
        Run(0.2f);
        EXPECT_FALSE(InHud("Roulette").IsActiveSelf());
        EXPECT_EQ(InHud("Weapon_LevelUp_Button").IsActiveSelf(), done + 1 < costs.size()) << done;
    }
}

TEST_F(MatchTest, ZombiesThatAreStillOnTheirWayWhenTheMatchEndsAreNeverMade) {
    constexpr int Order = 500;
    // A copy of a real step, changed to need no kills and to wait a second before its zombies
    // come. Both players are set to its order so that it is the next one due.
    PVP_SCENARIO_DATA step = Director->PVP_Scenario_Data.front();
    step.Pvp_Scenario_Order = Order;
    step.Zombie_Total_Kill_Count = 0;
    step.Respawn_Delay_Time = 1;
    Director->PVP_Scenario_Data.push_back(step);
    Player->PVP_Zombie_Make_Scenario_Order = Director->PVP_Enemy_Script->PVP_Zombie_Make_Scenario_Order = Order;
    const int nextId = Director->Zombie_ID;
    Run(0.1f);
    // The order moving on proves that the step was taken, while its one-second delay has hardly
    // begun. Without this check the test would also pass if the step had never started.
    ASSERT_EQ(Player->PVP_Zombie_Make_Scenario_Order, Order + 1);

    const std::size_t zombies = Director->Zombie_Script.size();
    Director->PVP_Enemy_Script->Player_HP_Now = 0;
    Run(5);  // The end is slowed down.
    EXPECT_TRUE(Director->PVP_End_Check);
    // The id has not moved, so nothing was made in the meantime. The list may have become shorter
    // but not longer.
    EXPECT_EQ(Director->Zombie_ID, nextId);
    EXPECT_LE(Director->Zombie_Script.size(), zombies);
}

TEST_F(MatchTest, TheUpgradeButtonCountsThePointsAndLightsUpWhenTheyAreEnough) {
    Quieten();
    const int need = PVPTable().WeaponUpgradeValue[0].KillPointValue;
    Player->PVP_Kill_Point_Use = 0.75f * static_cast<float>(need);
    Run(3);
    // The points are cut to a whole number and not rounded: with a need of 10, the 7.5 points
    // would read "7/10", while the fill still shows 0.75.
    EXPECT_EQ(InHud("Weapon_LevelUp_Button/Count").GetInChildren<ui::Text>()->GetText(),
              fmt::format("{}/{}", static_cast<int>(0.75f * static_cast<float>(need)), need));
    EXPECT_NEAR(InHud("Weapon_LevelUp_Button/Points").Get<ui::Image>()->Fill, 0.75f, 0.01f);
    EXPECT_FALSE(InHud("Weapon_LevelUp_Button/Full").IsActiveSelf());

    Player->PVP_Kill_Point_Use = static_cast<float>(need);
    Run(3);
    EXPECT_TRUE(InHud("Weapon_LevelUp_Button/Full").IsActiveSelf());
}

TEST_F(MatchTest, TheBotFiresOnlyInPlayAndChangesWeaponsWhenItRunsDryWhileFiring) {
    // Only the bot's thinking is switched off here. Its body stays on, unlike in Quieten, because
    // the body is what fires while Shot_Button_Check is set.
    PVP_AI_Script::i().SetEnabled(false);
    for (const auto& zombie : Director->Zombies()) zombie->Remove();
    PLAYER_Script& bot = *Director->PVP_Enemy_Script;
    const int full = bot.Use_Weapon_Magazine_NOW();
    bot.Shot_Button_Check = true;
    Director->PVP_GamePlay_State = PVP_GAME_WAITING;
    Run(1);
    EXPECT_EQ(bot.Use_Weapon_Magazine_NOW(), full);

    Director->PVP_GamePlay_State = PVP_GAME_PLAY;
    Run(1);
    EXPECT_LT(bot.Use_Weapon_Magazine_NOW(), full);
    EXPECT_EQ(bot.Shooting_State, SHOOTING_STATE::SHOOTING);

    const eWeaponGroupType emptied = bot.Use_Weapon_Script()->WeaponGroupType;
    // Up to 600 steps of 0.05 s, so 30 s at most. A bot that never changes weapons then fails the
    // check below instead of hanging the test. The idle reload state shows that it took up another
    // weapon rather than filling the empty one.
    for (int frame = 0; frame < 600 && bot.Use_Weapon_Script()->WeaponGroupType == emptied; ++frame) Run(0.05f);
    EXPECT_NE(bot.Use_Weapon_Script()->WeaponGroupType, emptied);
    EXPECT_EQ(bot.Use_Weapon_Script()->Reload_State, RELOAD_STATE::IDLE);
}

/// The same match, as if the bot's side were a person whose client shares a room with this device.
class PersonMatch : public MatchTest {
protected:
    // The order matters. The other client takes over this one's Dial and GameVersion so that they
    // can meet, and Area_Init runs while this device is alone in the room; its records are found
    // under AREA_A in the tests below. The match counts as one against a person only at the very
    // end, when both clients are in the room.
    explicit PersonMatch(bool otherHasProfile = true) {
        PVP_AI_Script::i().SetEnabled(false);
        Director->PVP_Enemy_Script->Operation_Check_Init(false);
        platform::RoomClient& own = platform::RoomClient::Get();
        own.UserId = Hub().GameData.UserId;
        own.Connect();
        Other.Dial = own.Dial;
        Other.GameVersion = own.GameVersion;
        Other.UserId = "other";
        Other.Connect();
        Play(0.2f);
        own.CreateRoom({.Name = "room"});
        Play(0.2f);
        MATCHLINK_Script::i().Area_Init();
        Other.JoinRoom("room");
        Play(0.2f);
        if (otherHasProfile) Other.SetProfile({{"Char_NickName", std::string("Rival")}, {"Char_Power", 100}});
        Play(0.2f);

        own.Resume();
        Other.Resume();
        Play(0.2f);
        Director->PVP_AI_Check = false;
    }

    // The world steps this device's client but not Other, which has to be stepped by hand after
    // each frame. Tests of this class use Play instead of Run, or the other side would neither
    // send nor receive.
    void Play(float seconds) {
        for (float left = seconds; left > 0; left -= FrameLength) {
            World().Step();
            Other.Step(engine::Phase::Services);
        }
    }

    void TellEnd() const { Director->Owner().Get<NetView>()->Receive("PVP_Game_End_Init", {}); }

    platform::RoomClient Other;
};

/// The opponent was never heard of in the room.
class ProfilelessMatch : public PersonMatch {
protected:
    ProfilelessMatch() : PersonMatch(false) {}
};

TEST_F(PersonMatch, TheOthersWordThatTheMatchHasEndedCountsOnlyWithTheRoomsWinner) {
    ASSERT_EQ(CurrentRoom::PlayerCount(), 2);
    TellEnd();
    // Neither the message nor this property says who won, so the match goes on, and the property
    // is taken out of the room again.
    Other.SetRoomProperties({.Changes = {{"PVP_End_Check", true}}});
    Play(5);
    EXPECT_EQ(Director->PVP_GamePlay_State, PVP_GAME_PLAY);
    EXPECT_FALSE(CurrentRoom::Properties().contains("PVP_End_Check"));

    // Once keeps the first value that is set. The short Play lets the winner reach this device
    // before the end is told.
    Other.SetRoomProperties({.Changes = {{"Game_Win_ID", Hub().GameData.UserId}}, .Once = true});
    Play(0.2f);
    TellEnd();
    Play(6);
    EXPECT_EQ(Director->PVP_GamePlay_State, PVP_GAME_RESULT);
    EXPECT_EQ(Hub().GetRecordData(eRecordDataType::RDT_Battle_WinCount), 1);
}

TEST_F(PersonMatch, WhoeverStaysWinsWhenTheOtherHasLeft) {
    Other.Disconnect();
    Play(
        30);  // The countdown, the wait for the room's word, which it has none of outside a running match, and the end.
    EXPECT_EQ(Director->PVP_GamePlay_State, PVP_GAME_RESULT);
    EXPECT_EQ(Hub().GetRecordData(eRecordDataType::RDT_Battle_WinCount), 1);
}

TEST_F(ProfilelessMatch, AResultBeforeTheOpponentsProfileIsWhole) {
    // Empties what is known of the opponent, so that the result panel has to be built without it
    // and must still show his first weapon button.
    Director->Enemy_Init_Data = {};
    Other.SetRoomProperties({.Changes = {{"Game_Win_ID", Hub().GameData.UserId}}, .Once = true});
    Play(0.2f);
    TellEnd();
    Play(6);
    ASSERT_EQ(Director->PVP_GamePlay_State, PVP_GAME_RESULT);
    EXPECT_EQ(Hub().GetRecordData(eRecordDataType::RDT_Battle_WinCount), 1);
    const auto result = engine::FindComponent<PVP_RESULT_UI_Script>();
    ASSERT_TRUE(result);
    EXPECT_TRUE(result->Owner().Find("Enemy_Weapon_Button_1", engine::Search::IncludeInactive)->IsActive());
}

TEST_F(PersonMatch, BothDevicesReadTheFirstWinnerThatTheRoomKept) {
    Other.SetRoomProperties({.Changes = {{"Game_Win_ID", Hub().GameData.UserId}}, .Once = true});
    Play(0.2f);
    // By his own health this player has lost, but the room already names him as the winner. The
    // room's word decides, so a win is booked and no loss.
    Player->Player_HP_Now = 0;
    Play(6);
    EXPECT_EQ(Director->PVP_GamePlay_State, PVP_GAME_RESULT);
    EXPECT_EQ(Hub().GetRecordData(eRecordDataType::RDT_Battle_WinCount), 1);
    EXPECT_EQ(Hub().GetRecordData(eRecordDataType::RDT_Battle_LoseCount), 0);
}

TEST_F(PersonMatch, ARejoiningPlayerComesBackAsHeWasAndIsShownWithTheWeaponInHand) {
    using enum eWeaponGroupType;
    Hub().AddWeapon(eWeaponType::WT_SG1);
    Hub().EquipWeapon_PVP(WGT_SG, eWeaponType::WT_SG1);
    const int shotguns = engine::ToInt(WGT_SG);
    // Each key is the side's name with the field's name right behind it. The values are typed, so
    // the points have to be a float and the levels whole numbers.
    CurrentRoom::SetProperties({{"AREA_AWeapon_Group_Type", shotguns},
                                {"AREA_AWGT_SG_Bullet", 3},
                                {"AREA_APVP_Weapon_Level_SG", 2},
                                {"AREA_APVP_Kill_Point_Use", 40.f},
                                {"AREA_APVP_Total_Kill_Count", 7},
                                {"AREA_APlayer_HP_Now", 321}});
    Play(0.2f);
    // Records the calls as they reach the other client, which shows what the peer is really told.
    std::vector<rooms::RemoteCall> sent;
    Other.Called.Subscribe(Director, [&](const rooms::RemoteCall& call) { sent.push_back(call); });

    const rooms::Values data{engine::ToInt(AREA_TYPE::AREA_A)};
    const auto object = engine::Instantiate("3_Player_Prefab/PLAYER", Vec3(), engine::Quat());
    object->Get<NetView>()->Attach(*platform::RoomClient::Get().CreateObject("3_Player_Prefab/PLAYER", data), true, data);
    const auto back = object->Get<PLAYER_Script>();
    Play(0.2f);
    ASSERT_EQ(Director->Player_A_Script, back);
    EXPECT_EQ(back->Use_Weapon_Script()->WeaponGroupType, WGT_SG);
    EXPECT_EQ(back->Use_Weapon_Magazine_NOW(), 3);
    EXPECT_EQ(back->PVP_Weapon_Level_SG, 2);
    // The total is not among the values in the room, so it has to be worked out again from the
    // levels of the groups.
    EXPECT_EQ(back->PVP_Weapon_Upgrade_Total_Level, 2);
    EXPECT_EQ(back->PVP_Kill_Point_Use, 40);
    EXPECT_EQ(back->PVP_Total_Kill_Count, 7);
    EXPECT_EQ(back->Player_HP_Now, 321);

    // Compares only the leading arguments, so {shotguns} matches a call that goes on to name a
    // weapon.
    const auto wasSent = [&](const std::string& name, const rooms::Values& arguments) {
        return std::ranges::any_of(sent, [&](const rooms::RemoteCall& call) {
            return call.Name == name && call.Arguments.size() >= arguments.size() &&
                   std::equal(arguments.begin(), arguments.end(), call.Arguments.begin());
        });
    };
    EXPECT_TRUE(wasSent("Char_3D_Weapon_Change", {shotguns}));
    EXPECT_TRUE(wasSent("Enemy_Action_Text_Send", {engine::ToInt(PVP_ACTION_TEXT::CHANGE_WEAPON)}));
}

TEST_F(PersonMatch, WhatAnUpgradeAndAHealKitCostAndGiveIsKeptInTheRoom) {
    // A missing key makes at() throw, so a value that was never written fails the test.
    const auto kept = [](const std::string& suffix) { return CurrentRoom::Properties().at("AREA_A" + suffix); };
    // The price and 5 points more, so 5 must be left in the room after the upgrade.
    Player->PVP_Kill_Point_Use = PVPTable().WeaponUpgradeValue[0].KillPointValue + 5.f;
    Director->PVP_Weapon_Upgrade_Button_Event();
    Hub().AddItem(eItemType::IT_HealKit_Item, 1);
    Player->Recovery_Item_Count = 1;
    Player->Player_HP_Now = Player->Player_HP_Max / 4;
    Director->Recovery_Button_Event();
    Play(0.2f);
    EXPECT_EQ(std::get<float>(kept("PVP_Kill_Point_Use")), 5);
    const int levels = std::get<int>(kept("PVP_Weapon_Level_AR")) + std::get<int>(kept("PVP_Weapon_Level_SG")) +
                       std::get<int>(kept("PVP_Weapon_Level_MG"));
    EXPECT_EQ(levels, 1);
    EXPECT_GT(Player->Player_HP_Now, Player->Player_HP_Max / 4);
    EXPECT_EQ(std::get<int>(kept("Player_HP_Now")), Player->Player_HP_Now);
}

}  // namespace
