#pragma once

#include <functional>

class GameManager;

/// GameManager's part for the tutorials: which lobby and battle tutorials the player has seen, and the lobby tutorial
/// that runs. What is seen is kept in the saved game. GameManager has these names too, and hands them on to this.
class GameTutorials {
public:
    explicit GameTutorials(GameManager& hub) : Hub(hub) {}

    bool isTutorial = false;  ///< A lobby tutorial is running.
    /// Whether a lobby tutorial is done; all are when tutorials are off.
    bool GetTutoState(int idx);
    void SetTutoState(int idx);
    /// Starts a lobby tutorial unless it is done, another is running or tutorials are off.
    bool PlayTuto(int idx, std::function<void()> callback = {});
    bool GetInGameTutoState(int idx);
    void SetInGameTutoState(int idx);

private:
    GameManager& Hub;
};

/// The running game's.
GameTutorials& Tutorials();
