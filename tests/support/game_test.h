#pragma once

#include "app/application.h"
#include "engine/host/preferences.h"
#include "foundation/date_time.h"
#include "platform/stand_in/sheet.h"
#include "platform/stand_in/stand_ins.h"
#include "services/sdk_manager.h"
#include "support/world_test.h"

class GameManager;
class cGameData;

/// A test with a new game in a profile of its own: the real hub, tables and stand-ins, but no scene. The clock starts
/// on Monday, 5 January 2026, at noon.
class GameTest : public testing::Test {
protected:
    GameTest() { Launch(); }

    static GameManager& Hub();
    static cGameData& Game();
    static SDKManager& Sdk() { return SDKManager::instance(); }
    static platform::StandIns& Outside() { return platform::StandIns::Get(); }
    engine::World& World() { return App->World; }

    /// That hour of the day `day` days after the first.
    static DateTime Day(int day, int hour, int minute = 0) {
        using namespace std::chrono;
        return local_days(year(2026) / 1 / 5) + days(day) + hours(hour) + minutes(minute);
    }

    /// Steps a frame and waits for its save to be on the disk: otherwise a save may yet be outdone by the next one
    /// before the writer comes to it, and never become a generation of its own.
    void StepToDisk() {
        World().Step();
        engine::Preferences::Get().Save();
    }

    /// Moves the clock while the game runs, and lets the hub's timer notice.
    void PassTimeTo(DateTime time) {
        World().SetWallClock(ToInstant(time));
        World().StepFor(0.25f);
    }

    /// Ends the game with no chance to save.
    void Kill() {
        Now = LocalNow();
        App.reset();
    }
    void Quit() {
        World().Quit();
        Kill();
    }

    /// Opens the profile, at the time `Now`, without starting the game.
    void Open() {
        App.emplace(AppOptions{.Profile = Profile, .World = {.Seed = ++Launches, .WallClock = ToInstant(Now)}});
    }
    /// Starts the game in the opened profile, and lets the services come up.
    void Start() {
        App->StartWithoutTitle();
        World().StepFor(0.2f);
    }
    void Launch() {
        Open();
        Start();
    }
    void RestartAt(DateTime time) {
        Quit();
        Now = time;
        Launch();
    }

    /// Presses a button of the sheet that a stand-in shows, once it is there, and lets the answers arrive.
    void AnswerSheet(void (platform::StandInSheet::*button)(), float afterSeconds = 0) {
        World().StepFor(0.2f + afterSeconds);
        const auto sheet = engine::FindComponent<platform::StandInSheet>();
        ASSERT_TRUE(sheet) << "no sheet is shown";
        (*sheet.*button)();
        World().StepFor(0.2f);
    }
    void ConfirmSheet() { AnswerSheet(&platform::StandInSheet::OnClickConfirm); }
    void CloseSheet() { AnswerSheet(&platform::StandInSheet::OnClickClose); }
    void WatchAdvertisement() { AnswerSheet(&platform::StandInSheet::OnClickClose, 6); }

    /// How many lines of the services' event log hold that text.
    static int Events(std::string_view text) {
        return std::ranges::count_if(Outside().RecentEvents,
                                     [&](const std::string& line) { return line.find(text) != std::string::npos; });
    }

    TempFolder Home;
    std::string Profile = Home.Path + "/first";
    DateTime Now = Day(0, 12);
    uint64_t Launches = 0;
    std::optional<Application> App;
};
