#include "engine/host/preferences.h"

#include <gmock/gmock.h>
#include <sys/ptrace.h>
#include <sys/wait.h>

#include <csignal>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>

#include "engine/core/log.h"
#include "support/world_test.h"

namespace engine {
namespace {

class PreferencesTest : public testing::Test {
protected:
    void Store(const std::string& value) const {
        Preferences preferences;
        preferences.Open(Profile.Path);
        preferences.SetString("key", value);
    }

    std::string Stored() const {
        Preferences preferences;
        preferences.Open(Profile.Path);
        return preferences.GetString("key");
    }

    /// The value as the earlier generation holds it.
    std::string StoredBefore() const {
        std::ifstream file(Profile.Path + "/preferences.previous.json");
        return file ? nlohmann::json::parse(file).value("key", "") : "";
    }

    void StoreBoth(const std::string& other, const std::string& value) const {
        Preferences preferences;
        preferences.Open(Profile.Path);
        preferences.SetString("other", other);
        preferences.SetString("key", value);
    }

    std::string File() const {
        return (std::stringstream() << std::ifstream(Profile.Path + "/preferences.json").rdbuf()).str();
    }

    /// Stores in another process, which is killed at its nth entry into or return from the kernel. False when it was
    /// done before that.
    bool StoreAndKill(const std::string& value, int steps) const {
        const pid_t child = fork();
        if (child == 0) {
            ptrace(PTRACE_TRACEME, 0, nullptr, nullptr);
            raise(SIGSTOP);
            Store(value);
            _exit(0);
        }
        int status = 0;
        for (waitpid(child, &status, WUNTRACED); WIFSTOPPED(status) && steps-- > 0; waitpid(child, &status, 0)) {
            if (ptrace(PTRACE_SYSCALL, child, nullptr, nullptr) != 0) kill(child, SIGCONT);
        }
        if (!WIFSTOPPED(status)) return false;
        kill(child, SIGKILL);
        waitpid(child, &status, 0);
        return true;
    }

    TempFolder Profile;
};

TEST_F(PreferencesTest, AKillAtAnyStepOfAWriteLeavesTheOldFileOrTheNewAndAWholeGenerationBefore) {
    const std::string earliest(30'000, 'e'), before(50'000, 'a'), after(70'000, 'b');
    const auto reset = [&] {
        std::filesystem::remove(Profile.Path + "/preferences.json");
        std::filesystem::remove(Profile.Path + "/preferences.previous.json");
        Store(earliest);
        Store(before);
    };
    std::set<std::pair<std::string, std::string>> outcomes;
    reset();
    for (int steps = 0; StoreAndKill(after, steps); ++steps) {
        outcomes.emplace(StoredBefore(), Stored());
        reset();
    }
    // The earlier generation is replaced first, by a link to the file that is about to be replaced.
    const std::set<std::pair<std::string, std::string>> expected{
        {earliest, before}, {before, before}, {before, after}};
    EXPECT_TRUE(outcomes == expected);
}

TEST_F(PreferencesTest, AFailedWriteIsReportedKeepsTheOldFileAndIsMadeUpLater) {
    Store("old");
    Preferences preferences;
    preferences.Open(Profile.Path);
    const std::string obstacle = Profile.Path + "/preferences.json.new";
    std::filesystem::create_directory(obstacle);
    preferences.SetString("key", "new");
    const auto file = [&] {
        return (std::stringstream() << std::ifstream(Profile.Path + "/preferences.json").rdbuf()).str();
    };

    LogCapture log;
    EXPECT_FALSE(preferences.Save());
    EXPECT_EQ(log.Errors.size(), 1u);
    EXPECT_THAT(file(), testing::HasSubstr("old"));

    std::filesystem::remove(obstacle);
    EXPECT_TRUE(preferences.Save());
    EXPECT_THAT(file(), testing::HasSubstr("new"));
}

TEST_F(PreferencesTest, TheFileIsTheJsonLibrarysOwnTextAndReadsBack) {
    // Profiles written before keep being read, and a text that needs escapes, or is not UTF-8, still saves.
    const std::map<std::string, std::string, std::less<>> values = {
        {"plain", "U2FsdGVkX1+abc/def=="}, {"empty", ""}, {"quote", "say \"hi\""}, {"slash", "a\\b"},
        {"lines", "one\ntwo\t"}, {"hangul", "\xEC\xA2\x80\xEB\xB9\x84"}, {"broken", "a\xFF" "b"}, {"key \"quoted\"", "x"},
        {"delete", "\x7F"}};
    const auto file = [&] {
        return (std::stringstream() << std::ifstream(Profile.Path + "/preferences.json").rdbuf()).str();
    };
    {
        Preferences preferences;
        preferences.Open(Profile.Path);
        preferences.DeleteAll();
        EXPECT_TRUE(preferences.Save());
        EXPECT_EQ(file(), "{}\n");
        for (const auto& [key, value] : values) preferences.SetString(key, value);
        EXPECT_TRUE(preferences.Save());
    }
    EXPECT_EQ(file(), nlohmann::json(values).dump(1, ' ', false, nlohmann::json::error_handler_t::replace) + "\n");

    Preferences reread;
    reread.Open(Profile.Path);
    EXPECT_EQ(reread.GetString("quote"), "say \"hi\"");
    EXPECT_EQ(reread.GetString("hangul"), "\xEC\xA2\x80\xEB\xB9\x84");
    EXPECT_EQ(reread.GetString("key \"quoted\""), "x");
}

TEST_F(PreferencesTest, AProfileInUseOrOutOfReachIsRefused) {
    Preferences first, second, third;
    first.Open(Profile.Path);
    EXPECT_THROW(second.Open(Profile.Path), ProfileError);
    EXPECT_THROW(third.Open(Profile.Path + "/lock/below"), ProfileError);
}

TEST_F(PreferencesTest, WhatCannotBeReadOfTheFileIsTakenFromTheGenerationBefore) {
    StoreBoth("1", "old");
    StoreBoth("2", "new");
    const std::string good = File();
    ASSERT_EQ(StoredBefore(), "old");
    const size_t keyLine = good.find("\"key\"");
    std::string flipped = good;
    flipped[0] ^= 0x40;
    std::string brokenKey = good;
    brokenKey[keyLine + 9] = '\x01';
    // Megabytes of escaped quotes after the members, in a string that never ends or that ends in a bad escape. Each of
    // those quotes might begin a key, and must not cost a reading of all the rest.
    std::string escapedQuotes;
    for (int pair = 0; pair < (1 << 20); ++pair) escapedQuotes += "\\\"";
    struct Case {
        std::string Damage;
        const char* Other;
        const char* Key;
    };
    const Case cases[] = {
        {flipped, "2", "new"},
        {good.substr(0, good.size() - 2), "2", "new"},
        {good.substr(0, keyLine + 10), "1", "old"},
        {brokenKey, "2", "old"},
        {"\x89PNG garbage \xff\xfe", "1", "old"},
        {"", "1", "old"},
        {"[1]", "1", "old"},
        {"{\"other\": 2, \"key\": \"new\"}", "1", "new"},
        {good + "\"" + escapedQuotes, "2", "new"},
        {good + "\"" + escapedQuotes + "\\x\": \"x\"}", "2", "new"},
    };
    LogCapture log;
    for (const Case& damage : cases) {
        SCOPED_TRACE(damage.Damage.substr(0, 40));
        Profile.Write("preferences.json", damage.Damage);
        {
            Preferences preferences;
            preferences.Open(Profile.Path);
            EXPECT_EQ(preferences.GetString("other"), damage.Other);
            EXPECT_EQ(preferences.GetString("key"), damage.Key);
            EXPECT_EQ(preferences.IsEarlier("key"), std::string_view(damage.Key) == "old");
            EXPECT_THAT(preferences.DamagedFile(), testing::MatchesRegex(".*/preferences.json.damaged-[0-9]+"));
            preferences.SetString("third", "3");
        }
        // What could be read is written again, and the damaged file never becomes the generation before.
        EXPECT_EQ(Stored(), damage.Key);
        EXPECT_EQ(StoredBefore(), "old");
        Profile.Write("preferences.json", good);
    }
    EXPECT_TRUE(log.Errors.empty());
}

TEST_F(PreferencesTest, AFolderWhereTheFileBelongsIsMovedAsideWhole) {
    StoreBoth("1", "old");
    StoreBoth("2", "new");
    std::filesystem::remove(Profile.Path + "/preferences.json");
    Profile.Write("preferences.json/inside.txt", "mine");
    {
        Preferences preferences;
        preferences.Open(Profile.Path);
        EXPECT_EQ(preferences.GetString("other"), "1");
        EXPECT_TRUE(preferences.IsEarlier("other"));
        EXPECT_TRUE(std::filesystem::is_directory(preferences.DamagedFile()));
        EXPECT_TRUE(std::filesystem::exists(preferences.DamagedFile() + "/inside.txt"));
        preferences.SetString("key", "newer");
        EXPECT_TRUE(preferences.Save());
    }
    EXPECT_EQ(Stored(), "newer");

    // One where the generation before belongs keeps no save from being written.
    std::filesystem::remove(Profile.Path + "/preferences.previous.json");
    Profile.Write("preferences.previous.json/inside.txt", "mine");
    LogCapture log;
    Store("newest");
    EXPECT_EQ(Stored(), "newest");
    EXPECT_TRUE(log.Errors.empty());
}

TEST_F(PreferencesTest, AnUnusableValueIsTakenFromTheGenerationBeforeAndKeepsItThere) {
    StoreBoth("1", "old");
    StoreBoth("2", "bad");
    const auto open = [&](Preferences& preferences) {
        preferences.SetEntryCheck([](std::string_view, std::string_view value) { return value != "bad"; });
        preferences.Open(Profile.Path);
    };
    {
        Preferences preferences;
        open(preferences);
        EXPECT_EQ(preferences.GetString("key"), "old");
        EXPECT_EQ(preferences.GetString("other"), "2");
        EXPECT_EQ(preferences.Unusable("key"), "bad");
        EXPECT_TRUE(preferences.IsEarlier("key"));
        EXPECT_FALSE(preferences.IsEarlier("other"));
        EXPECT_TRUE(preferences.DamagedFile().empty());
        preferences.SetString("other", "3");
    }
    EXPECT_EQ(StoredBefore(), "old");
    EXPECT_EQ(Stored(), "old");

    // With nothing earlier to take, the value stays for its owner to deal with.
    Store("bad");
    std::filesystem::remove(Profile.Path + "/preferences.previous.json");
    Preferences preferences;
    open(preferences);
    EXPECT_EQ(preferences.GetString("key"), "bad");
    EXPECT_EQ(preferences.Unusable("key"), "");
    EXPECT_FALSE(preferences.IsEarlier("key"));
}

TEST_F(PreferencesTest, ADamagedFileIsSetAsideAndNeverOverwritten) {
    LogCapture log;
    for (const char* damage : {"{\"key\": \"cut", "[1]"}) {
        Profile.Write("preferences.json", damage);
        Store("fresh");
    }
    EXPECT_EQ(Stored(), "fresh");
    EXPECT_EQ(std::filesystem::file_size(Profile.Path + "/preferences.json.damaged-1"), 12u);
    EXPECT_EQ(std::filesystem::file_size(Profile.Path + "/preferences.json.damaged-2"), 3u);
}

}  // namespace
}  // namespace engine
