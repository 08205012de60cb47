/*
 * Plays a generated tone of one second through sources and listens to the result. Where loudness
 * matters, a loopback Output takes the place of a device and its recorded levels are compared with
 * each other; play state is tested with no Output at all.
 */
#include "engine/audio/output.h"
#include "engine/audio/source.h"
#include "engine/core/log.h"
#include "support/wav.h"
#include "support/world_test.h"

namespace audio {
namespace {

class AudioTest : public WorldTest {
protected:
    AudioTest() {
        Content.Write("sounds/SE/Tone.wav", ToneWav(1));
        Tone = LoadClip("Sounds/SE/Tone");
    }

    /// Ends the frame, lets the mix follow the changes, and measures it.
    Output::Levels Hear(Output& output) {
        World.Step();
        // This first stretch is thrown away, so that a change still being faded in does not colour
        // the levels returned.
        output.Record(0.05f);
        return output.Record(0.05f);
    }

    TestContent Content;
    ClipPtr Tone;
};

TEST_F(AudioTest, LoadsClipsAndReportsBrokenOnes) {
    EXPECT_FLOAT_EQ(Tone->Length(), 1);
    Content.Write("sounds/SE/Broken.wav", "RIFF");
    engine::LogCapture log;
    EXPECT_FALSE(LoadClip("Sounds/SE/Absent"));
    // A missing clip is merely null; a damaged one is null and logs an error as well.
    EXPECT_TRUE(log.Errors.empty());
    EXPECT_FALSE(LoadClip("Sounds/SE/Broken"));
    EXPECT_EQ(log.Errors.size(), 1u);
}

TEST_F(AudioTest, PlayStateFollowsRealTimeWithoutADevice) {
    Source& once = *Make("AudioSource: {}")->Get<Source>();
    Source& loop = *Make("AudioSource: {Loop: true}")->Get<Source>();
    engine::Time::SetScale(0.2f);
    once.Play(Tone);
    loop.Play(Tone);
    World.StepFor(0.9f);
    EXPECT_TRUE(once.IsPlaying());
    // 1.1 s of real time, past the tone's end. At a scale of 0.2 only 0.22 s of game time has gone
    // by, so a source following that would still be playing.
    World.StepFor(0.2f);
    EXPECT_FALSE(once.IsPlaying());
    EXPECT_TRUE(loop.IsPlaying());
    loop.Owner().SetActive(false);
    EXPECT_FALSE(loop.IsPlaying());
}

TEST_F(AudioTest, APositionalSoundComesFromItsSideAndFadesWithDistance) {
    Output output(Output::Kind::Loopback);
    const auto ears = Make("AudioListener: {}");
    const auto speaker = Make("{position: [3, 0, 1], AudioSource: {Positional: true, Loop: true}}");
    speaker->Get<Source>()->Play(Tone);
    const Output::Levels toTheRight = Hear(output);
    EXPECT_GT(toTheRight.Right, 2 * toTheRight.Left);

    ears->SetEuler({0, 180, 0});
    const Output::Levels turnedAbout = Hear(output);
    EXPECT_GT(turnedAbout.Left, 2 * turnedAbout.Right);

    // Ten times as far in the same direction, so only the distance can change the level.
    speaker->SetPosition({30, 0, 10});
    EXPECT_LT(Hear(output).Left, turnedAbout.Left / 4);
}

TEST_F(AudioTest, VolumeAndMuteReachWhatIsPlayingAndAOneShotRingsOut) {
    Output output(Output::Kind::Loopback);
    const auto speaker = Make("AudioSource: {}");
    Source& source = *speaker->Get<Source>();
    source.PlayOneShot(Tone);
    const float full = Hear(output).Left;
    source.Volume = 0.5f;
    EXPECT_NEAR(Hear(output).Left, full / 2, full / 20);
    source.Mute = true;
    EXPECT_LT(Hear(output).Peak, 0.001f);
    source.Mute = false;
    // Lets the sound come back from mute before its source is destroyed. The five measurements
    // record 0.5 s in all, so the tone of 1 s is not over by the last, where at half volume it
    // should be near full / 2.
    Hear(output);
    engine::Destroy(speaker);
    EXPECT_GT(Hear(output).Left, full / 4);
}

TEST_F(AudioTest, AFloodOfEffectsNeitherClipsNorStopsTheMusic) {
    Output output(Output::Kind::Loopback);
    Source& music = *Make("AudioSource: {Loop: true}")->Get<Source>();
    Source& effects = *Make("AudioSource: {}")->Get<Source>();
    music.Play(Tone);
    // Two hundred equal tones at once would add up far beyond full scale if nothing held the mix
    // down.
    for (int shot = 0; shot < 200; ++shot) effects.PlayOneShot(Tone);
    EXPECT_LE(Hear(output).Peak, 1.001f);
    effects.Stop();
    // Longer than the tone, so no effect can still be sounding: what is heard next is the looping
    // music.
    output.Record(1.5f);
    EXPECT_GT(Hear(output).Left, 0.05f);
}

}  // namespace
}  // namespace audio
