#pragma once

#include <functional>
#include <string>

class GameManager;
namespace engine {
class Routine;
}

/// GameManager's part for the covers: the loading cover that hides a scene change, the black cover and the input lock.
/// It outlives the scenes with the hub, whose objects it shows. GameManager has these names too, and hands them on to
/// this.
class GameCovers {
public:
    using Action = std::function<void()>;

    explicit GameCovers(GameManager& hub) : Hub(hub) {}

    /// Raises or lowers the input lock. It does not count: the last call wins.
    void SetBlock(bool on);
    void SetBlackScreen(bool on);
    /// Fades the loading cover in, with a new tip, or out.
    void SetBlind(bool show, float fadeTime, Action callback = {});
    void SetBlindWith(bool show, float fadeTime, const Action& startCallback, Action endCallback);
    void ChangeScene(const std::string& sceneName);
    void ChangeSceneAsync(const std::string& sceneName);

    bool isLockedScreen = false;
    bool isSceneBlinded = false;  ///< From the start of a scene change until its cover has faded out.

private:
    engine::Routine FadeCover(bool show, float fadeTime, Action callback);
    void ShowCover(float alpha);
    void BeginSceneChange(Action load);
    engine::Routine LoadScene(std::string sceneName);
    void SetOnSceneLoaded();
    void OnSceneLoaded();
    /// The cover shows no progress bar; the load reports to it all the same.
    void SetLoadingProgress(float /*progress*/) {}

    GameManager& Hub;
    bool isGameSceneChange = false;  ///< A change that began here waits for its scene.
    bool isSetOnSceneLoaded = false;
    int LatestFade = 0;
};

/// The running game's.
GameCovers& Covers();
