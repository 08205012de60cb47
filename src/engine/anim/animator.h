#pragma once

#include "engine/anim/playback.h"
#include "engine/core/ordered_map.h"

namespace anim {

/// Plays its clips as states: one is always on, triggers lead to them and they can lead on to others by themselves.
/// Whenever it is enabled or shown it begins in the start state, from the rest pose. In templates: `Animator:
/// humanoid`.
class Animator : public Playback {
public:
    static constexpr int BaseLayer = 0;

    /// Starts the state afresh. An unknown state is an error.
    void Play(std::string_view state, int layer = BaseLayer);
    /// Blends into the state. A looping state that is already on goes on undisturbed.
    void CrossFade(std::string_view state, float seconds, int layer = BaseLayer);

    /// The trigger's state is entered in the next animation step, unless the trigger is reset first.
    void SetTrigger(std::string_view trigger);
    /// Does nothing for a trigger that is not set, or that this animator lacks.
    void ResetTrigger(std::string_view trigger);
    void ResetTriggers() { Triggered.clear(); }

    /// A parameter is the speed of the states that name it: 1 until set, and 0 freezes them.
    void SetFloat(std::string_view parameter, float value);
    float GetFloat(std::string_view parameter) const;

    int LayerIndex(std::string_view name) const;
    /// Empty for an upper layer that has played nothing yet.
    std::string_view State(int layer = BaseLayer) const;
    /// Seconds into the state's clip.
    float StateTime(int layer = BaseLayer) const;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void Animate(float seconds) override;
    void MatchStride(const Clip& gait, float rate, float seconds);

    engine::OrderedMap<std::string, float> Parameters;
    std::vector<const Clip*> Triggered;
    std::optional<engine::Vec3> LastPosition;
    float StrideFactor = 1;  ///< Bends a gait's speed so that its feet keep pace with the ground.

    METHODS(SetTrigger)
};

}  // namespace anim
