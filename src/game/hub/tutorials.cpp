/*
 * Keeps two separate sets of tutorial flags in the saved game, by index, and opens a tutorial
 * whose flag is not set. GameManager's versions forward to the same TutorialPart that Tutorials()
 * returns, so both routes share one state.
 */
#include "game/tutorials.h"
#include "game/game_manager.h"
#include "game/save/game_data.h"
#include "game/screen_links.h"

// The first question about an index stores false for it and saves; later ones only read. bSkipTuto
// makes the answer true whatever is stored.
bool GameTutorials::GetTutoState(int idx) {
    const auto [state, isNew] = Hub.GameData.TutorialState.try_emplace(idx, false);
    if (isNew) Hub.SaveGameData();
    return Hub.bSkipTuto || state->second;
}

void GameTutorials::SetTutoState(int idx) {
    Hub.GameData.TutorialState[idx] = true;
    Hub.SaveGameData();
}

bool GameTutorials::GetInGameTutoState(int idx) {
    Hub.SaveGameData();
    return Hub.GameData.InGameTutorialState[idx];
}

void GameTutorials::SetInGameTutoState(int idx) {
    Hub.GameData.InGameTutorialState[idx] = true;
    Hub.SaveGameData();
}

// False means nothing was opened and the callback was dropped, so the caller must carry on by
// itself.
bool GameTutorials::PlayTuto(int idx, std::function<void()> callback) {
    if (Hub.bSkipTuto || isTutorial || GetTutoState(idx)) return false;
    isTutorial = true;
    Screens().Tutorial(idx, std::move(callback));
    return true;
}

// ---- GameManager's names for them

bool GameManager::GetTutoState(int idx) {
    return TutorialPart->GetTutoState(idx);
}

void GameManager::SetTutoState(int idx) {
    TutorialPart->SetTutoState(idx);
}

bool GameManager::PlayTuto(int idx, Action callback) {
    return TutorialPart->PlayTuto(idx, std::move(callback));
}

bool GameManager::GetInGameTutoState(int idx) {
    return TutorialPart->GetInGameTutoState(idx);
}

void GameManager::SetInGameTutoState(int idx) {
    TutorialPart->SetInGameTutoState(idx);
}

GameTutorials& Tutorials() {
    return *GameManager::instance().TutorialPart;
}
