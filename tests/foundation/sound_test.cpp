/*
 * Plays lobby and battle sounds into a loopback output and checks them in two ways. Began lists
 * each clip that starts with its volume, which shows restarts and levels, while IsHeard measures
 * the recorded output, which shows whether something is still sounding.
 */
#include "foundation/sound.h"
#include "foundation/debug.h"
#include "foundation/game_setting.h"

#include <gmock/gmock.h>

#include "engine/audio/output.h"
#include "engine/audio/soundscape.h"
#include "engine/core/log.h"
#include "foundation/sound_manager.h"
#include "game/save/options.h"
#include "support/game_test.h"

namespace {

using testing::ElementsAre;

class SoundTest : public GameTest {
protected:
    SoundTest() {
        audio::Soundscape::Get().Began.Subscribe(HubObject(), [this](const audio::Clip& clip, float volume) {
            Began.push_back(engine::Format("{0} {1:0.##}", clip.Path, volume));
        });
    }

    // The first 0.05 seconds are recorded and thrown away, so that the tail of a sound just
    // stopped does not count as heard.
    bool IsHeard() {
        World().Step();
        Output.Record(0.05f);
        return Output.Record(0.1f).Peak > 0.01f;
    }

    audio::Output Output{audio::Output::Kind::Loopback};
    std::vector<std::string> Began;
};

TEST_F(SoundTest, LobbyMusicIsNotRestartedWhileItPlays) {
    Sound& sound = Sound::instance();
    sound.SetVolumeBGM(0.5f);
    sound.PlayBGM("BGM_Lobby");
    sound.PlayBGM("BGM_Lobby");
    EXPECT_TRUE(IsHeard());
    sound.StopBGM();
    EXPECT_FALSE(IsHeard());
    sound.PlayBGM("BGM_Lobby");
    // Three calls but two beginnings: the second call came while the music played, the third after
    // it was stopped.
    EXPECT_THAT(Began, ElementsAre("Sounds/BGM/BGM_Lobby 0.5", "Sounds/BGM/BGM_Lobby 0.5"));
}

// Unmuting does not resume the effect: muting has ended it.
TEST_F(SoundTest, MutingLobbyEffectsStopsThemForGood) {
    Sound& sound = Sound::instance();
    sound.PlayEnvironment("Explosion_1");
    EXPECT_TRUE(IsHeard());
    sound.SetMuteSE(true);
    sound.SetMuteSE(false);
    EXPECT_FALSE(IsHeard());
}

TEST_F(SoundTest, ClipsAreKeptByBareNameAndAMissingOneIsAskedForOnce) {
    engine::LogCapture log;
    Debug::bShowDebug = true;
    Sound& sound = Sound::instance();
    sound.PlaySE("Nowhere");
    sound.PlaySE("Nowhere");
    // The second request finds the miss remembered and logs nothing more.
    EXPECT_THAT(log.Errors, ElementsAre("Not Exist : Sounds/SE/Nowhere"));

    // The music and the effects share one cache, so the effect of the music's name is the music.
    sound.SetVolumeBGM(1);
    sound.SetVolumeSE(1);
    sound.PlayBGM("BGM_Lobby");
    sound.StopBGM();
    sound.PlaySE("BGM_Lobby");
    EXPECT_TRUE(IsHeard());
    EXPECT_THAT(Began, ElementsAre("Sounds/BGM/BGM_Lobby 1", "Sounds/BGM/BGM_Lobby 1"));
    Debug::bShowDebug = false;
}

TEST_F(SoundTest, BattleSoundsFollowTheSavedSettings) {
    SoundManager& sounds = SoundManager::i();
    GameOptions().BGM = 1;
    sounds.Sound_Play_UI_BGM("BGM_InGame");
    EXPECT_TRUE(IsHeard());
    GameOptions().MuteBG = true;
    // Changing the option is not enough for music already playing; this call applies it.
    sounds.Sound_Play_BGM_Mute();
    EXPECT_FALSE(IsHeard());

    GameOptions().SE = 0.5f;
    sounds.Sound_Play_3D_SE(engine::NewObject("Gun").Add<audio::Source>(), "Shot_AR_1", 0.6f);
    sounds.Sound_Play_UI_SE("");
    EXPECT_TRUE(IsHeard());
    // The shot's 0.6 is multiplied by the saved effect volume of 0.5, giving 0.3. The empty name
    // has started nothing.
    EXPECT_THAT(Began, ElementsAre("Sounds/BGM/BGM_InGame 1", "Sounds/SE/Shot_AR_1 0.3"));
}

}  // namespace
