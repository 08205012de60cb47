/*
 * Plays music, effects and ambience through three sources that InitSound adds to the owner, so it
 * has to run before the other calls. Volume and mute are held in members as well as on the
 * sources: the setters write both together, and PlaySE copies the members onto whichever source it
 * is given. Effects and ambience share one volume and one mute.
 */
#include "foundation/sound.h"

#include "engine/audio/source.h"
#include "engine/host/preferences.h"

REGISTER_COMPONENT(Sound)

void Sound::InitSound() {
    Listener2d = Owner().Add<audio::Listener>();
    SourceBGM = Owner().Add<audio::Source>();
    SourceSE = Owner().Add<audio::Source>();
    SourceEnvironment = Owner().Add<audio::Source>();
    SourceBGM->Loop = SourceEnvironment->Loop = true;

    const engine::Preferences& preferences = engine::Preferences::Get();
    // Going through the setters brings members and sources into step from the start. With nothing
    // saved, both volumes are 1.
    SetVolumeBGM(preferences.GetFloat("VolumeBGM", 1));
    SetVolumeSE(preferences.GetFloat("VolumeSE", 1));
    SetMuteBGM(preferences.GetInt("MuteBGM") != 0);
    SetMuteSE(preferences.GetInt("MuteSE") != 0);
}

void Sound::ToggleListener(bool bActivate2d) {
    Listener2d->SetEnabled(bActivate2d);
    // There is no 3D listener until InitListener3d has handed one over.
    if (Listener3d) Listener3d->SetEnabled(!bActivate2d);
}

void Sound::PlayBGM(std::string_view name) {
    // The name alone is not enough: a track that has stopped playing must be able to start again
    // under the same name.
    if (BGM_Name == name && SourceBGM->IsPlaying()) return;
    BGM_Name = name;
    if (const audio::ClipPtr clip = AudioClipDic.Music(name)) SourceBGM->Play(clip);
}

void Sound::StopBGM() {
    BGM_Name.clear();
    SourceBGM->Stop();
}

void Sound::SetVolumeBGM(float vol) {
    VolumeBGM = SourceBGM->Volume = vol;
}

void Sound::SetMuteBGM(bool bMute) {
    MuteBGM = SourceBGM->Mute = bMute;
}

void Sound::PlaySE(std::string_view name) {
    PlaySE(*SourceSE, name);
}

void Sound::PlaySE(audio::Source& source, std::string_view name) {
    // The setters do not reach a caller's source, so it takes up the current volume and mute at
    // each play.
    source.Volume = VolumeSE;
    source.Mute = MuteSE;
    source.PlayOneShot(AudioClipDic.Effect(name));
}

void Sound::PlaySEOneShot(std::string_view name) {
    SourceSE->PlayOneShot(AudioClipDic.PassingEffect(name));
}

void Sound::StopSE() {
    SourceSE->Stop();
}

void Sound::PlayEnvironment(std::string_view name) {
    if (const audio::ClipPtr clip = AudioClipDic.Effect(name)) SourceEnvironment->Play(clip);
}

void Sound::StopEnvironment() {
    SourceEnvironment->Stop();
}

void Sound::SetVolumeSE(float vol) {
    VolumeSE = SourceSE->Volume = SourceEnvironment->Volume = vol;
}

void Sound::SetMuteSE(bool bMute) {
    if (bMute) {
        // Unmuting does not bring the ambience back; PlayEnvironment has to be called again.
        StopSE();
        StopEnvironment();
    }
    MuteSE = SourceSE->Mute = SourceEnvironment->Mute = bMute;
}
