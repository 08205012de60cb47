#include "support/game_test.h"

#include "game/game_manager.h"
#include "game/save/game_data.h"

GameManager& GameTest::Hub() {
    return GameManager::instance();
}

cGameData& GameTest::Game() {
    return Hub().GameData;
}
