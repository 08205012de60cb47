#pragma once

#include <string>
#include <string_view>

#include "foundation/clip_cache.h"
#include "foundation/mono_singleton.h"

namespace audio {
class Listener;
class Source;
}  // namespace audio

/// The sound service of the title and the lobby: music, short effects and ambience. Battles use SoundManager.
class Sound : public MonoSingleton<Sound> {
public:
    // Listeners

    void InitListener3d(engine::Handle<audio::Listener> listener) { Listener3d = listener; }
    void ToggleListener(bool bActivate2d);

    // Music

    /// Does nothing while that music is playing.
    void PlayBGM(std::string_view name);
    void StopBGM();
    void SetVolumeBGM(float vol);
    float GetVolumeBGM() const { return VolumeBGM; }
    void SetMuteBGM(bool bMute);
    bool GetMuteBGM() const { return MuteBGM; }

    // Effects and ambience

    void PlaySE(std::string_view name);
    /// On the caller's source, at this service's effect volume.
    void PlaySE(audio::Source& source, std::string_view name);
    /// Without keeping the clip.
    void PlaySEOneShot(std::string_view name);
    void StopSE();
    void PlayEnvironment(std::string_view name);
    void StopEnvironment();
    void SetVolumeSE(float vol);
    float GetVolumeSE() const { return VolumeSE; }
    /// Muting also stops what is playing.
    void SetMuteSE(bool bMute);
    bool GetMuteSE() const { return MuteSE; }

protected:
    void Initialize() override { InitSound(); }

private:
    void InitSound();

    engine::Handle<audio::Listener> Listener2d;
    engine::Handle<audio::Listener> Listener3d;
    engine::Handle<audio::Source> SourceBGM;
    engine::Handle<audio::Source> SourceSE;
    engine::Handle<audio::Source> SourceEnvironment;
    float VolumeBGM = 1;
    float VolumeSE = 1;
    bool MuteBGM = false;
    bool MuteSE = false;
    std::string BGM_Name;
    ClipCache AudioClipDic;
};
