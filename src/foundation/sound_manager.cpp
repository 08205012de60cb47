/*
 * Plays battle clicks, effects and music from one object that i() makes on demand. Each play finds
 * the clip, moves the object to the followed transform, copies volume and mute from the settings
 * onto the source and then starts it. Settings that change while music runs do not reach it by
 * themselves: the mute is applied by Sound_Play_BGM_Mute, the volume at the next play.
 */
#include "foundation/sound_manager.h"

#include "engine/audio/source.h"
#include "engine/scene/template.h"
#include "foundation/game_setting.h"
#include "foundation/hub_links.h"

REGISTER_COMPONENT(SoundManager)

namespace {

const cGameSetting& Settings() {
    // Used while the hub has no settings to give. It is static because the function returns a
    // reference, which must outlive the call.
    static const cGameSetting defaults;
    const cGameSetting* settings = HubLinks().Settings();
    return settings ? *settings : defaults;
}

}  // namespace

SoundManager& SoundManager::i() {
    if (!Instance) {
        Instance = engine::Instantiate("90_Common_Prefab/SoundManager")->Get<SoundManager>();
        engine::KeepAcrossScenes(Instance->Owner());
    }
    return *Instance;
}

void SoundManager::Audio_Listener_Init(bool Check) {
    Audio_Listener_OJ->SetActive(Check);
}

void SoundManager::Pos_Move() {
    Owner().SetPosition(Pos_Transform ? Pos_Transform->Position() : engine::Vec3());
    // It turns as well, or left and right would swap whenever the player faces back along the path.
    Owner().SetRotation(Pos_Transform ? Pos_Transform->Rotation() : engine::Quat());
}

void SoundManager::Sound_Play_UI_SE(UI_SOUND_KIND UI_Sound_Kind) {
    switch (UI_Sound_Kind) {
        case UI_SOUND_KIND::OK: return Sound_Play_UI_SE("Button_Select");
        case UI_SOUND_KIND::EXIT: return Sound_Play_UI_SE("Button_Exit");
        default: return;
    }
}

void SoundManager::Sound_Play_UI_SE(std::string_view Sound_Name) {
    Sound_Play_3D_SE(*Audio_Source_UI_SE, Sound_Name);
}

void SoundManager::Sound_Play_3D_SE(audio::Source& Audio_Source, std::string_view Sound_Name, float Volume_Rate) {
    const audio::ClipPtr clip = Audio_Clip_Dic.Effect(Sound_Name);
    // Leaving before the source is touched keeps its loop, volume and mute as they were when the
    // name has no clip.
    if (!clip) return;
    Pos_Move();
    Audio_Source.Loop = false;
    // With an effect volume of 0.8 and a rate of 0.5 the source is set to 0.4.
    Audio_Source.Volume = Settings().SE * Volume_Rate;
    Audio_Source.Mute = Settings().MuteSE;
    Audio_Source.PlayOneShot(clip);
}

void SoundManager::Sound_Play_UI_BGM(std::string_view Sound_Name) {
    const audio::ClipPtr clip = Audio_Clip_Dic.Music(Sound_Name);
    if (!clip) return;
    Pos_Move();
    Audio_Source_UI_BGM->Loop = true;
    Audio_Source_UI_BGM->Volume = Settings().BGM;
    Audio_Source_UI_BGM->Mute = Settings().MuteBG;
    Audio_Source_UI_BGM->Play(clip);
}

void SoundManager::Sound_Play_BGM_Stop() {
    if (Audio_Source_UI_BGM->IsPlaying()) Audio_Source_UI_BGM->Stop();
}

void SoundManager::Sound_Play_BGM_Mute() {
    // Music that is not playing needs nothing here, since Sound_Play_UI_BGM sets the mute before
    // each start.
    if (Audio_Source_UI_BGM->IsPlaying()) Audio_Source_UI_BGM->Mute = Settings().MuteBG;
}
