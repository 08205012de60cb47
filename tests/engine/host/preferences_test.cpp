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

TEST_F(PreferencesTest, AKillAtAnyStepOfAWriteLeavesTheOldFileOrTheNew) {
    const std::string before(50'000, 'a'), after(70'000, 'b');
    std::set<std::string> outcomes;
    Store(before);
    for (int steps = 0; StoreAndKill(after, steps); ++steps) {
        outcomes.insert(Stored());
        Store(before);
    }
    EXPECT_TRUE((outcomes == std::set{before, after}));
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
