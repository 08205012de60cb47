#pragma once

#include <string>
#include <vector>

#include "engine/scene/component.h"

// Components whose methods are called by the events of clips.

/// Plays battle sounds.
class Sound_Event : public engine::Component {
public:
    /// From the audio source of its own object.
    void Sound_One_Play(std::string_view Sound_Name);
    void Ani_Sound_Play(std::string_view Sound_Name);
    METHODS(Sound_One_Play, Ani_Sound_Play)
};

/// Plays lobby sounds.
class AniSound : public engine::Component {
public:
    void PlaySound(std::string_view name);
    METHODS(PlaySound)
};

ENUM(EVENT_EFFECT_KIND, PARTICLE, SOUND)
/// Which player the events went to: a state animator, or else a plain clip player.
ENUM(EVENT_ANI_KIND, NONE, ANIMATOR, ANIMATION)

namespace anim {
class Playback;
}

/// Replaces the events of its object's clips by its own list, which starts particles.
class ANIMATOR_EVENT_Script : public engine::Component {
public:
    struct ANI_PLAY_EVENT {
        EVENT_EFFECT_KIND Event_Eff_Kind = EVENT_EFFECT_KIND::PARTICLE;
        std::string Animation_Name;
        float Event_Time = 0;  ///< Seconds into the clip.
        engine::OptionalHandle<engine::Object> Particle_OJ;
        FIELDS(Event_Eff_Kind, Animation_Name, Event_Time, Particle_OJ)
    };

    void Event_Function(int Ani_Play_Event_Index);
    /// The clip's index among the player's clips; a clip player has only its own, at 0. -1 when there is none.
    int Animator_Clip_Index_Return(std::string_view Animation_Name) const;

protected:
    void OnCreate() override;

private:
    std::vector<ANI_PLAY_EVENT> Ani_Play_Event;
    FIELDS(Ani_Play_Event)
    METHODS(Event_Function)

    engine::Handle<anim::Playback> Clips;
    EVENT_ANI_KIND Event_Ani_Kind = EVENT_ANI_KIND::NONE;
};
