// A seeded campaign of damage to a profile with real progress: bit flips, cuts and garbage in the file, values of
// every kind that do not fit, rows that nothing knows, and a folder in place of the file. After each, the game must
// start; it must keep the damaged save's own progress wherever any of it can be read, and else the save before it.
//
// KALDORANT_DAMAGE_CASES sets the number of cases, and KALDORANT_DAMAGE_SEED the first seed, for a longer run.

#include <gmock/gmock.h>

#include <cstdlib>
#include <fstream>
#include <nlohmann/json.hpp>
#include <random>

#include "data/enums/items.h"
#include "data/enums/languages.h"
#include "data/enums/quests.h"
#include "engine/core/log.h"
#include "engine/core/strings.h"
#include "foundation/localize.h"
#include "game/cheats.h"
#include "game/game_manager.h"
#include "game/save/encryption_tools.h"
#include "game/save/game_data.h"
#include "game/save/saving.h"
#include "game/save/user_id.h"
#include "support/clock_test.h"

namespace {

using Json = nlohmann::ordered_json;
using enum eItemType;

// std::atoi gives 0 for text that is no number, so a case count like that runs no case at all, and
// the check on the kinds of damage then fails.
int Setting(const char* name, int fallback) {
    const char* value = std::getenv(name);
    return value ? std::atoi(value) : fallback;
}

/// What tells one generation of the game from another, and from a new game.
struct Progress {
    std::string UserId;
    int Gold = 0;
    int Stage = 0;
    int Trophy = 0;
};

/// Where in the record each part of the progress lies, so that a case that damages it expects no more of it.
const char* const ProgressPaths[] = {"/UserId", "/_Inventory", "/DataRecord", "/PVPTrophy"};

Progress ProgressOf(const Json& game) {
    // The inventory is sealed a second time inside the record, so it has to be opened before its
    // gold can be read. Use this only on a whole record: operator[] on a const object needs the
    // key to be there.
    const Json inventory = Json::parse(EncryptionTools::Open(game["_Inventory"].get<std::string>()));
    return {game["UserId"], inventory["IT_Gold"], game["DataRecord"]["RDT_Scenario_MaxClearStage"],
            game["PVPTrophy"]};
}

/// How many parts of `seen` match `generation`, leaving out those that lie under `damaged`.
int Matching(const Progress& seen, const Progress& generation, const std::string& damaged = "/-") {
    const bool same[] = {seen.UserId == generation.UserId, seen.Gold == generation.Gold,
                         seen.Stage == generation.Stage, seen.Trophy == generation.Trophy};
    int count = 0;
    for (size_t part = 0; part < std::size(same); ++part) {
        const std::string path = ProgressPaths[part];
        // A part counts as matching when the damage lies at, above or below its path. Damage at
        // /DataRecord/RDT_Scenario_MaxClearStage starts with /DataRecord/, so the stage is not
        // compared and 4 can still be reached. The default /- fits no path, so all four parts are
        // compared.
        const bool isDamaged = path.starts_with(damaged) || damaged.starts_with(path + "/") || damaged == path;
        count += same[part] || isDamaged;
    }
    return count;
}

class SaveDamage : public ClockTest {
protected:
    // Present means that all four parts are those of the last save, and Earlier that all are those
    // of the save before it. PresentOrEarlier accepts either as a whole, never a mix of the two.
    // PresentButOnePart lets a single part differ from the last save.
    enum class Expect { Present, PresentOrEarlier, Earlier, PresentButOnePart };

    /// One case: the damaged file, or a folder, and what must come of it.
    struct Case {
        std::string Name;
        std::optional<std::string> File;  ///< Nothing for a folder in place of the file.
        Expect Outcome = Expect::Present;
        std::string DamagedPath = "/-";  ///< Of a value in the record, which may then read otherwise.
    };

    // Plays two stretches and waits for each to reach the disk, so that the profile holds two
    // different generations: the last save in preferences.json and the one before in
    // preferences.previous.json. The game is killed before the files are read, and no game runs
    // when a test body begins; each test calls Launch itself.
    SaveDamage() {
        cheats::ClearStages(14);
        Hub().AddItem(IT_Gold, 1000);
        StepToDisk();
        PassTimeTo(Day(0, 13));
        cheats::ClearStages(15);
        Hub().AddItem(IT_Gold, 5);
        Hub().PVPWin("KR", "건너", 30);
        StepToDisk();
        Kill();
        Good = Read(Path());
        GoodEarlier = Read(Profile + "/preferences.previous.json");
        File = Json::parse(Good);
        Game = Json::parse(EncryptionTools::Open(File["GameData"].get<std::string>()));
        Present = ProgressOf(Game);
        Earlier = ProgressOf(Json::parse(
            EncryptionTools::Open(Json::parse(GoodEarlier)["GameData"].get<std::string>())));
    }

    std::string Path() const { return Profile + "/preferences.json"; }

    static std::string Read(const std::string& path) {
        // A file that cannot be opened reads as an empty string.
        return (std::ostringstream() << std::ifstream(path, std::ios::binary).rdbuf()).str();
    }

    /// The file with another saved game in it.
    std::string WithGame(const Json& game) const {
        // An indent of 1 puts each member on a line of its own, as in the file that the game
        // writes; MakeCase and Check rely on GameData filling one line.
        Json file = File;
        file["GameData"] = EncryptionTools::Seal(game.dump());
        return file.dump(1) + "\n";
    }

    /// Every value in the record, as JSON pointers; never the record itself.
    static std::vector<std::string> Paths(const Json& root) {
        std::vector<std::string> paths;
        const std::function<void(const Json&, const std::string&)> walk = [&](const Json& node,
                                                                              const std::string& path) {
            // Containers are listed as well as the values in them, so damage may replace a whole
            // map or list. Keys go into the pointer as they are, and so must hold neither a slash
            // nor a tilde.
            if (!path.empty()) paths.push_back(path);
            if (node.is_object()) {
                for (const auto& [key, value] : node.items()) walk(value, path + "/" + key);
            } else if (node.is_array()) {
                for (size_t index = 0; index < node.size(); ++index) walk(node[index], fmt::format("{}/{}", path, index));
            }
        };
        walk(root, "");
        return paths;
    }

    std::string AnyPath(const Json& root) {
        const std::vector<std::string> paths = Paths(root);
        return paths[Pick(paths.size())];
    }

    // Gives 0 to count - 1; count must be at least 1, or the subtraction wraps to the largest
    // size_t. The standard fixes the numbers of mt19937_64 but not those of the distribution, so a
    // seed is sure to repeat its case only with the same standard library.
    size_t Pick(size_t count) { return std::uniform_int_distribution<size_t>(0, count - 1)(Dice); }

    // The values misfit in different ways: the two long integers are one above the largest int and
    // one below the smallest, the date has the right form but names a day that does not exist, and
    // others are wrong in type, range or fraction for most fields.
    static inline const Json BadValues[] = {"text",  -1,   2147483648LL,   -2147483649LL,
                                            4242.5,  -1e300, nullptr,      true,
                                            Json::object(), Json::array(), "CT_Bogus", "2026-02-30T00:00:00",
                                            Json::array({1, "x"}), 1e-9};
    Json BadValue() { return BadValues[Pick(std::size(BadValues))]; }

    std::string Flipped(std::string text, int flips, size_t from, size_t to) {
        // Picks a byte in [from, to) and one of its eight bits. Two flips can hit the same bit and
        // cancel out, so a case may leave the file whole.
        for (int flip = 0; flip < flips; ++flip) text[from + Pick(to - from)] ^= static_cast<char>(1 << Pick(8));
        return text;
    }

    Case MakeCase() {
        const size_t gameAt = Good.find("\"GameData\""), gameEnd = Good.find('\n', gameAt);
        switch (Pick(9)) {
            case 0: {  // Bit flips, in the saved game's line, around it, or anywhere.
                const size_t where = Pick(3);
                const int flips = 1 + static_cast<int>(Pick(8));
                std::string damaged = where == 0   ? Flipped(Good, flips, gameAt, gameEnd)
                                      : where == 1 ? Flipped(Good, flips, 0, Good.size())
                                                   : Good;
                if (where == 2) {  // As many before the line as after it.
                    damaged = Flipped(damaged, flips, 0, gameAt);
                    damaged = Flipped(damaged, flips, gameEnd, Good.size());
                }
                return {fmt::format("{} flips {}", flips, std::array{"in the game", "anywhere", "around it"}[where]),
                        damaged, Expect::PresentOrEarlier};
            }
            case 1: {  // Cut anywhere, or after the saved game.
                // The second choice gives a length from gameEnd + 1 to Good.size() - 1, so the
                // game's line survives with its line break and only what follows it is lost.
                const size_t length = Pick(2) == 0 ? Pick(Good.size()) : gameEnd + 1 + Pick(Good.size() - gameEnd - 1);
                return {fmt::format("cut at {}", length), Good.substr(0, length), Expect::PresentOrEarlier};
            }
            case 2: {  // Garbage over a stretch of the file, or in place of all of it.
                std::string damaged = Good;
                const bool whole = Pick(6) == 0;
                const size_t at = whole ? 0 : Pick(Good.size()), length = whole ? Good.size() : 1 + Pick(64);
                // A stretch that begins near the end can run up to 63 bytes past it, so the text
                // grows first and the loop stays within bounds.
                damaged.resize(std::max(damaged.size(), at + length));
                for (size_t index = at; index < at + length; ++index) damaged[index] = static_cast<char>(Pick(256));
                return {fmt::format("garbage at {}", at), damaged, Expect::PresentOrEarlier};
            }
            case 3: return {"a folder in place of the file", std::nullopt, Expect::Earlier};
            case 4: {
                Json game = Game;
                const std::string path = AnyPath(Game);
                const Json value = BadValue();
                // The path comes from the same record, so this replaces an existing value and adds
                // none. Only progress under that path may change; the rest must be the last
                // save's.
                game[Json::json_pointer(path)] = value;
                return {fmt::format("{} at {}", value.dump(), path), WithGame(game), Expect::Present, path};
            }
            case 5: {  // A row that nothing knows, in a map or a list.
                Json game = Game;
                std::string path = AnyPath(Game);
                while (!game[Json::json_pointer(path)].is_structured()) path = AnyPath(Game);
                Json& container = game[Json::json_pointer(path)];
                if (container.is_object()) {
                    // Copies a genuine row under the unknown name, so that only the name is wrong
                    // and not the shape of the value.
                    container["Bogus_Row"] = container.empty() ? BadValue() : container.front();
                } else {
                    container.push_back(BadValue());
                }
                return {fmt::format("a row nothing knows in {}", path), WithGame(game), Expect::Present, path};
            }
            case 6: {  // Values of the inventory, inside its own cipher.
                Json game = Game;
                Json inventory = Json::parse(EncryptionTools::Open(Game["_Inventory"].get<std::string>()));
                // One in three is an item that does not exist; otherwise substr(1) turns a pointer
                // such as /IT_Gold into the key. The whole inventory counts as damaged, so its
                // gold is not compared.
                const std::string item = Pick(3) == 0 ? std::string("IT_Bogus") : AnyPath(inventory).substr(1);
                inventory[item] = BadValue();
                game["_Inventory"] = EncryptionTools::Seal(inventory.dump());
                return {fmt::format("{} for {}", inventory[item].dump(), item), WithGame(game), Expect::Present,
                        "/_Inventory"};
            }
            case 7: {  // One flip in the record's text, which still deciphers.
                const std::string text = Flipped(Game.dump(), 1, 0, Game.dump().size());
                Json file = File;
                file["GameData"] = EncryptionTools::Seal(text);
                // With exceptions off, parse gives a discarded value for broken text, and
                // is_object() is then false. Text that still parses is expected to cost one part
                // of the progress at most; text that does not parse loses the whole game, and the
                // earlier save must step in.
                const bool parses = Json::parse(text, nullptr, false).is_object();
                return {"a flip inside the cipher", file.dump(1) + "\n",
                        parses ? Expect::PresentButOnePart : Expect::Earlier};
            }
            default: {
                // The settings are sealed apart from the game, so damage to them must leave all
                // four parts of the progress alone.
                Json settings = Json::parse(EncryptionTools::Open(File["GameSetting"].get<std::string>()));
                const std::string path = AnyPath(settings);
                settings[Json::json_pointer(path)] = BadValue();
                Json file = File;
                file["GameSetting"] = EncryptionTools::Seal(settings.dump());
                return {fmt::format("a setting at {}", path), file.dump(1) + "\n", Expect::Present};
            }
        }
    }

    /// Puts both generations back as they were, and then the damage.
    void Damage(const Case& damage) {
        // remove_all takes a file or a folder, because the case before may have left either. The
        // kept copies go too, and the earlier save is written anew, since a launch can have
        // replaced it.
        std::filesystem::remove_all(Path());
        std::filesystem::remove_all(Profile + "/kept");
        Home.Write("first/preferences.previous.json", GoodEarlier);
        if (damage.File) {
            Home.Write("first/preferences.json", *damage.File);
        } else {
            // Writing a file below that name turns preferences.json into a folder.
            Home.Write("first/preferences.json/inside", Good);
        }
    }

    void Check(const Case& damage) {
        const Progress seen{Hub().GameData.UserId, Hub().GameData.GetItemAmount(IT_Gold),
                            Hub().GameData.GetRecordData(eRecordDataType::RDT_Scenario_MaxClearStage),
                            Hub().GameData.PVPTrophy};
        // The damaged path excuses a part only against the last save; the earlier save was not
        // damaged and must match in full.
        const int present = Matching(seen, Present, damage.DamagedPath), earlier = Matching(seen, Earlier);
        switch (damage.Outcome) {
            case Expect::Present: EXPECT_EQ(present, 4); break;
            case Expect::PresentOrEarlier: EXPECT_TRUE(present == 4 || earlier == 4); break;
            case Expect::Earlier: EXPECT_EQ(earlier, 4); break;
            case Expect::PresentButOnePart: EXPECT_GE(present, 3); break;
        }
        // However the file was damaged around it, the line that holds the game is whole, and must be taken.
        const size_t line = Good.find("\"GameData\"");
        if (damage.File && damage.File->find(Good.substr(line, Good.find('\n', line) - line)) != std::string::npos) {
            EXPECT_EQ(present, 4);
        }
    }

    // Game is the opened record of the last save. It hides the Game() of the base class, so these
    // tests read the running game as Hub().GameData.
    Json File, Game;
    std::string Good, GoodEarlier;
    Progress Present, Earlier;
    std::mt19937_64 Dice;
};

TEST_F(SaveDamage, TheGameStartsAndKeepsWhatCanBeReadOfEveryDamagedSave) {
    // Both generations have the same player, so they can be told apart only by these three; if one
    // were equal, a wrong choice could go unnoticed.
    ASSERT_NE(Present.Gold, Earlier.Gold);
    ASSERT_NE(Present.Stage, Earlier.Stage);
    ASSERT_NE(Present.Trophy, Earlier.Trophy);
    const int cases = Setting("KALDORANT_DAMAGE_CASES", 240), seed = Setting("KALDORANT_DAMAGE_SEED", 1);
    std::map<std::string, int> kinds;
    for (int number = 0; number < cases; ++number) {
        // The seed depends on the case alone, so a failure can be repeated by itself: case 17 of a
        // run from seed 1 used 18, and KALDORANT_DAMAGE_SEED=18 with one case makes the same
        // damage.
        Dice.seed(seed + number);
        const Case damage = MakeCase();
        SCOPED_TRACE(fmt::format("case {} (seed {}): {}", number, seed + number, damage.Name));
        // The first word of the name is the kind: "cut at 12" counts as cut, and "3 flips
        // anywhere" as 3.
        ++kinds[damage.Name.substr(0, damage.Name.find(' '))];
        Damage(damage);
        engine::LogCapture log;
        try {
            Launch();
        } catch (const std::exception& failure) {
            ADD_FAILURE() << "the game did not start: " << failure.what();
            App.reset();
            continue;
        }
        Check(damage);
        EXPECT_THAT(log.Errors, testing::IsEmpty());
        Kill();
        if (HasFailure()) break;  // One case at a time, with its seed, is enough to go on.
    }
    EXPECT_GE(kinds.size(), 8u);
}

TEST_F(SaveDamage, EveryKindOfFieldOfTheRecordTakesBadValues) {
    // One place of each kind: the rows of a list, or of a map keyed by numbers or by members of an enumeration
    // (which are written as "CT_AR0"), are alike.
    const auto isRowKey = [](std::string_view step) {
        // CT_AR0 has two capitals and then an underscore, and 12 is all digits, so both are row
        // keys. PVPTrophy meets a small letter right after its capitals, and _Inventory has no
        // capital in front, so both stay names.
        const size_t capitals = step.find_first_not_of("ABCDEFGHIJKLMNOPQRSTUVWXYZ");
        return step.find_first_not_of("0123456789") == std::string_view::npos ||
               (capitals > 0 && capitals != std::string_view::npos && step[capitals] == '_');
    };
    std::map<std::string, std::string> places;
    for (const std::string& path : Paths(Game)) {
        std::string kind;
        const std::string steps = path.substr(1);
        for (const std::string_view step : engine::Split(steps, '/')) {
            kind += "/" + (isRowKey(step) ? std::string("#") : std::string(step));
        }
        // emplace keeps the first path of a kind and ignores later ones. /ClearStageList/0 and
        // /ClearStageList/1 both become /ClearStageList/#, so just the first is damaged.
        places.emplace(kind, path);
    }
    ASSERT_GT(places.size(), 60u);
    size_t number = 0;
    for (const auto& [kind, path] : places) {
        for (int round = 0; round < 2; ++round) {
            // Steps of 5 through 14 values meet each value once before any comes again, as 5 and
            // 14 share no factor, so the two rounds at a place use different values.
            const Json& value = BadValues[(number++ * 5) % std::size(BadValues)];
            SCOPED_TRACE(fmt::format("{} at {}", value.dump(), path));
            Json game = Game;
            game[Json::json_pointer(path)] = value;
            Damage({"", WithGame(game)});
            engine::LogCapture log;
            Launch();
            Check({"", WithGame(game), Expect::Present, path});
            EXPECT_THAT(log.Errors, testing::IsEmpty());
            Kill();
        }
        if (HasFailure()) break;
    }

    const Json settings = Json::parse(EncryptionTools::Open(File["GameSetting"].get<std::string>()));
    // The number runs on from the loop above. Here each path is tried, not one of a kind, and
    // progress must stay whole because the settings hold none of it.
    for (const std::string& path : Paths(settings)) {
        const Json& value = BadValues[(number++ * 5) % std::size(BadValues)];
        SCOPED_TRACE(fmt::format("{} at the setting {}", value.dump(), path));
        Json changed = settings;
        changed[Json::json_pointer(path)] = value;
        Json file = File;
        file["GameSetting"] = EncryptionTools::Seal(changed.dump());
        Damage({"", file.dump(1) + "\n"});
        engine::LogCapture log;
        Launch();
        Check({"", file.dump(1), Expect::Present});
        EXPECT_THAT(log.Errors, testing::IsEmpty());
        Kill();
    }
}

TEST_F(SaveDamage, ANewGameComesOnlyWhenNoGoodCopyIsLeft) {
    std::filesystem::remove(Profile + "/preferences.previous.json");
    // The cut falls 40 characters after the start of the game's entry, inside the sealed text.
    Damage({"cut", Good.substr(0, Good.find("\"GameData\"") + 40)});
    // Damage has just written the earlier save back, so it has to be removed after that call.
    std::filesystem::remove(Profile + "/preferences.previous.json");
    Launch();
    EXPECT_NE(Hub().GameData.UserId, Present.UserId);
    ASSERT_FALSE(Hub().SaveTroubles.empty());
    EXPECT_EQ(Hub().SaveTroubles.back().What, GameManager::SaveTrouble::UnreadableGame);
}

/// What the game holds now, as the saved record's JSON.
Json GameNow() {
    // Goes through the same sealing as a save, so its members can be compared with those of a
    // record read from disk.
    return Json::parse(EncryptionTools::Open(EncryptionTools::Encrypt(GameManager::instance().GameData)));
}

bool HasTrouble(GameManager::SaveTrouble::Kind kind) {
    return std::ranges::any_of(GameManager::instance().SaveTroubles, [&](const auto& trouble) { return trouble.What == kind; });
}

/// No draft of a write is left in the profile, nor in what it keeps.
void ExpectNoDraft(const std::string& profile) {
    for (const auto& entry : std::filesystem::recursive_directory_iterator(profile)) {
        EXPECT_FALSE(entry.path().string().ends_with(".new")) << entry.path();
    }
}

TEST_F(SaveDamage, AFileThatReadsButHasLostTheGameOrAnyOfItsEntriesTakesThemFromTheSaveBefore) {
    using Trouble = GameManager::SaveTrouble;
    const Json earlierGame = Json::parse(
        EncryptionTools::Open(Json::parse(GoodEarlier)["GameData"].get<std::string>()));
    // The list of cleared stages must differ between the saves, or a restored one would look the
    // same as a kept one.
    ASSERT_NE(Game["ClearStageList"], earlierGame["ClearStageList"]);
    struct Loss {
        std::string Name, File;
        std::string Member;  ///< Lost from the game; empty when the whole game is.
    };
    std::vector<Loss> losses;
    Json file = File;
    file.erase("GameData");
    losses.push_back({"no game", file.dump(1)});
    losses.push_back({"nothing", "{}"});
    // The sealed game is there and whole, but under a name one letter off, so it must count as
    // lost.
    file["GameDatb"] = File["GameData"];
    losses.push_back({"a key spelt otherwise", file.dump(1)});
    for (const auto& [member, value] : Game.items()) {
        Json game = Game;
        game.erase(member);
        losses.push_back({"no " + member, WithGame(game), member});
    }
    for (const Loss& loss : losses) {
        SCOPED_TRACE(loss.Name);
        Damage({loss.Name, loss.File});
        engine::LogCapture log;
        Launch();
        EXPECT_THAT(log.Errors, testing::IsEmpty());
        const Json now = GameNow();
        if (loss.Member.empty()) {
            Check({loss.Name, loss.File, Expect::Earlier});
            EXPECT_TRUE(HasTrouble(Trouble::RestoredGame));
        } else {
            // The lost entry is the save before's, and the rest is the last save's own.
            Check({loss.Name, loss.File, Expect::Present, "/" + loss.Member});
            EXPECT_TRUE(HasTrouble(Trouble::RestoredPart));
            for (const char* member : {"UserId", "ClearStageList", "PVPTrophy", "DataRecord", "ClearDefenseList"}) {
                if (loss.Member == member) {
                    EXPECT_EQ(now[member], earlierGame[member]);
                }
            }
            if (loss.Member == "_Inventory") {
                EXPECT_EQ(Hub().GameData.GetItemAmount(IT_Gold), Earlier.Gold);
            }
        }
        EXPECT_FALSE(Hub().SaveTroubles.front().CopyPath.empty());
        // The file that lacked it never becomes the save before; later saves keep the whole ones that the game wrote.
        Kill();
        EXPECT_TRUE(Read(Profile + "/preferences.previous.json") == GoodEarlier);
        Launch();
        Hub().AddItem(IT_Gold, 1);
        StepToDisk();
        Kill();
        const Json before = Json::parse(Read(Profile + "/preferences.previous.json"));
        ASSERT_TRUE(before.contains("GameData"));
        EXPECT_EQ(Json::parse(EncryptionTools::Open(before["GameData"].get<std::string>()))["UserId"], Present.UserId);
        ExpectNoDraft(Profile);
        if (HasFailure()) break;
    }
}

TEST_F(SaveDamage, AUserIdThatIsNoneIsTheSaveBeforesOrElseANewOne) {
    using Trouble = GameManager::SaveTrouble;
    // An empty text, two wrong types, a huge text, a short one, and the real id with one character
    // too many; IsUserId must hold for whatever replaces them.
    const Json bad[] = {"", 5, nullptr, std::string(100'000, 'A'), "AAAA", Present.UserId + "x"};
    for (const bool hasEarlier : {true, false}) {
        for (const Json& id : bad) {
            SCOPED_TRACE(fmt::format("{} with{} a save before", id.dump().substr(0, 20), hasEarlier ? "" : "out"));
            Json game = Game;
            game["UserId"] = id;
            Damage({"", WithGame(game)});
            if (!hasEarlier) std::filesystem::remove(Profile + "/preferences.previous.json");
            Launch();
            EXPECT_TRUE(IsUserId(Hub().GameData.UserId));
            // With an earlier save the id comes back from there, and it is the same player's;
            // without one, a new id is made and the gold still stays.
            EXPECT_EQ(Hub().GameData.UserId == Present.UserId, hasEarlier);
            EXPECT_TRUE(HasTrouble(hasEarlier ? Trouble::RestoredPart : Trouble::RepairedGame));
            EXPECT_EQ(Hub().GameData.GetItemAmount(IT_Gold), Present.Gold);
            // The repaired id is the one saved.
            const std::string repaired = Hub().GameData.UserId;
            Kill();
            Launch();
            EXPECT_EQ(Hub().GameData.UserId, repaired);
            EXPECT_TRUE(Hub().SaveTroubles.empty());
            Kill();
        }
    }
}

TEST_F(SaveDamage, ClearedStagesThatNoTableHasOrThatRepeatAreLeftOut) {
    Json game = Game;
    const std::vector<int> cleared = Game["ClearStageList"];
    // None of these four is a scenario stage; 1001 is a defence stage, as the other list shows.
    std::vector<int> damaged = {99999, -1, 0, 1001};
    // 700,000 repeats make a search through the whole list for each entry far too slow, while the
    // result must still be the short original in its order.
    for (int repeat = 0; repeat < 700'000; ++repeat) damaged.push_back(cleared[repeat % cleared.size()]);
    game["ClearStageList"] = damaged;
    game["ClearDefenseList"] = {1001, 1001, 5, 99999};
    Damage({"", WithGame(game)});
    Launch();
    EXPECT_EQ(Hub().GameData.ClearStageList, cleared);
    EXPECT_EQ(Hub().GameData.ClearDefenseList, std::vector{1001});
    EXPECT_TRUE(HasTrouble(GameManager::SaveTrouble::RepairedGame));
    EXPECT_EQ(Hub().GameData.GetItemAmount(IT_Gold), Present.Gold);
}

TEST_F(SaveDamage, AFolderAtAnyNameTheGameWritesIsSetAsideAndTheGameSavesOn) {
    // Each a folder, but where a folder belongs, a file.
    for (const char* name : {"lock", "preferences.json.new", "preferences.previous.json",
                             "preferences.previous.json.new", "kept", "events.log"}) {
        SCOPED_TRACE(name);
        const bool isFolder = std::string_view(name) != "kept";
        // A game that needs a repair is copied to the folder of kept copies first.
        Json game = Game;
        game["PVPTrophy"] = -5;
        Damage({"", WithGame(game)});
        // Comes after Damage, because that call writes preferences.previous.json and would
        // otherwise meet the folder.
        std::filesystem::remove_all(Profile + "/" + name);
        const std::string inside = isFolder ? "/inside" : "";
        Home.Write(std::string("first/") + name + inside, "mine");
        engine::LogCapture log;
        Launch();
        Check({"", WithGame(game), Expect::Present, "/PVPTrophy"});
        ASSERT_FALSE(Hub().SaveTroubles.empty());
        EXPECT_TRUE(std::filesystem::is_regular_file(Hub().SaveTroubles.front().CopyPath));
        Hub().AddItem(IT_Gold, 7);
        StepToDisk();
        Kill();
        EXPECT_THAT(log.Errors, testing::IsEmpty());
        // What stood in the way is moved, not deleted: its content is found under the name with
        // .damaged-1 added.
        EXPECT_TRUE(Read(Profile + "/" + name + ".damaged-1" + inside) == "mine");
        std::filesystem::remove_all(Profile + "/" + name + ".damaged-1");
        Launch();
        EXPECT_EQ(Hub().GameData.GetItemAmount(IT_Gold), Present.Gold + 7);
        Kill();
        ExpectNoDraft(Profile);
    }
}

using FullDisk = ClockTest;

TEST_F(FullDisk, TheGameStartsTellsThatItCannotSaveLeavesNoDraftAndSavesOnceThereIsRoom) {
    using Trouble = GameManager::SaveTrouble;
    const SmallDisk disk(1024);
    if (!disk.IsMounted) GTEST_SKIP() << "no file system can be mounted here";
    Kill();
    Profile = disk.Path + "/first";
    Launch();
    Hub().AddItem(IT_Gold, 1000);
    StepToDisk();
    const std::string saved = (std::ostringstream() << std::ifstream(Profile + "/preferences.json").rdbuf()).str();
    const int gold = Game().GetItemAmount(IT_Gold);
    Kill();

    // It starts on the full disk, later, so that its first save holds a change, and says why nothing can be saved.
    disk.Fill();
    SetNow(Day(0, 15));
    {
        engine::LogCapture log;
        Launch();
        ASSERT_FALSE(Hub().SaveTroubles.empty());
        EXPECT_EQ(Hub().SaveTroubles.back().What, Trouble::CannotSave);
        EXPECT_EQ(Hub().SaveTroubles.back().Cause, ENOSPC);
        EXPECT_EQ(Game().GetItemAmount(IT_Gold), gold);
        // Emptied so that the check after the loop sees only what the three failed saves add,
        // which must be nothing.
        Hub().SaveTroubles.clear();
        // Play goes on; each save fails, and the player is told once.
        for (int kill = 0; kill < 3; ++kill) {
            Hub().AddItem(IT_Gold, 1);
            StepToDisk();
        }
        EXPECT_TRUE(Hub().SaveTroubles.empty());
        EXPECT_TRUE(log.Errors.empty());
        EXPECT_THAT(log.Others, testing::Contains(testing::HasSubstr("No space left on device")));
    }
    EXPECT_TRUE((std::ostringstream() << std::ifstream(Profile + "/preferences.json").rdbuf()).str() == saved);
    ExpectNoDraft(Profile);

    disk.Free();
    Hub().AddItem(IT_Gold, 1);
    StepToDisk();
    EXPECT_EQ(engine::Preferences::Get().SaveFailure(), 0);
    Kill();
    Launch();
    EXPECT_TRUE(Hub().SaveTroubles.empty());
    // The three pieces earned on the full disk could not be written at the time, but stayed in
    // memory: 3 + 1 = 4.
    EXPECT_EQ(Game().GetItemAmount(IT_Gold), gold + 4);
}

using SaveFailure = GameTest;

TEST_F(SaveFailure, IsToldInBothLanguages) {
    for (const auto& [language, full] : {std::pair(eLanguageType::English, "the disk is full"),
                                         std::pair(eLanguageType::Korean, "저장 공간이 가득 찼습니다")}) {
        Localize::SetLanguage(language);
        EXPECT_EQ(GameManager::SaveFailureCause(ENOSPC), full);
        EXPECT_THAT(GameManager::SaveFailureCause(EIO), testing::HasSubstr(std::strerror(EIO)));
    }
    // The language is shared by the whole program, so it is set back for the tests that follow.
    Localize::SetLanguage(eLanguageType::English);
}

using ProfileLinks = GameTest;

TEST_F(ProfileLinks, ALinkWhereTheGameWritesIsReplacedAndWhatItPointsAtLeftAlone) {
    const auto read = [](const std::string& path) {
        return (std::ostringstream() << std::ifstream(path).rdbuf()).str();
    };
    Kill();
    const std::string outside = Home.Path + "/outside";
    const std::pair<const char*, const char*> links[] = {{"preferences.json.new", "/draft"}, {"events.log", "/log"}};
    for (const auto& [name, target] : links) {
        Home.Write("outside" + std::string(target), "mine");
        std::filesystem::remove(Profile + "/" + name);
        std::filesystem::create_symlink(outside + target, Profile + "/" + name);
    }
    Launch();
    Hub().AddItem(IT_Gold, 1234);
    const int gold = Hub().GetItemAmount(IT_Gold);
    Hub().SaveGameDataImmeadiate();
    Kill();
    for (const auto& [name, target] : links) {
        SCOPED_TRACE(name);
        EXPECT_TRUE(read(outside + target) == "mine");
    }
    for (const char* name : {"/preferences.json", "/events.log"}) {
        // symlink_status does not follow links, so a link left in place would fail here even if
        // its target is a regular file.
        EXPECT_TRUE(std::filesystem::is_regular_file(std::filesystem::symlink_status(Profile + name))) << name;
    }
    EXPECT_THAT(read(Profile + "/events.log"), testing::HasSubstr("notification"));
    Launch();
    EXPECT_EQ(Hub().GetItemAmount(IT_Gold), gold);
}

}  // namespace
