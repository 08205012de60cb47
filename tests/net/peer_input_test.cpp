/*
 * Checks what is accepted from other players in a room: remote calls, the rate of effect calls,
 * object creation, scene names and profile properties. Calls and creations are either allowed or
 * refused, whereas a bad profile value is replaced by one the game can use. The protocol tests
 * need no running game and pass the time in as a number; the profile test uses GameTest.
 */
#include "data/enums/characters.h"
#include "data/enums/weapons.h"
#include "data/tables/pvp.h"
#include "net/profile_properties.h"
#include "net/protocol.h"
#include "support/game_test.h"

namespace {

using engine::Quat;
using engine::Vec3;
using protocol::Kind;

TEST(Protocol, ACallNeedsItsOwnKindOfObjectItsArgumentsAndItsSender) {
    // Each refusal is paired with a reason in Why, printed on failure. The sender rule depends on
    // the call: PVP_Player_HP_Minus must come from the owner, while Network_Destroy is a request
    // to the owner and is refused from the owner. Types are matched exactly, so 40 passes and 40.f
    // does not.
    const struct {
        const char* Why;
        Kind Receiver;
        const char* Name;
        rooms::Values Arguments;
        bool FromOwner, Allowed;
    } cases[] = {
        {"as listed", Kind::Player, "PVP_Player_HP_Minus", {40}, true, true},
        {"aimed at the receiver's own player", Kind::Player, "PVP_Player_HP_Minus", {40}, false, false},
        {"out of range", Kind::Player, "PVP_Player_HP_Minus", {-1}, true, false},
        {"another type", Kind::Player, "PVP_Player_HP_Minus", {40.f}, true, false},
        {"one too many", Kind::Player, "PVP_Player_HP_Minus", {40, 40}, true, false},
        {"another kind's call", Kind::Zombie, "PVP_Player_HP_Minus", {40}, true, false},
        {"not listed", Kind::Director, "Cheat_Zombie_ALL_Kill", {}, true, false},
        {"a zombie that has crossed", Kind::Zombie, "PVP_Sync_Zombie_Pos", {Vec3(1), Quat()}, false, true},
        {"no rotation", Kind::Zombie, "PVP_Sync_Zombie_Pos", {Vec3(1), Quat(0, 0, 0, 0)}, true, false},
        {"far out of the world", Kind::Zombie, "Explosion_Make", {Vec3(1e30f)}, true, false},
        {"asking the owner", Kind::Bomb, "Network_Destroy", {}, false, true},
        {"the owner need not ask", Kind::Bomb, "Network_Destroy", {}, true, false},
    };
    for (const auto& call : cases) {
        EXPECT_EQ(protocol::CheckCall(call.Receiver, call.Name, call.Arguments, call.FromOwner), call.Allowed)
            << call.Why;
    }
}

TEST(Protocol, EffectsPassAsFastAsTheBusiestBattleMakesThemAndOtherCallsAlways) {
    protocol::EffectBudget budget;
    const auto admitted = [&](int calls, double now, Kind kind = Kind::Player,
                              const char* name = "Grenade_Explosion_Make") {
        int passed = 0;
        // Admits returns whether the call may pass, so the sum counts the calls let through.
        for (int call = 0; call < calls; ++call) passed += budget.Admits(kind, name, now);
        return passed;
    };
    // A machine gun's shots and marks, for ten seconds.
    for (int frame = 0; frame < 300; ++frame) {
        // Two calls a frame at 30 frames a second is 60 a second, which has to pass in full for
        // the whole ten seconds.
        EXPECT_EQ(admitted(2, frame / 30.0, Kind::Player, "Bullet_Mark_Make"), 2);
    }

    // The numbers describe a store of 200 that refills by 100 a second: the pause since the last
    // shot has filled it, and this burst empties it.
    EXPECT_EQ(admitted(1000, 20), 200);
    // Another kind's effect at the same moment finds the store empty, so the budget is shared; the
    // damage call after it is no effect and passes regardless.
    EXPECT_EQ(admitted(1, 20, Kind::Zombie, "Explosion_Make"), 0);
    EXPECT_EQ(admitted(1, 20, Kind::Player, "PVP_Player_HP_Minus"), 1);
    // Half a second gives back 50. By 100 s far more time has passed, but the store stops at 200.
    EXPECT_EQ(admitted(1000, 20.5), 50);
    EXPECT_EQ(admitted(1000, 100), 200);
}

TEST(Protocol, OnlyListedTemplatesAreMadeAndOnlyArenasLoaded) {
    // The same arguments serve an accepted and a refused template, so the refusal comes from the
    // name and not from the values.
    const rooms::Values grenade = {Vec3(), Vec3(0, 0, 1000), 50.f, 6.f, 6, 2};
    EXPECT_EQ(protocol::CheckCreation("2_GamePlay_Prefab/GRENADE_OJ", grenade), Kind::Bomb);
    EXPECT_FALSE(protocol::CheckCreation("2_GamePlay_Prefab/FIRE_BOTTLE_OJ", grenade));
    EXPECT_EQ(protocol::CheckCreation("4_Zombie_Prefab/Zombie_Walker", {0, 1, 11, 0}), Kind::Zombie);
    EXPECT_FALSE(protocol::CheckCreation("4_Zombie_Prefab/Zombie_Boss1", {0, 1, 11, 0}));
    EXPECT_FALSE(protocol::CheckCreation("3_Player_Prefab/PLAYER", {3}));
    EXPECT_FALSE(protocol::CheckCreation("hub/GameManager", {1}));
    EXPECT_TRUE(protocol::IsArenaScene("Arena_1"));
    EXPECT_FALSE(protocol::IsArenaScene("First_Scene"));
}

using ProfileTest = GameTest;

TEST_F(ProfileTest, APeersFalseValuesGiveWayToOnesTheTablesKnow) {
    // Starts from a complete profile, so that only the entries overwritten below are wrong.
    rooms::Properties properties = ToProperties(OwnOnlineProfile());
    // Adding a property to the profile, or dropping one, changes this count.
    EXPECT_EQ(properties.size(), 23u);
    properties["Char_NickName"] = std::string("<color=red>가나다라마바사아자차\n");
    properties["Char_Tier"] = 999;
    properties["CharType"] = std::string("two");
    properties["Char_Level"] = -5;
    properties["Char_Main_Weapon_Group_Type"] = engine::ToInt(eWeaponGroupType::WGT_MNG);
    // A weapon that exists but belongs to another group; the shotgun slot must fall back to its
    // own WT_SG1.
    properties["SG_WeaponType"] = engine::ToInt(eWeaponType::WT_AR1);
    properties["AR_Grade"] = 77;
    properties["Char_Trophy"] = 120;

    const ENEMY_INIT_DATA profile = FromProperties(properties);
    // The angle brackets and the line break are removed and the rest is cut to 16 characters: nine
    // in "color=red" and seven Korean ones, counted as characters and not as bytes.
    EXPECT_EQ(profile.Char_NickName, "color=red가나다라마바사");
    // An unknown tier becomes that of the table's first row.
    EXPECT_EQ(profile.Char_Tier, PVPTable().TierDatas.front().BattleModeTierType);
    EXPECT_EQ(profile.CharType, eCharacterType::CT_AR0);
    EXPECT_EQ(profile.Char_Level, 1);
    EXPECT_EQ(profile.Char_Main_Weapon_Group_Type, eWeaponGroupType::WGT_AR);
    EXPECT_EQ(profile.SG_Weapon_Type, eWeaponType::WT_SG1);
    EXPECT_EQ(profile.AR_Weapon_Grade, 1);
    // A plausible value comes through unchanged even though its neighbours were replaced.
    EXPECT_EQ(profile.Char_Trophy, 120);

    properties.erase("Char_NickName");
    // Only the nickname was taken out, yet the power is expected to read 0, so a missing entry
    // affects more than its own field.
    EXPECT_EQ(FromProperties(properties).Char_Power, 0);
}

}  // namespace
