/*
 * Moves the layers' clips on, samples each through `Body` and merges the results into `Shown`,
 * which lasts from frame to frame. Layers are laid in order, so a later one replaces the earlier
 * ones on the bones of its mask. `Advance` then lets `Feet` correct the merged pose before it is
 * written to the objects, and hands the passed events to its caller instead of sending them.
 */
#include "engine/anim/mixer.h"

namespace anim {
namespace {

/// Frame lengths add up with rounding errors; without this slack a clip could last a frame too long.
constexpr float EndSlack = 1e-4f;

BonePose Blend(const BonePose& from, const BonePose& to, float share) {
    if (share >= 1) return to;
    return {engine::Lerp(from.Position, to.Position, share), engine::Slerp(from.Rotation, to.Rotation, share),
            engine::Lerp(from.Scale, to.Scale, share)};
}

}  // namespace

Mixer::Mixer(const ClipSet& set, engine::Object& root) : Body(set, root), Feet(set, Body), Shown(Body.Rest()) {
    for (const ClipSet::Layer& layer : set.Layers) {
        std::vector<bool> mask = Body.Mask(layer.Top);
        const bool whole = std::ranges::all_of(mask, std::identity());
        Layers.push_back({.Mask = std::move(mask), .Whole = whole});
    }
}

// Only the clip's address is kept, so the clip must outlive its use here. `BlendFrom` copies all
// of `Shown`, other layers and held feet included, so a start amid another blend goes on from what
// is seen. The layer's speed stays as it was.
void Mixer::Start(int index, const Clip& clip, float blendSeconds) {
    Layer& layer = Layers.at(index);
    layer.Current = &clip;
    layer.Time = 0;
    layer.Playing = true;
    layer.BlendLength = layer.BlendLeft = blendSeconds;
    if (blendSeconds > 0) layer.BlendFrom = Shown;
}

void Mixer::Reset() {
    // The mask and `Whole` depend on the rig alone and are carried over; the speed returns to 1.
    // Added events stay.
    for (Layer& layer : Layers) layer = {.Mask = std::move(layer.Mask), .Whole = layer.Whole};
    Shown = Body.Rest();
    Feet.Release();
    Body.Reset();
}

void Mixer::ClearEvents() {
    AddedEvents.clear();
    SendsClipEvents = false;
}

std::vector<ClipEvent> Mixer::Advance(float seconds) {
    std::vector<ClipEvent> passed;
    // Once no layer plays, the objects are no longer written.
    if (std::ranges::none_of(Layers, &Layer::Playing)) return passed;
    for (Layer& layer : Layers) {
        if (layer.Playing && layer.Speed > 0) AdvanceLayer(layer, seconds, passed);
    }
    LayOverAll();
    Feet.Hold(Shown, seconds);
    Body.ApplyBones(Shown);
    Body.ApplyValues(Shown);
    return passed;
}

void Mixer::AdvanceLayer(Layer& layer, float seconds, std::vector<ClipEvent>& passed) const {
    const Clip& clip = *layer.Current;
    const float from = layer.Time, to = from + seconds * layer.Speed;
    layer.Playing = clip.Loops || to < clip.Length - EndSlack;
    layer.Time = layer.Playing ? std::fmod(to, clip.Length) : clip.Length;
    // The blend counts plain seconds, whatever the layer's speed. The end of a clip cuts it short,
    // because `Advance` may not pose the layer again to finish it.
    layer.BlendLeft = layer.Playing ? layer.BlendLeft - seconds : 0;

    const auto offer = [&](const ClipEvent& event) {
        // In a looping clip of length 1 that goes from 0.9 to 1.1, an event at 0.05 is due at 1.05
        // and passes, while one at 0.2 is due at 1.2 and waits. An event due exactly at `to` falls
        // to the next step, unless the clip ends in this one.
        const float due = event.Time + (clip.Loops && event.Time < from ? clip.Length : 0);
        if (due >= from && (due < to || !layer.Playing)) passed.push_back(event);
    };
    if (SendsClipEvents) std::ranges::for_each(clip.Events, offer);
    for (const auto& [holder, event] : AddedEvents) {
        if (holder == &clip) offer(event);
    }
}

void Mixer::ShowBones() {
    LayOverAll();
    Body.ApplyBones(Shown);
}

void Mixer::LayOverAll() {
    for (const Layer& layer : Layers) {
        if (layer.Current) LayOver(layer);
    }
}

void Mixer::LayOver(const Layer& layer) {
    Body.Sample(*layer.Current, layer.Time, Sampled);
    const bool blending = layer.BlendLeft > 0;
    // With 0.1 left of a 0.4 second blend, the share is 0.75. A blend length of 0 never gets to
    // the division.
    const float share = blending ? 1 - layer.BlendLeft / layer.BlendLength : 1;
    const Pose& from = blending ? layer.BlendFrom : Sampled;
    if (layer.Whole && !blending) {
        // Every bone takes the sample as it is, and the next sample overwrites what comes back.
        std::swap(Shown.Bones, Sampled.Bones);
    } else {
        for (size_t i = 0; i < Shown.Bones.size(); ++i) {
            if (layer.Mask[i]) Shown.Bones[i] = Blend(from.Bones[i], Sampled.Bones[i], share);
        }
    }
    // Values have no mask, so the first layer alone sets them.
    if (&layer != &Layers.front()) return;
    for (size_t i = 0; i < Shown.Values.size(); ++i) {
        Shown.Values[i] = engine::Lerp(from.Values[i], Sampled.Values[i], share);
    }
}

}  // namespace anim
