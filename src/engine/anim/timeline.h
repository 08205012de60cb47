#pragma once

#include "engine/anim/playback.h"
#include "engine/scene/event.h"

namespace anim {

class Animator;

/// A cinematic: the first of its clips, which can show and hide objects, with cuts for a camera and cues for actors.
class Timeline : public Playback {
public:
    /// From `Time` on, the camera stands where `Shot` does, and looks at `Aim` if there is one.
    struct Cut {
        float Time = 0;
        engine::Handle<engine::Object> Shot;
        engine::OptionalHandle<engine::Object> Aim;
        float Blend = 0;  ///< Seconds to glide over from the shot before.
        FIELDS(Time, Shot, Aim, Blend)
    };

    /// At `Time`, the actor blends into a state.
    struct Cue {
        float Time = 0;
        engine::Handle<Animator> Actor;
        std::string State;
        float Blend = 0.1f;
        FIELDS(Time, Actor, State, Blend)
    };

    void Play();
    void Stop();
    bool IsPlaying() const { return Running; }
    /// Seconds since it began.
    float Time() const;

    /// Once for each play: at its end, or on Stop. The camera keeps following the last cut.
    engine::Event<> Stopped;

protected:
    void OnEnable() override;
    void OnFirstLoad(const engine::Node& source) override;

private:
    void Animate(float seconds) override;
    void LateUpdate() override { PlaceCamera(); }
    void GiveCues();
    void PlaceCamera();

    bool AutoPlay = true;
    engine::OptionalHandle<engine::Object> Camera;
    std::vector<Cut> Cuts;  ///< In order of time, as are the cues.
    std::vector<Cue> Cues;

    bool Running = false;
    size_t NextCue = 0;

    FIELDS(AutoPlay, Camera, Cuts, Cues, Stopped)
    METHODS(Play, Stop)
};

}  // namespace anim
