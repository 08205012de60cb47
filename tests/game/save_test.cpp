/*
 * Drives a running game through its save cycle and checks what lands in preferences, what survives
 * a restart and what happens to damaged text. A typical test plays a little, lets a frame reach
 * the disk, stops the game, puts altered text in place of the save and starts again. It then reads
 * the result from the hub's list of troubles, from the live game and from the copy kept aside. Two
 * files matter throughout: the current preferences and the save before them, so the number of
 * saves made ahead of the damage decides what can be restored. The last tests cover the pieces
 * below this: ids, ciphers and typed preferences.
 */
#include <gmock/gmock.h>

#include <nlohmann/json.hpp>

#include "data/enums/items.h"
#include "data/enums/languages.h"
#include "data/enums/quests.h"
#include "data/enums/weapons.h"
#include "data/tables/weapon.h"
#include "engine/core/log.h"
#include "engine/host/preferences.h"
#include "foundation/app_settings.h"
#include "foundation/debug.h"
#include "game/cheats.h"
#include "game/game_manager.h"
#include "game/save/encryption_script.h"
#include "game/save/encryption_tools.h"
#include "game/save/game_data.h"
#include "game/save/save_json.h"
#include "game/save/save_script.h"
#include "game/save/saving.h"
#include "game/save/user_id.h"
#include "server/leaderboard/post_signature.h"
#include "services/sdk_manager.h"
#include "support/clock_test.h"

namespace {

using enum eItemType;
using enum eRecordDataType;
using enum eWeaponGroupType;
using enum eWeaponType;
using Json = nlohmann::ordered_json;
using Trouble = GameManager::SaveTrouble;
using testing::MatchesRegex;

// Tests read the stored save in their first lines, so the setup must leave a game running that has
// already saved once.
class SavedGame : public ClockTest {
protected:
    // Reads the live preferences, not the file, and returns the text still enciphered. Comparing
    // two results therefore shows whether a save was rewritten at all.
    static std::string Stored(const char* key = "GameData") { return engine::Preferences::Get().GetString(key); }
    static Json StoredJson() { return Json::parse(EncryptionTools::Open(Stored())); }

    // Takes the game by value, so a loop can damage one member at a time and start from the same
    // sound game for the next case. The path is a JSON pointer: an object member that is missing
    // gets added, while a number picks an element of an array. The result is sealed, ready to
    // stand where the game's own text stood.
    static std::string With(Json game, const std::string& path, const Json& value) {
        game[Json::json_pointer(path)] = value;
        return EncryptionTools::Seal(game.dump());
    }

    // Reads the save before the current one. Preferences are told to save first, so that the files
    // are looked at only after pending values had their chance to be written.
    Json EarlierJson() const {
        engine::Preferences::Get().Save();
        const Json file = Json::parse(std::ifstream(Profile + "/preferences.previous.json"));
        return Json::parse(EncryptionTools::Open(file["GameData"].get<std::string>()));
    }

    /// Ends the game, puts `text` in the file in place of the saved game, and starts again.
    void StartFromFile(const std::string& text) {
        // The game must be down while its file is edited, or its own next write could replace the
        // planted text.
        Kill();
        const std::string path = Profile + "/preferences.json";
        Json file = Json::parse(std::ifstream(path));
        file["GameData"] = text;
        // The temporary stream closes at the end of this statement, so the whole file is written
        // before the launch reads it. The other keys are written back with the values they had.
        std::ofstream(path) << file.dump(1);
        Launch();
    }

    /// With no save before it, unless `withEarlier`.
    void StartFrom(const std::string& text, const char* key = "GameData", bool withEarlier = true) {
        // Plants the text through preferences instead of the file. It has to go in between
        // opening, which makes preferences available, and starting, which loads the game from
        // them.
        Kill();
        if (!withEarlier) std::filesystem::remove(Profile + "/preferences.previous.json");
        Open();
        engine::Preferences::Get().SetString(key, text);
        Start();
    }

    // Checks that exactly one trouble was reported, of the given kind, and that its copy holds the
    // damaged text byte for byte. The assertion guards the indexing below it, but it leaves only
    // this helper: a caller that goes on to index the troubles runs on regardless.
    static void ExpectKept(const std::string& text, Trouble::Kind kind) {
        ASSERT_EQ(Hub().SaveTroubles.size(), 1u);
        EXPECT_EQ(Hub().SaveTroubles[0].What, kind);
        EXPECT_TRUE((std::ostringstream() << std::ifstream(Hub().SaveTroubles[0].CopyPath).rdbuf()).str() == text);
    }

    engine::LogCapture Log;  // A damaged save is reported when the game's own log is on.
};

// The names, their spelling and their order are the saved format itself, so renaming or moving a
// member fails here. The loop sees the members in the order of the text because the ordered JSON
// type keeps it.
TEST_F(SavedGame, IsWrittenInItsLastingForm) {
    Json game = StoredJson();
    std::string names;
    for (const auto& member : game.items()) names += member.key() + " ";
    EXPECT_EQ(names,
              "CreatedTime LastSavedTime BackupTime isGDPR isCCPA UserId PlayerData PVECharType PVEWeapon PVPCharType "
              "PVPWeapon PVPMainWeaponGroupType PVPTierType PVPTrophy DEFCharType DEFWeapon CharDic WeaponDic "
              "_Inventory EnergyChargeTime GoodsBuyRecord DrawRecord ClearStageList AreaRewardRecord FirstClearDisp "
              "ClearDefenseList MainQuestChapterIdx MainQuestCompleteRecord DailyQuestCompleteRecord QuestRecord "
              "AchievementRecord ScenarioRepeatClearRewadRecord AttendanceRecord DataRecord PVPRecord "
              "InGameTutorialState TutorialState isPVPUnlock isDEFUnlock PVPMatchData KD_frist_Main_Menu "
              "KD_frist_PVE_Mode KD_frist_PVP_Mode KD_frist_Draw_Menu KD_frist_Defense_Mode Today_Draw_Confirm "
              "See_Review_Popup DrawGuideSetup isRemoveAds RestoreIdx isFriendMatch CrossBannerCheck "
              "DefenseOpenReward NewContentReward UpdateCheck RankingPosts PVEChar PVPChar DEFChar ");
    EXPECT_THAT(game["PlayerData"].dump(), MatchesRegex(R"(\{"Name":"Vorrin[0-9]{4}","Level":1,"Exp":0\})"));
    EXPECT_THAT(game["CreatedTime"], MatchesRegex("2026-01-05T12:00:00[+-][0-9]{2}:[0-9]{2}"));
    EXPECT_EQ(game["BackupTime"], "2021-01-01T00:00:00");
    EXPECT_EQ(game["MainQuestCompleteRecord"][0]["LastCheckTime"], "0001-01-01T00:00:00");
    EXPECT_EQ(game["QuestRecord"]["10000"].dump(),
              R"({"QuestIdx":10000,"Count":0,"MaxCount":1,"isReceived":false,"isClear":false})");
    EXPECT_THAT(game["AttendanceRecord"][0].dump(),
                testing::EndsWith(R"("isAllCheck":false,"isAllReceive":false,"isClear":false})"));
    EXPECT_EQ(game["DataRecord"]["RDT_Defense_MaxClearStage"], 1000);
    // The chosen character is written twice: in the dictionary under its type, and again in full
    // under a member of its own.
    EXPECT_EQ(game["PVEChar"], game["CharDic"][game["PVECharType"].get<std::string>()]);
    // The inventory is enciphered a second time inside the save, so its member is a string that
    // must be opened before it can be parsed.
    EXPECT_EQ(Json::parse(EncryptionTools::Open(game["_Inventory"].get<std::string>()))["IT_Energy"], Game().Energy());
    // Decimals must come out short. A float 0.7 widened to double would print as
    // 0.699999988079071.
    EXPECT_EQ(ToJsonText(cGameSetting()),
              R"({"GraphicQuility":2,"FPS60":true,"Noti":true,"BGM":0.7,"SE":0.7,"Sensivity":0.5,)"
              R"("MuteBG":false,"MuteSE":false,"Language":"Unknown"})");
}

// The game's writer must give the same bytes as the JSON library, in escapes, number forms and
// spacing. Parsing its text and dumping it again shows any difference.
TEST_F(SavedGame, IsTheJsonLibrarysOwnCompactText) {
    cheats::ClearStages(25);
    // The lone byte FF is not valid UTF-8 and must be written as the replacement character, the
    // bytes EF BF BD. The literal is split before the b because b is a hex digit and would be read
    // as part of the escape.
    Hub().PVPWin("KR", "\"건너\" \\ a\xFF" "b", 50);
    StepToDisk();
    const std::string text = ToJsonText(Game());
    EXPECT_EQ(Json::parse(text).dump(), text);
    EXPECT_THAT(text, testing::HasSubstr("\"NickName\":\"\\\"건너\\\" \\\\ a\xEF\xBF\xBD" "b\""));
}

TEST_F(SavedGame, ShowsEveryChangeToAQuestSinceTheLastSave) {
    // The text of a quest that is as it was last written is copied; it must never stand for one that has changed.
    cGameData game = Game();
    // The edits go to a copy of the game, and they add up: a case works on the map as the cases
    // before it left it. So the first quest is erased in one case and comes back in the next as a
    // copy of the second, under a key that differs from its own index.
    auto& quests = game.QuestRecord;
    ASSERT_GE(quests.size(), 3u);
    const int first = quests.begin()->first;
    const int second = std::next(quests.begin())->first;
    const int last = quests.rbegin()->first;
    // The first case changes nothing and covers plain reuse of written text. In the last, the
    // right side of the assignment runs first, so the old entry is already out of the map when the
    // new key goes in, and the size stays the same.
    const std::function<void()> changes[] = {
        [] {},
        [&] { quests[first].Count += 1; },
        [&] { quests[first].MaxCount = quests[first].Count; },
        [&] { quests[second].isReceived = true; },
        [&] { quests[second].QuestIdx += 1; },
        [&] { quests.erase(first); },
        [&] { quests[first] = quests[second]; },
        [&] { quests[last + 1] = quests.extract(last).mapped(); },  // Only the key differs, in the same place.
    };
    for (const auto& change : changes) {
        change();
        const Json written = Json::parse(ToJsonText(game))["QuestRecord"];
        // Equal sizes rule out leftovers, such as text still written for a quest that was erased
        // or moved to another key.
        ASSERT_EQ(written.size(), quests.size());
        for (const auto& [idx, quest] : quests) {
            EXPECT_EQ(written[std::to_string(idx)].dump(),
                      fmt::format(R"({{"QuestIdx":{},"Count":{},"MaxCount":{},"isReceived":{},"isClear":{}}})",
                                  quest.QuestIdx, quest.Count, quest.MaxCount, quest.isReceived, quest.isClear()));
        }
    }
}

TEST_F(SavedGame, IsWrittenOnlyWhenAFrameChangedWhatItHolds) {
    Hub().SetGameState(eGameState::PVE);
    StepToDisk();
    const std::string before = Stored();
    // A later frame, whose save would hold a later time, in which nothing that is saved moves.
    World().SetWallClock(ToInstant(Day(0, 12, 30)));
    // Neither call may count as a change: a highest-trophy record offered -1 stays as it is, and
    // adding 0 moves nothing.
    Hub().SetRecordData(RDT_Battle_MaxTrophy, -1);
    Hub().AddRecordData(RDT_All_KillCount, 0);
    StepToDisk();
    EXPECT_EQ(Stored(), before);
    // Two changes ahead of one save must both be in it: 0 + 1 + 1 reads back as 2.
    Hub().AddRecordData(RDT_All_KillCount, 1);
    Hub().AddRecordData(RDT_All_KillCount, 1);
    StepToDisk();
    EXPECT_NE(Stored(), before);
    EXPECT_EQ(StoredJson()["DataRecord"]["RDT_All_KillCount"], 2);
}

TEST_F(SavedGame, ComesBackWholeAfterAKill) {
    cheats::ClearStages(12);
    Hub().AddWeapon(WT_SG2);
    Hub().PVPWin("KR", "건너", 50);
    StepToDisk();
    Hub().EquipWeapon_PVP(WGT_SG, WT_SG2);
    StepToDisk();
    // Taken after the step to disk, so that memory and the stored text describe the same moment.
    // Anything changed later would be lost in the kill and make the comparison fail.
    const std::string before = ToJsonText(Game());
    Kill();
    // Opened but not yet started, so the stored text is compared before loading can alter the
    // game.
    Open();

    EXPECT_EQ(ToJsonText(EncryptionTools::Decrypt<cGameData>(Stored()).value()), before);
    Start();
    EXPECT_TRUE(Hub().SaveTroubles.empty());
    EXPECT_EQ(Game().GetPVPWeapon(WGT_SG)->WeaponType, WT_SG2);
    // Twelve stages are cleared, so the next one to play is 13.
    EXPECT_EQ(Hub().curScenarioIdx, 13);
}

TEST_F(SavedGame, ReadsOlderAndNewerVersions) {
    // Members that are absent take their defaults, and members the game does not know are passed
    // over. Neither counts as damage, which is why no trouble may be reported at the end.
    Json game = StoredJson();
    const std::string userId = game["UserId"];
    game.erase("RestoreIdx");
    game["DataRecord"].erase("RDT_Defense_MaxClearStage");
    game["FromTheFuture"] = {1, 2};
    game["DEFCharType"] = "CT_None";
    game["NewContentReward"] = false;
    game["UpdateCheck"] = "0.0.1";
    // Far more experience than a level holds is cut to one short of what the next level needs,
    // without a report.
    game["PlayerData"]["Exp"] = 2'000'000'000;
    // The version that wrote it wrote the save before it too.
    StartFrom(With(game, "/CreatedTime", "2025-06-01T00:30:00.1234567+09:00"), "GameData", false);

    EXPECT_TRUE(Hub().SaveTroubles.empty());
    EXPECT_EQ(Game().UserId, userId);
    EXPECT_EQ(Game().RestoreIdx, -1);
    EXPECT_EQ(Hub().curDefenseIdx, 1001);
    EXPECT_EQ(Game().DEFCharType, Game().PVECharType);
    EXPECT_TRUE(Game().NewContentReward);
    EXPECT_EQ(Game().PlayerData.Exp, Game().PlayerData.NeedExp - 1);
    // Half past midnight at +09:00 is 15:30 UTC on the day before, 31 May. The seven decimals are
    // cut to milliseconds, which leaves the 123 at the end.
    EXPECT_EQ(ToInstant(Game().CreatedTime).time_since_epoch().count(), 1748705400123);
}

TEST_F(SavedGame, AnUnreadableOneIsKeptAndTheGameStartsAnewWhenNoSaveBeforeItIsLeft) {
    const std::string good = Stored();
    const Json game = StoredJson();
    std::string flipped = good;
    flipped[flipped.size() / 2] ^= 1;
    // Five ways to be unreadable, each reaching a different depth: cut in half, one bit flipped,
    // not Base64, well sealed but an array where an object belongs, and well sealed but unfinished
    // JSON.
    const std::string texts[] = {good.substr(0, good.size() / 2), flipped, "not Base64!", EncryptionTools::Seal("[]"),
                                 EncryptionTools::Seal(R"({"PlayerData": )")};
    std::set<std::string> copies;
    for (const std::string& text : texts) {
        // Removed in each round, because the new game of the round before saves too and could
        // leave something to go back to.
        std::filesystem::remove(Profile + "/preferences.previous.json");
        StartFromFile(text);
        ExpectKept(text, Trouble::UnreadableGame);
        copies.insert(Hub().SaveTroubles.at(0).CopyPath);
        EXPECT_NE(StoredJson()["UserId"], game["UserId"]);
    }
    // As many paths as texts: a copy kept aside must not take the place of an earlier one.
    EXPECT_EQ(copies.size(), std::size(texts));
}

TEST_F(SavedGame, AnUnreadableOneGivesWayToTheSaveBeforeIt) {
    cheats::ClearStages(7);
    Hub().AddItem(IT_Gold, 1000);
    StepToDisk();
    // Noted between the two saves. The later one holds 5 more, so this amount in the loop below
    // proves that the earlier save was used.
    const int gold = Game().GetItemAmount(IT_Gold);
    Hub().AddItem(IT_Gold, 5);
    StepToDisk();
    const Json earlier = EarlierJson();
    ASSERT_EQ(Json::parse(EncryptionTools::Open(earlier["_Inventory"].get<std::string>()))["IT_Gold"], gold);
    const std::string good = Stored();
    std::string flipped = good;
    flipped[good.size() / 3] ^= 4;
    // Nested far deeper than any record: the JSON library would copy such a tree past the end of the stack.
    std::string nested = StoredJson().dump();
    const std::string depths = std::string(100000, '[') + std::string(100000, ']');
    // The 14 characters replaced are the quoted name, the colon and the opening brace. The nested
    // arrays become the value of PlayerData, and the old contents go on as the body of a made-up
    // member, so the text is still well-formed JSON and only its depth is at issue.
    nested.replace(nested.find("\"PlayerData\":{"), 14, "\"PlayerData\":" + depths + ",\"Unused\":{");
    const std::string deep = EncryptionTools::Seal(nested);
    // The rounds share one earlier save, which works only because restoring from it does not
    // replace it.
    for (const std::string& text : {good.substr(0, good.size() - 30), flipped, std::string("AAAA"), deep}) {
        StartFromFile(text);
        ExpectKept(text, Trouble::RestoredGame);
        EXPECT_EQ(WriteTimestamp(Hub().SaveTroubles[0].SavedAt, true), earlier["LastSavedTime"]);
        EXPECT_EQ(Game().UserId, earlier["UserId"]);
        EXPECT_EQ(Game().GetItemAmount(IT_Gold), gold);
        EXPECT_EQ(Hub().curScenarioIdx, 8);
        // The restored game is saved, and the save before it is still the one it came from.
        EXPECT_EQ(EarlierJson()["LastSavedTime"], earlier["LastSavedTime"]);
        EXPECT_EQ(StoredJson()["UserId"], earlier["UserId"]);
    }
}

TEST_F(SavedGame, AFileThatCannotBeReadWholeGivesWhatStillReads) {
    Hub().AddItem(IT_Gold, 1000);
    StepToDisk();
    Hub().AddItem(IT_Gold, 5);
    StepToDisk();
    const int gold = Game().GetItemAmount(IT_Gold);
    Kill();
    const std::string path = Profile + "/preferences.json";
    const std::string good = (std::ostringstream() << std::ifstream(path).rdbuf()).str();

    std::string flipped = good;
    // Turns the opening brace into a square bracket, so the file no longer parses although the
    // saved game inside it is intact. The other damage cuts off the last three characters instead.
    flipped[0] ^= 0x20;
    for (const std::string& damage : {flipped, good.substr(0, good.size() - 3)}) {
        Home.Write("first/preferences.json", damage);
        Launch();
        ASSERT_EQ(Hub().SaveTroubles.size(), 1u);
        EXPECT_EQ(Hub().SaveTroubles[0].What, Trouble::SalvagedFile);
        EXPECT_TRUE((std::ostringstream() << std::ifstream(Hub().SaveTroubles[0].CopyPath).rdbuf()).str() == damage);
        // The full amount, with the last 5 gold: what can be salvaged from the damaged file is
        // preferred to the older save.
        EXPECT_EQ(Game().GetItemAmount(IT_Gold), gold);
        Kill();
    }

    std::filesystem::remove(path);
    Home.Write("first/preferences.json/inside", "a folder where the file belongs");
    Launch();
    ASSERT_EQ(Hub().SaveTroubles.size(), 1u);
    EXPECT_EQ(Hub().SaveTroubles[0].What, Trouble::RestoredGame);
    EXPECT_TRUE(std::filesystem::exists(Hub().SaveTroubles[0].CopyPath + "/inside"));
    // A folder gives nothing to salvage, so the game comes from the save before, made ahead of the
    // last 5 gold. The folder is moved aside with its contents, and the next start finds an
    // ordinary file again.
    EXPECT_EQ(Game().GetItemAmount(IT_Gold), gold - 5);
    RestartAt(Now());
    EXPECT_TRUE(Hub().SaveTroubles.empty());
    EXPECT_EQ(Game().GetItemAmount(IT_Gold), gold - 5);
}

TEST_F(SavedGame, ThePlayerIsToldWhenTheFileThatHoldsItIsCutShort) {
    Kill();
    std::filesystem::remove(Profile + "/preferences.previous.json");
    // The file ends inside the value of the saved game, and no earlier save is left. The text kept
    // is the whole damaged file, and the trouble is reported as a lost game, not as a salvaged
    // file.
    const std::string cut = R"({"GameData": "AAAA)";
    Home.Write("first/preferences.json", cut);
    Launch();
    ExpectKept(cut, Trouble::UnreadableGame);
    RestartAt(Now());
    EXPECT_TRUE(Hub().SaveTroubles.empty());
}

TEST_F(SavedGame, ABadValueIsRepairedAndTheRestOfTheGameKept) {
    cheats::ClearStages(9);
    Hub().AddItem(IT_Gold, 1000);
    StepToDisk();
    Hub().AddItem(IT_Gold, 1);
    StepToDisk();
    const Json game = StoredJson();
    int earlierGold = 0;  // Of the save before the last, which the cases replace in turn.
    const auto inventory = [&](const char* json) { return EncryptionTools::Seal(json); };
    const auto held = [] { return Game().GetItemAmount(IT_Gold); };
    using Check = std::function<void()>;
    // Each case names a member, the bad value put there and what must be left. Numbers are brought
    // into range or cut to whole ones: 2147483648 is one above INT_MAX and becomes INT_MAX, and
    // 4242.5 becomes 4242. Entries with unknown names or values of the wrong type are dropped or
    // take a default. The low 32 bits of 2 to the 40th are all zero, so a trophy count above 0
    // shows that it was not simply truncated.
    const std::tuple<std::string, Json, Check> changes[] = {
        {"/_Inventory", inventory(R"({"IT_Gold":2147483648})"), [&] { EXPECT_EQ(held(), INT_MAX); }},
        {"/_Inventory", inventory(R"({"IT_Gold":4242.5,"IT_Energy":-3})"), [&] { EXPECT_EQ(held(), 4242); }},
        {"/_Inventory", inventory(R"({"IT_Bogus":5,"IT_Gold":77,"IT_Gem":"many"})"), [&] { EXPECT_EQ(held(), 77); }},
        {"/_Inventory", "AAAA", [&] { EXPECT_EQ(held(), earlierGold); }},
        {"/PVPTrophy", "many", [] { EXPECT_EQ(Game().PVPTrophy, 0); }},
        {"/PVPTrophy", 1LL << 40, [] { EXPECT_GT(Game().PVPTrophy, 0); }},
        {"/PlayerData", nullptr, [] { EXPECT_EQ(Game().PlayerData.Level, 1); }},
        {"/PlayerData/Level", "ten", [] { EXPECT_EQ(Game().PlayerData.Level, 1); }},
        {"/PlayerData/Name", 5, [] { EXPECT_EQ(Game().PlayerData.Name, "Player"); }},
        {"/CharDic", Json::array(), [] { EXPECT_EQ(Game().CharDic.size(), 1u); }},
        {"/CharDic/CT_Bogus", game["CharDic"].begin().value(), [&] { EXPECT_EQ(Game().CharDic.size(), game["CharDic"].size()); }},
        {"/PVECharType", "CT_Nobody", [] { EXPECT_TRUE(Game().CharDic.contains(Game().PVECharType)); }},
        {"/PVECharType", 9999, [] { EXPECT_TRUE(Game().CharDic.contains(Game().PVECharType)); }},
        {"/CreatedTime", "2026-02-30T00:00:00", [] { EXPECT_EQ(Game().CreatedTime, NeverSet); }},
        {"/PVPMatchData", "a record as text", [] { EXPECT_EQ(Game().PVPMatchData.RoomName, ""); }},
        {"/ClearStageList/1", "x", [&] { EXPECT_EQ(Game().ClearStageList.size(), game["ClearStageList"].size() - 1); }},
        {"/DataRecord/RDT_PlayerLv", 2.75, [] { EXPECT_EQ(Game().GetRecordData(eRecordDataType::RDT_PlayerLv), 2); }},
        {"/isRemoveAds", "yes", [] { EXPECT_FALSE(Game().isRemoveAds); }},
    };
    for (const auto& [path, value, check] : changes) {
        SCOPED_TRACE(path + " " + value.dump().substr(0, 40));
        const std::string text = With(game, path, value);
        // Read before the restart, since the game saves again after a repair and the earlier save
        // moves on. Only the case with an unreadable inventory uses it: that member alone is taken
        // from the save before.
        earlierGold = Json::parse(EncryptionTools::Open(EarlierJson()["_Inventory"].get<std::string>()))["IT_Gold"];
        StartFromFile(text);
        ExpectKept(text, Trouble::RepairedGame);
        check();
        EXPECT_EQ(Game().UserId, game["UserId"]);
        EXPECT_EQ(Hub().curScenarioIdx, 10);
        EXPECT_GT(Game().PVPChar().MaxHP, 0);
        // The log names the top-level member only: "/PlayerData/Level" gives "PlayerData". For a
        // path with a single slash the search finds nothing, and the huge length that results is
        // cut to the end of the string.
        EXPECT_TRUE(std::ranges::any_of(Log.Others, [&](const std::string& line) {
            return line.find("The saved game is repaired: " + path.substr(1, path.find('/', 1) - 1)) != std::string::npos;
        }));
        // What is saved now reads as it is.
        RestartAt(Now());
        EXPECT_TRUE(Hub().SaveTroubles.empty());
    }
}

TEST_F(SavedGame, OneThatNamesRowsTheTablesLackIsKeptAndRepaired) {
    const Json game = StoredJson();
    // These values have the right type and would parse without complaint. They are wrong only
    // against the game's tables or against each other, such as a level with no row or an empty set
    // of characters.
    const std::pair<std::string, Json> changes[] = {
        {"/PlayerData/Level", 9999},
        {"/CharDic/CT_AR0/Grade", 99},
        {"/CharDic/CT_AR0/Level", -3},
        {"/CharDic", Json::object()},
        {"/WeaponDic/WT_AR1/Grade", 0},
        {"/PVEWeapon/WGT_SG", "WT_SG4"},
        {"/PVEWeapon", Json::object()},
        {"/PVPTierType", "BMTT_None"},
        {"/MainQuestChapterIdx", 9999},
        {"/AchievementRecord/" + game["AchievementRecord"].begin().key() + "/Step", 999},
        {"/AttendanceRecord/0/AttList", Json::array()},
        {"/DataRecord/RDT_Scenario_MaxClearStage", 999},
        {"/RestoreIdx", 987654}};
    for (const auto& [path, value] : changes) {
        SCOPED_TRACE(path);
        const std::string text = With(game, path, value);
        StartFrom(text);
        ExpectKept(text, Trouble::RepairedGame);
        EXPECT_EQ(Game().UserId, game["UserId"]);
        EXPECT_GT(Game().PVPChar().MaxHP, 0);
        // A second pass must find nothing to do, or the game would be reported as repaired at each
        // start.
        EXPECT_FALSE(Game().Repair());
    }
}

TEST_F(SavedGame, AnEquippedWeaponThatIsGoneBecomesAnOwnedFirstOfItsGroup) {
    // The case rests on this weapon having no row in the table. If one is added, the test stops
    // here instead of checking nothing.
    ASSERT_FALSE(WeaponTable().Weapon_Attribute.Find(WT_AT4));
    StartFrom(With(StoredJson(), "/DEFWeapon/WGT_AT", "WT_AT4"));
    const cWeaponData* turret = Game().GetDEFWeapon(WGT_AT);
    ASSERT_TRUE(turret);
    EXPECT_EQ(turret->WeaponType, WT_AT1);
    EXPECT_GT(turret->DEFPower, 0);
}

TEST_F(SavedGame, IsNeverOverwrittenWhenItCannotBeCopiedAside) {
    // Mounted where the copies go, so that none can be written while this object lives. The empty
    // copy path below confirms it.
    const SmallDisk kept(64, Profile + "/kept", true);
    if (!kept.IsMounted) GTEST_SKIP() << "no file system can be mounted here";
    // Looks at the file on disk, because that is what must still hold the damaged text after the
    // game has quit.
    const auto inFile = [&] {
        return Json::parse(std::ifstream(Profile + "/preferences.json"))["GameData"].get<std::string>();
    };
    const std::string userId = Game().UserId;
    // Once with nothing to go back to, and once with the save before it.
    for (const bool isRestored : {false, true}) {
        SCOPED_TRACE(isRestored);
        isRestored ? StartFromFile("damaged") : StartFrom("damaged");
        ASSERT_EQ(Hub().SaveTroubles.size(), 1u);
        EXPECT_EQ(Hub().SaveTroubles[0].What, isRestored ? Trouble::RestoredGame : Trouble::UnreadableGame);
        EXPECT_EQ(Hub().SaveTroubles[0].CopyPath, "");
        // A game begun anew has another id, and a restored one has the id from before.
        EXPECT_EQ(Game().UserId == userId, isRestored);
        // An item, the settings, a step to disk and a normal quit would each lead to writing. The
        // damaged text is the only one there is, so it must outlast them all.
        Hub().AddItem(IT_Gold, 1);
        Hub().SaveGameSetting();
        StepToDisk();
        Quit();
        EXPECT_EQ(inFile(), "damaged");
        Launch();
    }
}

TEST_F(SavedGame, AFailedCipherReplacesNeitherTheLocalNorTheCloudSave) {
    Sdk().CloudSave({});
    World().StepFor(0.2f);
    const std::string good = Stored();

    AppSettings::Get().Cipher.key = "short";
    // Starts empty so that a callback that never runs is told apart from one that reports failure:
    // an empty optional does not equal false.
    std::optional<bool> written;
    Sdk().CloudSave([&](bool succeeded) { written = succeeded; });
    World().StepFor(0.2f);
    EXPECT_EQ(written, false);
    EXPECT_TRUE(Stored() == good);
    EXPECT_TRUE(Outside().ReadAccountFile("GameData.snapshot") == good);
}

TEST_F(SavedGame, UnreadableSettingsAreKeptAndTheDefaultsTakeTheDevicesLanguage) {
    Kill();
    Open();
    // Set before the start, as the default language and the country are worked out while the game
    // loads.
    Outside().Locale = "ko_kr.UTF-8";
    engine::Preferences::Get().SetString("GameSetting", "damaged");
    Start();
    ExpectKept("damaged", Trouble::UnreadableSettings);
    EXPECT_EQ(EncryptionTools::Decrypt<cGameSetting>(Stored("GameSetting"))->Language, eLanguageType::Korean);
    EXPECT_EQ(Hub().Country, "KR");
}

TEST_F(SavedGame, DamagedSettingsGiveWayToTheOnesSavedBeforeOrAreRepairedOneByOne) {
    // Two saves of the settings: the earlier has BGM 0.25 and SE at its default 0.7, the later
    // adds SE 0.5. Unreadable text falls back to the earlier one, while readable text with two bad
    // members keeps its BGM and loses just those two.
    Hub().GameSettingData.BGM = 0.25f;
    Hub().SaveGameSetting();
    StepToDisk();
    Hub().GameSettingData.SE = 0.5f;
    Hub().SaveGameSetting();
    Kill();
    const std::string path = Profile + "/preferences.json";
    const Json file = Json::parse(std::ifstream(path));
    Json settings = Json::parse(EncryptionTools::Open(file["GameSetting"].get<std::string>()));
    settings["SE"] = "loud";
    settings["Language"] = 42.5;
    const std::pair<std::string, Trouble::Kind> damages[] = {
        {"AAAA", Trouble::RestoredSettings}, {EncryptionTools::Seal(settings.dump()), Trouble::RepairedSettings}};
    for (const auto& [text, kind] : damages) {
        Json damaged = file;
        damaged["GameSetting"] = text;
        std::ofstream(path) << damaged.dump(1);
        Launch();
        ExpectKept(text, kind);
        EXPECT_FLOAT_EQ(Hub().GameSettingData.BGM, 0.25f);
        EXPECT_FLOAT_EQ(Hub().GameSettingData.SE, 0.7f);  // The one saved before, or the default.
        EXPECT_EQ(Hub().GameSettingData.Language, eLanguageType::English);
        Kill();
    }
}

TEST_F(SavedGame, AmountsNeitherWrapNorGoBelowZero) {
    // Brings the amount to exactly INT_MAX - 7, whatever it was. Adding 10 would go 3 past the
    // largest int, and must stop there instead.
    Game().AddItem(IT_Pvp_Coin, INT_MAX - 7 - Game().GetItemAmount(IT_Pvp_Coin));
    Game().AddItem(IT_Pvp_Coin, 10);
    EXPECT_EQ(Game().GetItemAmount(IT_Pvp_Coin), INT_MAX);
    Game().AddItem(IT_Slotmachine_Coin, 3);
    // Taking more than is held is refused as a whole: the 3 coins stay, rather than dropping to 0
    // or -2.
    EXPECT_FALSE(Game().SubItem(IT_Slotmachine_Coin, 5));
    EXPECT_EQ(Game().GetInventory().at(IT_Slotmachine_Coin), 3);
}

TEST(UserId, ReadsAsAGuidWithItsFirstThreeFieldsReversed) {
    // 33 digits in mixed case: the odd one at the end makes no whole byte and is dropped. Of the
    // 16 bytes left, the first 4, the next 2 and the 2 after those are each printed back to front,
    // and the rest in order.
    const std::string bytes = EncryptionTools::HexStringToByte("000102030405060708090A0B0c0d0e0f7");
    EXPECT_EQ(GuidText(EncryptionTools::ToBase64(bytes)), "03020100-0504-0706-0809-0a0b0c0d0e0f");
}

/// The room server tells the board whose id it is by the id that the rooms know, so both must read it alike.
using NewUserIds = WorldTest;  // They draw on the world's randomness.

TEST_F(NewUserIds, AreTheSameIdOnTheBoardForTheRoomServer) {
    for (int made = 0; made < 20; ++made) {
        const std::string id = NewUserId();
        EXPECT_EQ(server::BoardIdOf(id), GuidText(id)) << id;
    }
    // An id is Base64 of exactly 16 bytes. Refused here are an empty text, plain words, too few
    // bytes, too many, and text that goes on after its padding.
    for (const char* other : {"", "someone else", "AAAA", "AAAAAAAAAAAAAAAAAAAAAAAA", "AAAAAAAAAAAAAAAAAAAAAA=="
                                                                                 "AAAA"}) {
        EXPECT_EQ(server::BoardIdOf(other), std::nullopt) << other;
    }
}

using EncryptionCheck = WorldTest;  // The check takes the time of the world.

TEST_F(EncryptionCheck, AGeneratedKeyFitsTheCipherAndTheCheckReadsItsRecordBack) {
    engine::LogCapture log;
    // The flag is shared by the whole program, so its old value is put back before the first
    // assertion that could leave the test early.
    const bool showed = std::exchange(Debug::bShowDebug, true);
    const auto [hexKey, hexIv] = EncryptionTools::GenerateKeyAndIV();
    const std::string key = EncryptionTools::HexStringToByte(hexKey);
    const std::string iv = EncryptionTools::HexStringToByte(hexIv);
    EXPECT_EQ(EncryptionTools::Decrypt(EncryptionTools::Encrypt("text", key, iv), key, iv), "text");

    EncryptionTools::test();
    Debug::bShowDebug = showed;
    ASSERT_EQ(log.Others.size(), 4u);
    EXPECT_THAT(log.Others[0], testing::HasSubstr(hexKey));
    EXPECT_THAT(log.Others[1], testing::HasSubstr(hexIv));
    // The enciphered record is the last word of its line. Base64 has no spaces, so cutting after
    // the last space gives all of it.
    const auto record = EncryptionTools::Decrypt<ctest>(log.Others[2].substr(log.Others[2].rfind(' ') + 1));
    ASSERT_TRUE(record);
    EXPECT_EQ(record->a, 111);
    EXPECT_THAT(log.Others[3], testing::HasSubstr(WriteTimestamp(record->last, true)));
}

TEST(EncryptionScript, EnciphersInPiecesWithItsOwnDefaultsAndRefusesEmptyData) {
    std::string big(10000, '\0');
    // Since 7 is odd, the pattern runs through all 256 byte values, zero included, so data that is
    // not text is covered too.
    for (size_t i = 0; i < big.size(); ++i) big[i] = static_cast<char>(i * 7);
    const std::string sealed = EncryptionScript::Encrypt(big);
    // Padding is added even when the data fills its blocks: 10000 is 625 blocks of 16, so a whole
    // block more makes 10016.
    EXPECT_EQ(sealed.size(), 10000u + 16 - 10000 % 16);
    EXPECT_EQ(EncryptionScript::Decrypt(sealed), big);
    // The saved-game cipher has another key, so its texts do not read here.
    EXPECT_THROW(EncryptionScript::Decrypt(EncryptionTools::FromBase64(EncryptionTools::Seal("{}"))), std::exception);

    const std::string key(32, 'k'), iv(16, 'v');
    EXPECT_NE(EncryptionScript::Encrypt("text", key, iv), EncryptionScript::EncryptText("text"));
    EXPECT_EQ(EncryptionScript::Decrypt(EncryptionScript::Encrypt("text", key, iv), key, iv), "text");
    EXPECT_EQ(EncryptionScript::DecryptBase64ToText(EncryptionScript::EncryptTextToBase64("글자 text")), "글자 text");

    EXPECT_THROW(EncryptionScript::Encrypt(""), std::invalid_argument);
    EXPECT_THROW(EncryptionScript::Decrypt("", key, iv), std::invalid_argument);
}

using TypedPreferences = WorldTest;

TEST_F(TypedPreferences, ReadBackByTypeAndRefuseAnotherOne) {
    // A key that was never saved reads as false and does not throw.
    EXPECT_FALSE(SAVE_Script::LoadData_Get_Bool("flag"));
    SAVE_Script::SaveData("flag", true);
    // 2 to the 63rd is one more than a signed 64-bit number can hold, so it comes back right only
    // if it is read as unsigned.
    SAVE_Script::SaveData("big", uint64_t{1} << 63);
    EXPECT_EQ(SAVE_Script::LoadData_Get_String("flag"), "True");
    EXPECT_TRUE(SAVE_Script::LoadData_Get_Bool("flag"));
    EXPECT_EQ(SAVE_Script::LoadData_Get_Ulong("big"), uint64_t{1} << 63);
    EXPECT_THROW(SAVE_Script::LoadData_Get_Byte("big"), std::invalid_argument);
}

}  // namespace
