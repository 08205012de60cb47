/*
 * Checks that stored texts outlive a kill, a full disk, damaged files and folders standing in the
 * writer's way. The current values are in preferences.json and the generation before in
 * preferences.previous.json, and the tests look at both. A Preferences is often opened in a scope
 * of its own, since ending it gets its changes to disk and frees the profile for the next one to
 * open. Two fixture helpers store from a forked child and kill it at a chosen step; the kill test
 * calls them with a rising step count until the child finishes unhurt.
 */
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
    // Nothing asks for a save here: the value is on disk once preferences has gone out of scope,
    // which also lets the next one open the profile.
    void Store(const std::string& value) const {
        Preferences preferences;
        preferences.Open(Profile.Path);
        preferences.SetString("key", value);
    }

    // Goes through Open, so it shows what a next start would read, with anything taken from the
    // earlier generation; File and StoredBefore look at the bare files.
    std::string Stored() const {
        Preferences preferences;
        preferences.Open(Profile.Path);
        return preferences.GetString("key");
    }

    /// The value as the earlier generation holds it.
    std::string StoredBefore() const {
        std::ifstream file(Profile.Path + "/preferences.previous.json");
        // A missing file counts as empty, but one that is not whole JSON makes parse throw, so a
        // torn generation fails the test that asks.
        return file ? nlohmann::json::parse(file).value("key", "") : "";
    }

    // Two keys let a test see which of them is read from a damaged file and which is taken from
    // the generation before.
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
            // Waits here until the parent has hold of the child, so that no step of the store goes
            // uncounted.
            raise(SIGSTOP);
            Store(value);
            // Leaves without the exit handlers and static destructors inherited from the test
            // program, which are the parent's to run.
            _exit(0);
        }
        int status = 0;
        // The first wait meets the SIGSTOP. Each round then lets the child run to its next entry
        // or return, so steps = 0 kills it before it stores anything and steps = 3 at the third
        // stop.
        for (waitpid(child, &status, WUNTRACED); WIFSTOPPED(status) && steps-- > 0; waitpid(child, &status, 0)) {
            if (ptrace(PTRACE_SYSCALL, child, nullptr, nullptr) != 0) kill(child, SIGCONT);
        }
        if (!WIFSTOPPED(status)) return false;
        kill(child, SIGKILL);
        waitpid(child, &status, 0);
        return true;
    }

    /// The same, with the write handed to the writer's thread when the frame ends: a kill at each step of either
    /// thread.
    bool StoreOffTheThreadAndKill(const std::string& value, int steps) const {
        const pid_t child = fork();
        if (child == 0) {
            ptrace(PTRACE_TRACEME, 0, nullptr, nullptr);
            raise(SIGSTOP);
            {
                Preferences preferences;
                preferences.Open(Profile.Path);
                preferences.SetString("key", value);
                preferences.Step(Phase::Present);
            }  // Waits for the writer.
            _exit(0);
        }
        int status = 0;
        waitpid(child, &status, 0);
        // Follows the writer's thread from its start, marks stops at the kernel with 0x80 to tell
        // them from other traps, and ends the child should the tracer end.
        ptrace(PTRACE_SETOPTIONS, child, nullptr, PTRACE_O_TRACECLONE | PTRACE_O_TRACESYSGOOD | PTRACE_O_EXITKILL);
        ptrace(PTRACE_SYSCALL, child, nullptr, nullptr);
        bool isKilled = false;
        for (int stops = 0; stops < 100'000;) {
            // Takes whichever thread stops next; __WALL includes threads made by clone. A failure
            // means that none are left.
            const pid_t thread = waitpid(-1, &status, __WALL);
            if (thread < 0) break;
            if (!WIFSTOPPED(status)) continue;  // A thread ended.
            const int signal = WSTOPSIG(status);
            // Stops caused by the tracing itself, among them the SIGSTOP that a new thread begins
            // with, are not passed on, or the thread would really halt. Other signals reach it as
            // they would untraced.
            const bool isTraceStop = signal == (SIGTRAP | 0x80) || signal == SIGTRAP || signal == SIGSTOP;
            // Entries and returns of both threads count as one series, and the kill comes at stop
            // steps + 1: with 0, at the first. The loop then runs on to collect the ends of the
            // threads.
            if (signal == (SIGTRAP | 0x80) && ++stops > steps && !isKilled) {
                kill(child, SIGKILL);
                isKilled = true;
            }
            ptrace(PTRACE_SYSCALL, thread, nullptr, isTraceStop ? 0 : signal);
        }
        while (waitpid(-1, &status, __WALL) > 0) {
        }
        return isKilled;
    }

    TempFolder Profile;
};

TEST_F(PreferencesTest, AKillAtAnyStepOfAWriteLeavesTheOldFileOrTheNewAndAWholeGenerationBefore) {
    // Different letters and lengths, so that a file cut short or mixed from two writes could pass
    // for none of them.
    const std::string earliest(30'000, 'e'), before(50'000, 'a'), after(70'000, 'b');
    // Two stores onto an empty profile give a known start: before in the file, earliest in the
    // generation before it.
    const auto reset = [&] {
        std::filesystem::remove(Profile.Path + "/preferences.json");
        std::filesystem::remove(Profile.Path + "/preferences.previous.json");
        Store(earliest);
        Store(before);
    };
    // Written on the thread that asks, or on the writer's when the frame ends.
    for (const bool isOffTheThread : {false, true}) {
        SCOPED_TRACE(isOffTheThread);
        std::set<std::pair<std::string, std::string>> outcomes;
        reset();
        // Kills one step later each time, until the helper reports that the child was done first.
        for (int steps = 0; steps < 5'000; ++steps) {
            if (!(isOffTheThread ? StoreOffTheThreadAndKill(after, steps) : StoreAndKill(after, steps))) break;
            outcomes.emplace(StoredBefore(), Stored());
            reset();
        }
        // The earlier generation is replaced first, by a link to the file that is about to be replaced.
        const std::set<std::pair<std::string, std::string>> expected{
            {earliest, before}, {before, before}, {before, after}};
        // Each of the three pairs has to turn up and no other may: nothing replaced yet, the
        // earlier generation replaced, or both. EXPECT_TRUE keeps the long texts out of the
        // failure message.
        EXPECT_TRUE(outcomes == expected);
    }
}

TEST_F(PreferencesTest, AWriteToAFullDiskIsReportedLeavesTheOldFileAndNoDraftAndIsMadeUpLater) {
    const SmallDisk disk(256);
    if (!disk.IsMounted) GTEST_SKIP() << "no file system can be mounted here";
    const std::string profile = disk.Path + "/profile";
    const auto file = [&](const char* name) {
        return (std::stringstream() << std::ifstream(profile + name).rdbuf()).str();
    };
    {
        Preferences preferences;
        preferences.Open(profile);
        preferences.SetString("key", "old");
    }
    {
        Preferences preferences;
        preferences.Open(profile);
        preferences.SetString("key", "older");
    }
    Preferences preferences;
    preferences.Open(profile);
    // Filled once the profile is open, so that it is the write that runs out of room.
    disk.Fill();
    preferences.SetString("key", std::string(64 * 1024, 'n'));

    LogCapture log;
    EXPECT_FALSE(preferences.Save());
    EXPECT_EQ(preferences.SaveFailure(), ENOSPC);
    // A full disk is logged, but not as an error.
    EXPECT_TRUE(log.Errors.empty());
    EXPECT_THAT(log.Others, testing::Contains(testing::HasSubstr("No space left on device")));
    EXPECT_THAT(file("/preferences.json"), testing::HasSubstr("older"));
    EXPECT_THAT(file("/preferences.previous.json"), testing::HasSubstr("old"));
    for (const auto& entry : std::filesystem::directory_iterator(profile)) {
        EXPECT_FALSE(entry.path().string().ends_with(".new")) << entry.path();
    }

    disk.Free();
    // The write that failed is made up at the end of a later frame, off the game's thread, or when asked for.
    preferences.Step(Phase::Present);
    // Succeeds with no new change made: the values of the failed save were still waiting.
    EXPECT_TRUE(preferences.Save());
    EXPECT_EQ(preferences.SaveFailure(), 0);
    EXPECT_THAT(file("/preferences.json"), testing::HasSubstr("nnnn"));
    // The failed try did not use up a generation: older steps back one place, as after a single
    // save.
    EXPECT_THAT(file("/preferences.previous.json"), testing::HasSubstr("older"));
}

TEST_F(PreferencesTest, AFolderAtANameThatTheWriterUsesIsSetAsideAndTheSaveGoesOn) {
    Store("old");
    for (const char* name : {"lock", "preferences.json.new", "preferences.previous.json",
                             "preferences.previous.json.new"}) {
        SCOPED_TRACE(name);
        std::filesystem::remove(Profile.Path + "/" + name);
        Profile.Write(std::string(name) + "/inside.txt", "mine");
        LogCapture log;
        {
            Preferences preferences;
            preferences.Open(Profile.Path);
            preferences.SetString("key", name);
            EXPECT_TRUE(preferences.Save());
        }
        EXPECT_TRUE(log.Errors.empty());
        EXPECT_EQ(Stored(), name);
        const std::string aside = Profile.Path + "/" + name + ".damaged-1";
        EXPECT_TRUE(std::filesystem::exists(aside + "/inside.txt"));
        std::filesystem::remove_all(aside);
    }
    EXPECT_TRUE(std::filesystem::is_regular_file(Profile.Path + "/preferences.previous.json"));
}

TEST_F(PreferencesTest, ChangesOfOneFrameAreWrittenOnceOffTheThreadAndASaveWaitsForThem) {
    Store("old");
    {
        Preferences preferences;
        preferences.Open(Profile.Path);
        for (int change = 0; change < 100; ++change) preferences.SetString("key", std::to_string(change));
        preferences.Step(Phase::Present);
        // Saving now waits for the writer rather than writing the same values again.
        EXPECT_TRUE(preferences.Save());
    }
    // Had any change been written on its own, the generation before would hold the one before the last.
    EXPECT_EQ(StoredBefore(), "old");
    EXPECT_EQ(Stored(), "99");
    {
        Preferences preferences;
        preferences.Open(Profile.Path);
        preferences.SetString("key", "last");
        preferences.Step(Phase::Present);
    }  // Ending waits for the writer.
    EXPECT_EQ(Stored(), "last");
    EXPECT_EQ(StoredBefore(), "99");
}

TEST_F(PreferencesTest, AValueMadeLaterIsMadeOffTheThreadOnceAndAnEmptyOneKeepsTheOld) {
    Store("old");
    const std::thread::id game = std::this_thread::get_id();
    std::atomic<int> made = 0;
    std::atomic<bool> madeHere = false;
    const auto making = [&](std::string text) {
        // text is copied, as the parameter is gone by the time the writer calls this; the counters
        // outlive the call.
        return [&, text] {
            ++made;
            madeHere = madeHere || std::this_thread::get_id() == game;
            return text;
        };
    };
    {
        Preferences preferences;
        preferences.Open(Profile.Path);
        preferences.SetStringLater("key", making("first"));
        preferences.SetStringLater("key", making("second"));  // The first is never needed.
        preferences.Step(Phase::Present);
        // The writer makes it without being asked.
        for (int wait = 0; wait < 500 && made == 0; ++wait) std::this_thread::sleep_for(std::chrono::milliseconds(10));
        EXPECT_TRUE(preferences.Save());
        EXPECT_FALSE(madeHere);
        EXPECT_EQ(preferences.GetString("key"), "second");
        // Still one: neither Save nor GetString makes the text again.
        EXPECT_EQ(made, 1);
    }
    EXPECT_EQ(Stored(), "second");
    EXPECT_EQ(StoredBefore(), "old");

    // Asked for before the writer comes, it is made on the spot; a text set meanwhile outdoes it, and a failure, which
    // makes an empty text, leaves the value as it was.
    const std::vector<std::pair<std::function<void(Preferences&)>, std::string>> cases = {
        {[&](Preferences& p) { p.SetStringLater("key", making("asked")); }, "asked"},
        {[&](Preferences& p) {
             p.SetStringLater("key", making("outdone"));
             p.SetString("key", "set");
         },
         "set"},
        {[&](Preferences& p) { p.SetStringLater("key", making("")); }, "set"},
    };
    // The cases share one profile and run in order: the empty text of the last leaves "set", which
    // the one before it stored.
    for (const auto& [change, value] : cases) {
        SCOPED_TRACE(value);
        {
            Preferences preferences;
            preferences.Open(Profile.Path);
            change(preferences);
            EXPECT_EQ(preferences.GetString("key"), value);
            EXPECT_TRUE(preferences.Has("key"));
        }
        EXPECT_EQ(Stored(), value);
    }
}

TEST_F(PreferencesTest, AFileThatHasLostAKeyThatItAlwaysHoldsTakesItFromTheGenerationBefore) {
    StoreBoth("1", "old");
    StoreBoth("2", "new");
    const std::string good = File();
    // All of these are valid JSON objects; only the missing key shows the loss, in the last one
    // through a single wrong letter.
    for (const std::string damage : {"{}\n", "{\"other\": \"3\"}\n", "{\"kez\": \"new\", \"other\": \"3\"}\n"}) {
        SCOPED_TRACE(damage);
        Profile.Write("preferences.json", damage);
        {
            Preferences preferences;
            preferences.SetLastingKeys({"key"});
            preferences.Open(Profile.Path);
            EXPECT_EQ(preferences.GetString("key"), "old");
            EXPECT_TRUE(preferences.IsEarlier("key"));
            // other is not a lasting key, so it is not fetched from before, even where the file
            // lacks it, as with {}.
            EXPECT_FALSE(preferences.IsEarlier("other"));
            EXPECT_THAT(preferences.DamagedFile(), testing::MatchesRegex(".*/preferences.json.damaged-[0-9]+"));
            // A change brings a save by the end of the scope, which rewrites the file with the
            // recovered key.
            preferences.SetString("third", "3");
        }
        // The file that lacked it never becomes the generation before.
        EXPECT_EQ(StoredBefore(), "old");
        EXPECT_EQ(Stored(), "old");
        Profile.Write("preferences.json", good);
    }
    // A key that is not lasting may go.
    Profile.Write("preferences.json", "{}\n");
    Preferences preferences;
    preferences.Open(Profile.Path);
    EXPECT_FALSE(preferences.Has("key"));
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
        // Even with nothing to keep, a file is written: an empty object and a line break.
        preferences.DeleteAll();
        EXPECT_TRUE(preferences.Save());
        EXPECT_EQ(file(), "{}\n");
        for (const auto& [key, value] : values) preferences.SetString(key, value);
        EXPECT_TRUE(preferences.Save());
    }
    // Both maps sort their keys, so the texts can be compared whole. The byte \xFF is not UTF-8
    // and is written as the replacement character.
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
    // lock is a file in the open profile, so no folder can be made beneath it.
    EXPECT_THROW(third.Open(Profile.Path + "/lock/below"), ProfileError);
}

TEST_F(PreferencesTest, WhatCannotBeReadOfTheFileIsTakenFromTheGenerationBefore) {
    StoreBoth("1", "old");
    StoreBoth("2", "new");
    const std::string good = File();
    ASSERT_EQ(StoredBefore(), "old");
    // In "key": "new" the value starts 8 characters in, so + 9 puts a bare control character
    // inside it, which JSON forbids, and a cut at + 10 leaves "ne without its end.
    const size_t keyLine = good.find("\"key\"");
    std::string flipped = good;
    // Turns the opening brace into a semicolon.
    flipped[0] ^= 0x40;
    std::string brokenKey = good;
    brokenKey[keyLine + 9] = '\x01';
    // Megabytes of escaped quotes after the members, in a string that never ends or that ends in a bad escape. Each of
    // those quotes might begin a key, and must not cost a reading of all the rest.
    std::string escapedQuotes;
    for (int pair = 0; pair < (1 << 20); ++pair) escapedQuotes += "\\\"";
    // The expected values tell where each key came from: 2 and new are the damaged file's own, 1
    // and old the generation before's.
    struct Case {
        std::string Damage;
        const char* Other;
        const char* Key;
    };
    // Members whose own text is whole are kept, even with a brace around them gone. What is cut
    // off, holds a bare control character or is a number and not a text comes from before, and so
    // does everything when the file is no object at all.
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
        // Puts the good file back, so that each round starts with the same pair of generations.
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
        // Set before Open, so that the check applies to what is read. It refuses the value "bad"
        // under any key.
        preferences.SetEntryCheck([](std::string_view, std::string_view value) { return value != "bad"; });
        preferences.Open(Profile.Path);
    };
    {
        Preferences preferences;
        open(preferences);
        EXPECT_EQ(preferences.GetString("key"), "old");
        EXPECT_EQ(preferences.GetString("other"), "2");
        // The refused text can still be asked for, while GetString gives the earlier one.
        EXPECT_EQ(preferences.Unusable("key"), "bad");
        EXPECT_TRUE(preferences.IsEarlier("key"));
        EXPECT_FALSE(preferences.IsEarlier("other"));
        // The file itself is whole, so it is not set aside.
        EXPECT_TRUE(preferences.DamagedFile().empty());
        preferences.SetString("other", "3");
    }
    // An ordinary save would move the file holding "bad" into this place and push out "old".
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
    // {"key": "cut is 12 characters long and [1] is 3: the second damaged file got a number of its
    // own and left the first alone.
    EXPECT_EQ(std::filesystem::file_size(Profile.Path + "/preferences.json.damaged-1"), 12u);
    EXPECT_EQ(std::filesystem::file_size(Profile.Path + "/preferences.json.damaged-2"), 3u);
}

}  // namespace
}  // namespace engine
