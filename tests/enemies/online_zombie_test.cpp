/*
 * Checks zombies of the two-sided arena: their crossing from one half to the other, and what one
 * client accepts from the other's messages and creation data. ArenaZombies loads the arena and
 * then silences the director and the bot, so that the zombies a test makes act alone.
 * MirroredZombies adds a room with a second client, whose received calls are collected in Sent.
 * Zombies are created there as the room would do it, and tests feed messages straight into their
 * views or edit the room's properties to imitate the peer or a rejoin.
 */
#include "battle/bot/bot.h"
#include "data/tables/pvp.h"
#include "data/tables/zombie.h"
#include "enemies/enemies_test.h"
#include "enemies/thrown_object.h"
#include "enemies/zombie/mirror.h"
#include "engine/render/mesh.h"
#include "game/play_state.h"
#include "game/tutorials.h"
#include "net/net_view.h"
#include "platform/room/client.h"
#include "platform/room/link.h"

namespace {

using enum AREA_TYPE;
using engine::Quat;
using platform::RoomClient;

constexpr int SideA = 1, SideB = 2;
// Ids from here on belong to side B, while side A's zombie uses 0. An id from the wrong range is
// one of the faults tested below.
constexpr int FirstIdOfB = 100000;

/// An arena in play, as side A, in which only the zombies move. Its one spawn step is a ping-pong walker that crawls
/// out of the ground.
class ArenaZombies : public EnemiesTest {
protected:
    // The mode is set before the scene loads, so the arena starts as a bot match. Only after play
    // has begun is the director stopped and disabled; doing so earlier would keep the awaited
    // state from being reached.
    ArenaZombies() {
        PlayState().SetGameState(eGameState::PVP);
        PlayState().isPlayWithAI = true;
        Tutorials().SetInGameTutoState(1000);
        // Half of all bot matches swap the halves of the arena.
        do {
            engine::Scenes::Get().Load("Arena_1");
            World().Step();
            // Each load makes a new director, so the handle has to be fetched again before its
            // side is tested.
            Director = engine::FindComponent<GAMEPLAY_Script>();
        } while (Director->PVP_AI_Pos_Change_Check);
        Until([&] { return Director->PVP_GamePlay_State == PVP_GAMEPLAY_STATE::PVP_GAME_PLAY; });
        Player = Director->Player_Script;
        Director->StopRoutines();
        Director->SetEnabled(false);
        Director->Player_Operation_Check(false);
        for (const auto& zombie : Director->Zombies()) zombie->Remove();
        PVP_AI_Script::i().SetEnabled(false);
        // One step remains, with index 0. It is the last value of the creation data that the tests
        // pass.
        Director->PVP_Scenario_Data.resize(1);
        Director->PVP_Scenario_Data[0].Respawn_Make_Type = RESPAWN_MAKE_TYPE::CRAWL;
    }

    // The zombie has no id, side or kind yet; OnNetworkInstantiate_AI or attaching its view
    // supplies them.
    static engine::Handle<ZOMBIE_Script> NewWalker() {
        return engine::Instantiate("4_Zombie_Prefab/Zombie_Walker")->Get<ZOMBIE_Script>();
    }

    // Hit names the fixture's Player as the shooter, so Player is first set to the one whom this
    // zombie attacks. It stays so afterwards, and the caller must set it again if it wants the
    // other.
    void KillAndRelease(engine::Handle<ZOMBIE_Script> zombie) {
        Player = zombie->Target_Player_Script.As<PLAYER_Script>();
        Hit(zombie, 1, WEAPON_TYPE::RIFLE, "Head");
        zombie->Die_Ani_Start();
    }
};

TEST_F(ArenaZombies, AKilledOneCrawlsAcrossUnhurtAndRisesStrongerOnTheOtherSide) {
    const auto zombie = NewWalker();
    // The values are the id, the side, the kind and the spawn step. The braces around Walker turn
    // the enumerator into a plain int.
    zombie->OnNetworkInstantiate_AI({0, SideA, int{Walker}, 0});
    const int base = zombie->Zombie_HP_MAX;
    const Vec3 scale = zombie->Owner().Scale();
    UntilState(zombie, State::MOVE);

    // The first crossing leads to player B and the second back to player A, so both directions are
    // covered.
    for (const int crossing : {1, 2}) {
        const auto attacked = crossing == 1 ? Director->Player_B_Script : Director->Player_A_Script;
        KillAndRelease(zombie);
        EXPECT_NEAR(UntilState(zombie, State::PVP_CRAWL_CENTER_MOVE), 2, 0.1f);
        EXPECT_EQ(zombie->Area_Type, attacked->Area_Type);
        Player = attacked;
        // A blow of the full health during the crossing must change nothing, so the health
        // compared below is still the raised one.
        Hit(zombie, 1);
        const float bonus = PVPTable().PingPongZombieUpgrade.Get(crossing).ZombieHPRate;
        // The bonus is taken from the health before any crossing and does not build on the last
        // one. With a base of 100 and a rate of 0.5 for the second crossing, the result is 150,
        // whatever the first gave.
        EXPECT_EQ(zombie->Zombie_HP_NOW, static_cast<int>(base + bonus * base));
        // The head shot had taken the head off, so both head and body must be shown again.
        EXPECT_TRUE(zombie->Head_OJ->IsActive());
        EXPECT_TRUE(zombie->Owner().GetInChildren<render::SkinnedMesh>()->IsEnabled());

        UntilState(zombie, State::PVP_CRAWL_RISE);
        // The zombie comes up on the line z = 0, between the two halves.
        EXPECT_NEAR(zombie->Owner().Position().z, 0, 0.1f);
        UntilState(zombie, State::ATK);
        EXPECT_LT(glm::distance(zombie->Owner().Position(), attacked->Owner().Position()), 3);
    }
    // Two crossings must leave the size as it was.
    EXPECT_EQ(zombie->Owner().Scale(), scale);
}

/// The same against a person, whose client is in the room and notes what it is sent.
class MirroredZombies : public ArenaZombies {
protected:
    // Both clients use the same dial and game version, so that they meet in the same room. The
    // room has to exist before the other can join it, hence a Settle after each request.
    MirroredZombies() {
        Director->PVP_AI_Check = false;
        RoomClient& own = RoomClient::Get();
        own.UserId = "own";
        own.Connect();
        Other.Dial = own.Dial;
        Other.GameVersion = own.GameVersion;
        Other.UserId = "other";
        Other.Connect();
        Settle();
        own.CreateRoom({.Name = "room"});
        Settle();
        Other.JoinRoom("room");
        Settle();
        own.Resume();
        Other.Resume();
        Other.Called.Subscribe(Director, [this](const rooms::RemoteCall& call) { Sent.push_back(call); });
    }

    // The world does not step Other, which is a plain member of the fixture, so each round steps
    // it by hand. Several rounds let a request and its answer pass both ways.
    void Settle() {
        for (int round = 0; round < 4; ++round) {
            World().Step();
            Other.Step(engine::Phase::Services);
        }
    }

    /// As the room makes it, for the first time or again for a player who rejoins.
    engine::Handle<ZOMBIE_Script> Create(bool mine, const rooms::Values& data) {
        // The same data goes into the room's object and into the view. `mine` decides whether the
        // zombie is run here or follows the peer.
        const auto zombie = NewWalker();
        ViewOf(zombie).Attach(*RoomClient::Get().CreateObject("4_Zombie_Prefab/Zombie_Walker", data), mine, data);
        return zombie;
    }
    engine::Handle<ZOMBIE_Script> CreateOwn() { return Create(true, {0, SideA, int{Walker}, 0}); }
    engine::Handle<ZOMBIE_Script> CreateOthers() { return Create(false, {FirstIdOfB, SideB, int{Walker}, 0}); }

    static NetView& ViewOf(engine::Handle<engine::Component> twin) { return *twin->Owner().Get<NetView>(); }

    // Sent is emptied by each call, so the answer holds only what arrived since the last one.
    // Calls of other names are dropped with it.
    std::vector<int> HitPointsSent() {
        Settle();
        std::vector<int> values;
        for (const rooms::RemoteCall& call : std::exchange(Sent, {})) {
            if (call.Name == "PVP_HP_Sync") values.push_back(std::get<int>(call.Arguments[0]));
        }
        return values;
    }

    RoomClient Other;
    std::vector<rooms::RemoteCall> Sent;
};

TEST_F(MirroredZombies, ThePeerIsObeyedOnlyForHisOwnZombiesAndOnlyWithinReason) {
    const auto own = CreateOwn(), others = CreateOthers();
    const int full = own->Zombie_HP_MAX;
    EXPECT_EQ(HitPointsSent(), std::vector{full});
    // The same three messages go to both zombies: the own one must ignore them and the peer's must
    // follow them.
    for (const auto& zombie : {own, others}) {
        ViewOf(zombie).Receive("PVP_HP_Sync", {3});
        ViewOf(zombie).Receive("PVP_Sync_Zombie_Pos", {Vec3(4, 0, 9), Quat()});
        ViewOf(zombie).Receive("PVP_Animator_Play", {engine::ToInt(ZOMBIE_ANI_INDEX::ANI_RUN)});
    }
    // Neither a change of sides nor a removal may be ordered for a zombie that this client owns.
    ViewOf(own).Receive("Zombie_Switch_Init_RPC", {1});
    ViewOf(own).Receive("Network_MasterClient_Destroy", {});
    Run(1);
    ASSERT_TRUE(own);
    EXPECT_EQ(own->Zombie_HP_NOW, full);
    EXPECT_EQ(own->Area_Type, AREA_A);
    // Still the crawl out of the ground with which it began, not the run that was sent.
    EXPECT_EQ(Clip(own), "CRAWL_MOVE");
    EXPECT_EQ(others->Zombie_HP_NOW, 3);
    EXPECT_EQ(Clip(others), "RUN");
    EXPECT_LT(glm::distance(others->Owner().Position(), Vec3(4, 0, 9)), 0.01f);

    // Health above the maximum is cut to the maximum instead of being refused.
    ViewOf(others).Receive("PVP_HP_Sync", {full * 10});
    EXPECT_EQ(others->Zombie_HP_NOW, others->Zombie_HP_MAX);
    ViewOf(others).Receive("Zombie_Switch_Init_RPC", {1});
    EXPECT_EQ(others->Area_Type, AREA_A);
    UntilState(others, State::PVP_CRAWL_RISE);
}

TEST_F(MirroredZombies, ARejoinRestoresAZombieAndSendsItsRestoredHealthButSkipsABrokenRecord) {
    auto zombie = CreateOwn();
    UntilState(zombie, State::MOVE);
    // The loss makes the restored health differ from that of a fresh zombie, which the checks
    // below depend on.
    Hit(zombie, 0.2f);
    const int left = zombie->Zombie_HP_NOW;
    Run(1.1f);
    Settle();
    // The keys begin with the zombie's id. The character 0 therefore picks those of zombie 0,
    // while an id of side B begins with 1.
    EXPECT_EQ(std::ranges::count_if(CurrentRoom::Properties(), [](const auto& entry) { return entry.first[0] == '0'; }),
              31);

    // Destroys the zombie without a death, so its record stays in the room, and makes it again
    // with the same data. HitPointsSent is called for its effect: it lets the removal settle and
    // discards what was sent before.
    const auto rejoin = [&] {
        engine::Destroy(zombie->Owner());
        HitPointsSent();
        return zombie = CreateOwn();
    };
    const Vec3 saved = *CurrentRoom::Get<Vec3>("0Zombie_Position");
    EXPECT_EQ(rejoin()->Zombie_Action_State, State::MOVE);
    EXPECT_EQ(zombie->Owner().Position(), saved);
    // Exactly one value is sent, the restored one; sending the full health first would show up as
    // a second entry.
    EXPECT_EQ(HitPointsSent(), std::vector{left});

    const rooms::Properties sound = CurrentRoom::Properties();
    // In turn: a state that does not fit the walker, an area that does not exist, negative health
    // and a value of the wrong type.
    const rooms::Properties faults = {{"0Zombie_Action_State", engine::ToInt(State::JUMP_MOVE)},
                                      {"0Area_Type", 7},
                                      {"0Zombie_HP_NOW", -1},
                                      {"0Run_Move_Check", 1.f}};
    for (const auto& [key, value] : faults) {
        CurrentRoom::SetProperties({{key, value}});
        // More health than was left means that the record was not used and the zombie started
        // afresh.
        EXPECT_GT(rejoin()->Zombie_HP_NOW, left) << key;
        // The sound value is put back, so that the next fault is tried alone.
        CurrentRoom::SetProperties({{key, sound.at(key)}});
    }
}

TEST_F(MirroredZombies, FalseCreationDataMakesNothing) {
    // In turn: a step beyond the only one, a kind other than that of the step, a side that does
    // not exist, a zombie of this client's own side, an id outside the range of side B, and data
    // that is too short.
    const std::vector<rooms::Values> zombies = {{FirstIdOfB, SideB, int{Walker}, 1}, {FirstIdOfB, SideB, int{Boss1}, 0},
                                                {FirstIdOfB, 3, int{Walker}, 0},     {0, SideA, int{Walker}, 0},
                                                {0, SideB, int{Walker}, 0},          {FirstIdOfB, SideB}};
    for (const rooms::Values& data : zombies) {
        const auto zombie = Create(false, data);
        World().Step();
        EXPECT_FALSE(zombie);
    }
    EXPECT_TRUE(Director->Zombie_Script.empty());

    // The last value is the side that threw. From the peer only side B is accepted; this client's
    // own side and 0 are not.
    for (const auto& [side, flies] : {std::pair{SideB, true}, {SideA, false}, {0, false}}) {
        const auto spit = engine::Instantiate("2_GamePlay_Prefab/ZOMBIE_THROW_2_OJ");
        spit->Get<NetView>()->Attach(99, false, {Vec3(0, 2, 0), Vec3(0, 1, 9), 5.f, 1.f, 1.f, 0, true, side});
        World().Step();
        EXPECT_EQ(bool(spit), flies) << side;
    }
}

/// Each spawn step makes one zombie a side, so a peer that makes more, or reuses an id, makes nothing more here.
TEST_F(MirroredZombies, APeerGetsOneZombieForEachOfHisStepsAndEachIdOnce) {
    // The second step is a copy of the first, so two zombies of side B are allowed, one for step 0
    // and one for step 1.
    Director->PVP_Scenario_Data.resize(2, Director->PVP_Scenario_Data[0]);
    const auto first = CreateOthers();
    const auto own = CreateOwn();
    // The order matters: the third entry succeeds and takes step 1, which is why the fourth is
    // refused although its id is new.
    const std::pair<rooms::Values, bool> creations[] = {
        {{FirstIdOfB + 1, SideB, int{Walker}, 0}, false},  // his step 0 again
        {{FirstIdOfB, SideB, int{Walker}, 1}, false},      // the id of his zombie
        {{FirstIdOfB + 1, SideB, int{Walker}, 1}, true},
        {{FirstIdOfB + 2, SideB, int{Walker}, 1}, false},
    };
    for (const auto& [data, made] : creations) {
        const auto zombie = Create(false, data);
        World().Step();
        EXPECT_EQ(bool(zombie), made) << std::get<int>(data[0]) << " " << std::get<int>(data[3]);
    }
    EXPECT_TRUE(first && own);
    // A refused creation with the same id must not have displaced the zombie registered first.
    EXPECT_EQ(Director->Zombie_Script.Find(FirstIdOfB)->Get(), first.Get());

    // Only a zombie still there holds its step and its id.
    first->Remove();
    World().Step();
    const auto again = Create(false, {FirstIdOfB, SideB, int{Walker}, 0});
    World().Step();
    EXPECT_TRUE(again);
}

/// His throws and bombs only show here, and more than a battle has in the air at once are left out.
TEST_F(MirroredZombies, APeerGetsSoManyThrowsAndBombsInTheAirAtOnce) {
    const struct {
        const char* Template;
        rooms::Values Data;
        int Most;
    } kinds[] = {
        {"2_GamePlay_Prefab/ZOMBIE_THROW_2_OJ", {Vec3(0, 2, 0), Vec3(0, 1, 9), 5.f, 1.f, 1.f, 0, true, SideB}, 60},
        {"2_GamePlay_Prefab/GRENADE_OJ", {Vec3(0, 30, 0), Vec3(), 1.f, 6.f, engine::ToInt(WEAPON_TYPE::GRENADE), SideB}, 20},
    };
    // The number runs on across both kinds, so no two views share one.
    int number = 1;
    for (const auto& kind : kinds) {
        const auto make = [&] {
            const auto made = engine::Instantiate(kind.Template);
            made->Get<NetView>()->Attach(number++, false, kind.Data);
            return made;
        };
        std::vector<engine::Handle<engine::Object>> flying;
        // Two more than the limit are made, for instance 62 throws of which 60 stay.
        for (int made = 0; made < kind.Most + 2; ++made) flying.push_back(make());
        World().Step();
        // One left out may be gone or merely inactive; neither is counted.
        EXPECT_EQ(std::ranges::count_if(flying, [](const auto& one) { return one && one->IsActive(); }), kind.Most)
            << kind.Template;

        for (int gone = 0; gone < 10; ++gone) engine::Destroy(flying[gone]);
        World().Step();
        // The limit is on those in the air at once, so room made by the ten destroyed is available
        // again.
        const auto later = make();
        World().Step();
        EXPECT_TRUE(later && later->IsActive()) << kind.Template;
    }
}

TEST_F(MirroredZombies, ARejoinReplaysTheOpponentZombiesLastAnimationButNotAThrow) {
    for (const int kind : {int{Walker}, int{Thrower}}) {
        // The step must name the same kind as the creation data, or the zombie would be refused.
        Director->PVP_Scenario_Data[0].ZombieIDX = kind;
        const std::string path = "4_Zombie_Prefab/Zombie_" + ZombieTable().Zombie_Attribute.Get(kind).PrefabName;
        // The id differs by kind, 100011 and 100013, so neither reads the room properties of the
        // other.
        const rooms::Values data{FirstIdOfB + kind, SideB, kind, 0};
        const auto make = [&] {
            const auto zombie = engine::Instantiate(path)->Get<ZOMBIE_Script>();
            ViewOf(zombie).Attach(*RoomClient::Get().CreateObject(path, data), false, data);
            Settle();
            return zombie;
        };
        auto zombie = make();
        const std::string before = Clip(zombie);
        zombie->Owner().Get<ZombieMirror>()->PVP_RoomInfo_Zombie_Data_Save();
        // Sets the attack as the last animation played. For the Thrower that is a throw, and
        // replaying it would show a throw that is long over.
        CurrentRoom::SetProperties(
            {{fmt::format("{}PVP_Last_Play_Ani_Index", FirstIdOfB + kind), engine::ToInt(ZOMBIE_ANI_INDEX::ANI_ATK)}});
        Settle();
        // A rejoin loads the arena afresh, so the zombie is gone before its twin is made again.
        engine::Destroy(zombie->Owner());
        World().Step();
        zombie = make();
        if (kind == Thrower) {
            EXPECT_EQ(Clip(zombie), before);
        } else {
            EXPECT_NE(Clip(zombie), before);
        }
        // The next kind takes the one spawn step.
        engine::Destroy(zombie->Owner());
        World().Step();
    }
}

}  // namespace
