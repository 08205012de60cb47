#include "foundation/sound_relays.h"

#include "engine/anim/playback.h"
#include "engine/audio/source.h"
#include "engine/render/particles.h"
#include "foundation/sound.h"
#include "foundation/sound_manager.h"

REGISTER_COMPONENT(Sound_Event)
REGISTER_COMPONENT(AniSound)
REGISTER_COMPONENT(ANIMATOR_EVENT_Script)

void Sound_Event::Sound_One_Play(std::string_view Sound_Name) {
    SoundManager::i().Sound_Play_3D_SE(*Owner().Get<audio::Source>(), Sound_Name);
}

void Sound_Event::Ani_Sound_Play(std::string_view Sound_Name) {
    SoundManager::i().Sound_Play_UI_SE(Sound_Name);
}

void AniSound::PlaySound(std::string_view name) {
    Sound::instance().PlaySE(name);
}

void ANIMATOR_EVENT_Script::OnCreate() {
    const auto clips = Owner().Get<anim::Playback>();
    const bool playing = clips && clips->IsEnabled();
    if (playing) clips->ClearEvents();
    for (int index = 0; index < std::ssize(Ani_Play_Event); ++index) {
        const ANI_PLAY_EVENT& event = Ani_Play_Event[index];
        if (playing && clips->Has(event.Animation_Name)) {
            clips->AddEvent(event.Animation_Name, event.Event_Time, "Event_Function", index);
        } else {
            Debug::LogErrorFormat("[{0}] = {1}, Audio_Source = {2}", Owner().Name(), event.Animation_Name,
                                  Owner().Get<audio::Source>() ? Owner().Name() : "");
        }
    }
}

void ANIMATOR_EVENT_Script::Event_Function(int Ani_Play_Event_Index) {
    const std::string& name = Owner().Name();
    if (Ani_Play_Event_Index < 0 || Ani_Play_Event_Index >= std::ssize(Ani_Play_Event)) {
        return Debug::LogErrorFormat("[{0}] Ani_Play_Event_Index 인덱스 없다.{1}, Ani_Play_Event.Length = {2}", name,
                                     Ani_Play_Event_Index, Ani_Play_Event.size());
    }
    const ANI_PLAY_EVENT& event = Ani_Play_Event[Ani_Play_Event_Index];
    if (event.Event_Eff_Kind == EVENT_EFFECT_KIND::SOUND) {
        if (!Owner().Get<audio::Source>()) Debug::LogErrorFormat("[{0}] 오디오 소스 컨포넌트 없다", name);
    } else if (event.Particle_OJ) {
        event.Particle_OJ->Get<render::Particles>()->Play();
    } else {
        Debug::LogErrorFormat("[{0}] Particle_OJ 없다", name);
    }
}
