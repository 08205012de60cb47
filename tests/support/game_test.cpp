/*
 * Leads the tests to the hub, the save data and the services of the running game, and ends that
 * game.
 */
#include "support/game_test.h"

#include "foundation/date_time.h"
#include "game/game_manager.h"
#include "game/save/game_data.h"
#include "services/sdk_manager.h"

GameManager& GameTest::Hub() {
    return GameManager::instance();
}

BuildSwitches& GameTest::Switches() {
    return Hub();
}

engine::Object& GameTest::HubObject() {
    return Hub().Owner();
}

cGameData& GameTest::Game() {
    return Hub().GameData;
}

SDKManager& GameTest::Sdk() {
    return SDKManager::instance();
}

engine::Instant GameTest::FirstNoon() {
    return ToInstant(std::chrono::local_days(std::chrono::year(2026) / 1 / 5) + std::chrono::hours(12));
}

void GameTest::Kill() {
    // Read while the game's world still exists, so that the next Open goes on from that time.
    Clock = ToInstant(LocalNow());
    App.reset();
}
