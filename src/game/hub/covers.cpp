/*
 * Fades the loading cover in and out and changes scenes behind it. A scene change raises the cover
 * first, then unloads resources and starts the load; the Loaded event lowers the cover again. The
 * flag isGameSceneChange joins the two halves: BeginSceneChange sets it and OnSceneLoaded clears
 * it.
 */
#include "game/covers.h"
#include "data/game_const.h"
#include "engine/scene/scenes.h"
#include "engine/ui/group.h"
#include "foundation/localizer.h"
#include "foundation/resmanager.h"
#include "game/game_manager.h"
#include "game/screen_links.h"

void GameCovers::SetBlock(bool on) {
    if (Hub.IsInLobby()) Screens().LockScreen(on);
    Hub.LockScreen->SetActive(on);
    isLockedScreen = on;
}

void GameCovers::SetBlackScreen(bool on) {
    Hub.BlackScreen->SetActive(on);
}

void GameCovers::SetBlind(bool show, float fadeTime, Action callback) {
    // The cover must be active before either fade can be seen; FadeCover switches it off after
    // fading out.
    Hub.LoadingGroup->Owner().SetActive(true);
    if (show) Hub.LoadingTipText->SetLocalizeKey(engine::Random().Range(0, GameConst::MAX_TIP_STRINGKEY + 1));
    Hub.Run(FadeCover(show, fadeTime, std::move(callback)));
}

void GameCovers::SetBlindWith(bool show, float fadeTime, const Action& startCallback, Action endCallback) {
    if (startCallback) startCallback();
    SetBlind(show, fadeTime, std::move(endCallback));
}

void GameCovers::ShowCover(float alpha) {
    // The words show only over the last tenth of the cover's opacity, where the scene no longer shows through.
    constexpr float WordsFrom = 0.9f;
    Hub.LoadingGroup->Alpha = alpha;
    // At an alpha of 0.95 the words stand at 0.5. Below 0.9 the quotient is negative, hence the
    // clamp.
    Hub.LoadingTextGroup->Alpha = std::clamp((alpha - WordsFrom) / (1 - WordsFrom), 0.f, 1.f);
}

/// A newer fade takes the cover over, but every fade runs out and calls back: someone is waiting for it.
/// It runs on real time, so that a battle's slow motion cannot hold a scene change up.
engine::Routine GameCovers::FadeCover(bool show, float fadeTime, Action callback) {
    const int fade = ++LatestFade;
    // Starting from the present alpha lets a fade take over another midway without a jump.
    const float from = Hub.LoadingGroup->Alpha;
    const float to = show ? 1.f : 0.f;
    for (float elapsed = 0; elapsed < fadeTime; elapsed += engine::Time::RealDelta()) {
        // The fourth power starts slowly: halfway through a fade from 0 to 1 the alpha is about
        // 0.06. With a fadeTime of 0 the loop is skipped, so nothing is divided by it.
        if (fade == LatestFade) ShowCover(std::lerp(from, to, std::pow(elapsed / fadeTime, 4.f)));
        co_await engine::NextFrame();
    }
    // The loop ends short of the exact target, so it is set here. An overtaken fade must not do
    // this, or it would switch off a cover that the newer one is raising.
    if (fade == LatestFade) {
        ShowCover(to);
        Hub.LoadingGroup->Owner().SetActive(show);
    }
    if (callback) callback();
}

void GameCovers::ChangeScene(const std::string& sceneName) {
    BeginSceneChange([sceneName] { engine::Scenes::Get().Load(sceneName); });
}

void GameCovers::ChangeSceneAsync(const std::string& sceneName) {
    BeginSceneChange([this, sceneName] { Hub.Run(LoadScene(sceneName)); });
}

// The name is taken by value so that the routine owns it, whatever becomes of the caller's string.
engine::Routine GameCovers::LoadScene(std::string sceneName) {
    const std::shared_ptr<engine::SceneLoad> load = engine::Scenes::Get().LoadAsync(std::move(sceneName));
    // A dropped load must end the wait too, or the routine would run on for ever.
    while (!load->Done && !load->Dropped) {
        SetLoadingProgress(load->Progress);
        co_await engine::NextFrame();
    }
    if (load->Done) SetLoadingProgress(1);
}

void GameCovers::BeginSceneChange(Action load) {
    isGameSceneChange = true;
    isSceneBlinded = true;
    SetOnSceneLoaded();
    // Unloading and loading wait for the end of the fade, when the cover hides the old scene.
    SetBlind(true, GameManager::SceneChangeFadeTime, [load] {
        Resmanager::UnloadAll();
        load();
    });
}

void GameCovers::SetOnSceneLoaded() {
    // One subscription serves all later scene changes.
    if (std::exchange(isSetOnSceneLoaded, true)) return;
    engine::Scenes::Get().Loaded.Subscribe(&Hub, [this](const std::string&) { OnSceneLoaded(); });
}

void GameCovers::OnSceneLoaded() {
    // Scenes loaded without BeginSceneChange leave the cover as it is.
    if (!std::exchange(isGameSceneChange, false)) return;
    // If another scene change began during this fade, isGameSceneChange is true again and the
    // scene stays marked as blinded; otherwise the mark is cleared.
    SetBlind(false, GameManager::SceneChangeFadeTime, [this] { isSceneBlinded = isGameSceneChange; });
}

// ---- GameManager's names for them

void GameManager::SetBlock(bool on) {
    CoverPart->SetBlock(on);
}

void GameManager::SetBlackScreen(bool on) {
    CoverPart->SetBlackScreen(on);
}

void GameManager::SetBlind(bool show, float fadeTime, Action callback) {
    CoverPart->SetBlind(show, fadeTime, std::move(callback));
}

void GameManager::SetBlindWith(bool show, float fadeTime, const Action& startCallback, Action endCallback) {
    CoverPart->SetBlindWith(show, fadeTime, startCallback, std::move(endCallback));
}

void GameManager::ChangeScene(const std::string& sceneName) {
    CoverPart->ChangeScene(sceneName);
}

void GameManager::ChangeSceneAsync(const std::string& sceneName) {
    CoverPart->ChangeSceneAsync(sceneName);
}

GameCovers& Covers() {
    return *GameManager::instance().CoverPart;
}
