/*
 * Runs a mixer's layers as a state machine. An Animate step starts the states queued by triggers,
 * moves ended clips on to their Next, sets the speed of each layer that has a clip, then hands the
 * time to PlayOn. Parameters give those speeds, and MatchStride adapts a gait's to the ground
 * covered since LastPosition.
 */
#include "engine/anim/animator.h"

#include <fmt/format.h>

#include <utility>

#include "engine/anim/mixer.h"

namespace anim {

REGISTER_COMPONENT(Animator, Playback)

namespace {

constexpr float SlowestStride = 0.3f;
constexpr float FastestStride = 3;
constexpr float StrideResponse = 8;  ///< Per second.

}  // namespace

void Animator::OnEnable() {
    Mix().Reset();
    if (!Set().Start) return;
    Mix().Start(BaseLayer, *Set().Start);
    Mix().ShowBones();
}

void Animator::OnDisable() {
    ResetTriggers();
    // Movement made while disabled then does not count as ground covered by steps.
    LastPosition.reset();
}

void Animator::Play(std::string_view state, int layer) {
    Mix().Start(layer, ClipNamed(state));
}

void Animator::CrossFade(std::string_view state, float seconds, int layer) {
    const Clip& clip = ClipNamed(state);
    // A clip that does not loop starts again even if it is the layer's current state.
    if (!clip.Loops || State(layer) != state) Mix().Start(layer, clip, seconds);
}

void Animator::SetTrigger(std::string_view trigger) {
    const Clip* const* state = Set().Triggers.Find(std::string(trigger));
    if (!state) throw engine::ContentError(fmt::format("'{}' has no trigger '{}'", Owner().Path(), trigger));
    Triggered.push_back(*state);
}

void Animator::ResetTrigger(std::string_view trigger) {
    if (const Clip* const* state = Set().Triggers.Find(std::string(trigger))) std::erase(Triggered, *state);
}

void Animator::SetFloat(std::string_view parameter, float value) {
    Parameters[std::string(parameter)] = value;
}

float Animator::GetFloat(std::string_view parameter) const {
    for (const auto& [name, value] : Parameters) {
        if (name == parameter) return value;
    }
    return 1;
}

int Animator::LayerIndex(std::string_view name) const {
    const auto layer = std::ranges::find(Set().Layers, name, &ClipSet::Layer::Name);
    if (layer == Set().Layers.end()) {
        throw engine::ContentError(fmt::format("'{}' has no layer '{}'", Owner().Path(), name));
    }
    return static_cast<int>(layer - Set().Layers.begin());
}

std::string_view Animator::State(int layer) const {
    const Clip* clip = Mix().Layers.at(layer).Current;
    return clip ? clip->Name : std::string_view();
}

float Animator::StateTime(int layer) const {
    return Mix().Layers.at(layer).Time;
}

void Animator::Animate(float seconds) {
    // The queue is emptied before its states start, in the order in which they were triggered.
    for (const Clip* state : std::exchange(Triggered, {})) Mix().Start(BaseLayer, *state, state->Blend);
    for (int index = 0; Mixer::Layer & layer : Mix().Layers) {
        if (const Clip* clip = layer.Current) {
            if (!layer.Playing && clip->Next) Mix().Start(index, *clip->Next, clip->Blend);
            // Current is read again because Start may have just replaced the clip that ended.
            layer.Speed = GetFloat(layer.Current->SpeedParameter);
            if (layer.Current->Travel > 0) {
                MatchStride(*layer.Current, layer.Speed, seconds);
                layer.Speed *= StrideFactor;
            }
        }
        ++index;
    }
    // Stored after the loop, so that gaits on several layers measure from the same earlier
    // position.
    LastPosition = Owner().Position();
    PlayOn(seconds);
}

void Animator::MatchStride(const Clip& gait, float rate, float seconds) {
    const float covered = LastPosition ? glm::length(engine::Flattened(Owner().Position() - *LastPosition)) : 0;
    const float stepped = gait.Travel * Owner().Scale().z * rate * seconds;
    // Standing still or a frozen state keeps the last StrideFactor, and nothing is divided by
    // zero.
    if (covered <= 0 || stepped <= 0) return;
    // With Travel 1.5, scale 1, rate 1 and 0.02 s the steps cover 0.03. A move of 0.06 wants
    // factor 2, and StrideFactor goes 0.16 of the way there, from 1 to 1.16.
    const float wanted = std::clamp(covered / stepped, SlowestStride, FastestStride);
    StrideFactor = engine::Lerp(StrideFactor, wanted, StrideResponse * seconds);
}

}  // namespace anim
