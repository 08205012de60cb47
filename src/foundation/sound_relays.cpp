/*
 * Turns the events of clips into sounds and particles. Sound_Event and AniSound pass a name on to
 * the battle or the lobby service. ANIMATOR_EVENT_Script picks a player in OnCreate, clears its
 * events and registers its own list there, each event carrying its index in Ani_Play_Event.
 * Event_Function gets that index back when the event fires, so the list must keep its order after
 * OnCreate.
 */
#include "foundation/sound_relays.h"

#include "engine/anim/animator.h"
#include "engine/anim/clip_player.h"
#include "engine/audio/source.h"
#include "engine/render/particles.h"
#include "foundation/debug.h"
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
    // Generic because the two players differ in type. A disabled player counts as absent, and an
    // enabled animator wins over a clip player.
    const auto enabled = [](auto player) { return player && player->IsEnabled(); };
    if (const auto animator = Owner().Get<anim::Animator>(); enabled(animator)) {
        Clips = animator;
        Event_Ani_Kind = EVENT_ANI_KIND::ANIMATOR;
    } else if (const auto player = Owner().Get<anim::ClipPlayer>(); enabled(player)) {
        Clips = player;
        Event_Ani_Kind = EVENT_ANI_KIND::ANIMATION;
    }
    if (Clips) Clips->ClearEvents();

    for (int index = 0; index < std::ssize(Ani_Play_Event); ++index) {
        const ANI_PLAY_EVENT& event = Ani_Play_Event[index];
        // With no player the kind is still NONE and the lookup gives -1, so the branch below never
        // reaches an empty Clips.
        if (Animator_Clip_Index_Return(event.Animation_Name) == -1) {
            const auto source = Owner().Get<audio::Source>();
            Debug::LogError("[" + Owner().Name() + "] = " + event.Animation_Name +
                            ", Audio_Source = " + (source ? Owner().Name() : ""));
        } else {
            // The method is named by a string, so renaming Event_Function means changing it here
            // too. The third entry, set at 0.5 seconds, is registered with index 2 and comes back
            // as Event_Function(2).
            Clips->AddEvent(event.Animation_Name, event.Event_Time, "Event_Function", index);
        }
    }
}

int ANIMATOR_EVENT_Script::Animator_Clip_Index_Return(std::string_view Animation_Name) const {
    switch (Event_Ani_Kind) {
        case EVENT_ANI_KIND::ANIMATOR: {
            const std::vector<std::string> names = Clips->ClipNames();
            const auto found = std::ranges::find(names, Animation_Name);
            // With the clips Idle and Run, "Run" gives 1.
            return found == names.end() ? -1 : static_cast<int>(found - names.begin());
        }
        case EVENT_ANI_KIND::ANIMATION: return Clips->Has(Animation_Name) ? 0 : -1;
        default: return -1;
    }
}

void ANIMATOR_EVENT_Script::Event_Function(int Ani_Play_Event_Index) {
    const std::string& name = Owner().Name();
    // std::ssize is signed, so the comparison with an int index holds for negative values too.
    if (Ani_Play_Event_Index < 0 || Ani_Play_Event_Index >= std::ssize(Ani_Play_Event)) {
        return Debug::LogErrorFormat("[{0}] Ani_Play_Event_Index 인덱스 없다.{1}, Ani_Play_Event.Length = {2}", name,
                                     Ani_Play_Event_Index, Ani_Play_Event.size());
    }
    const ANI_PLAY_EVENT& event = Ani_Play_Event[Ani_Play_Event_Index];
    if (event.Event_Eff_Kind == EVENT_EFFECT_KIND::SOUND) {
        if (!Owner().Get<audio::Source>()) Debug::LogErrorFormat("[{0}] 오디오 소스 컨포넌트 없다", name);
    } else if (event.Particle_OJ) {
        event.Particle_OJ->Get<render::Particles>()->Play();  // and the systems below it
    } else {
        Debug::LogErrorFormat("[{0}] Particle_OJ 없다", name);
    }
}
