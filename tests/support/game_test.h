#pragma once

#include "app/application.h"
#include "engine/host/preferences.h"
#include "engine/scene/time.h"
#include "platform/stand_in/sheet.h"
#include "platform/stand_in/stand_ins.h"
#include "support/world_test.h"

struct BuildSwitches;
class GameManager;
class SDKManager;
class cGameData;

/// A test with a new game in a profile of its own: the real hub, tables and stand-ins, but no scene. The clock starts
/// on Monday, 5 January 2026, at noon; a test that sets or moves it is a ClockTest (support/clock_test.h).
class GameTest : public testing::Test {
protected:
    GameTest() { Launch(); }

    static GameManager& Hub();
    /// The hub's switches of the build, for a test that needs nothing else of the hub.
    static BuildSwitches& Switches();
    /// The object that the hub lives on, with what its template holds (the covers among them).
    static engine::Object& HubObject();
    /// Monday, 5 January 2026, at noon on the device's clock.
    static engine::Instant FirstNoon();
    static cGameData& Game();
    static SDKManager& Sdk();
    static platform::StandIns& Outside() { return platform::StandIns::Get(); }
    engine::World& World() { return App->World; }

    /// Steps a frame and waits for its save to be on the disk: otherwise a save may yet be outdone by the next one
    /// before the writer comes to it, and never become a generation of its own.
    void StepToDisk() {
        World().Step();
        engine::Preferences::Get().Save();
    }

    /// Ends the game with no chance to save.
    void Kill();
    void Quit() {
        World().Quit();
        Kill();
    }

    /// Opens the profile, at the time `Clock`, without starting the game.
    void Open() { App.emplace(AppOptions{.Profile = Profile, .World = {.Seed = ++Launches, .WallClock = Clock}}); }
    /// Starts the game in the opened profile, and lets the services come up.
    void Start() {
        App->StartWithoutTitle();
        World().StepFor(0.2f);
    }
    void Launch() {
        Open();
        Start();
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
    /// Where the clock stands when the game opens next; where it stood when the game last ended.
    engine::Instant Clock = FirstNoon();
    uint64_t Launches = 0;
    std::optional<Application> App;
};
