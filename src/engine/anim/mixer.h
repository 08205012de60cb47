#pragma once

#include "engine/anim/planting.h"
#include "engine/anim/rig.h"

namespace anim {

/// Plays a clip on each layer, blends into new ones and lays the layers over each other.
class Mixer {
public:
    struct Layer {
        const Clip* Current = nullptr;
        float Time = 0;
        float Speed = 1;
        bool Playing = false;  ///< False once stopped, or at the end of a clip that does not loop.

        float BlendLength = 0;
        float BlendLeft = 0;
        Pose BlendFrom;
        std::vector<bool> Mask;
        bool Whole = false;  ///< Its mask holds every bone.
    };

    Mixer(const ClipSet& set, engine::Object& root);

    /// Blends from the pose that is showing.
    void Start(int layer, const Clip& clip, float blendSeconds = 0);
    /// Forgets the clips and puts the bones at rest.
    void Reset();

    /// Gives the events that were passed.
    std::vector<ClipEvent> Advance(float seconds);
    /// Poses the bones alone, which is safe while objects are still waking.
    void ShowBones();

    void AddEvent(const Clip& clip, ClipEvent event) { AddedEvents.emplace_back(&clip, std::move(event)); }
    void ClearEvents();

    std::vector<Layer> Layers;

private:
    void AdvanceLayer(Layer& layer, float seconds, std::vector<ClipEvent>& passed) const;
    void LayOver(const Layer& layer);
    void LayOverAll();

    Rig Body;
    Planter Feet;
    Pose Shown;
    Pose Sampled;
    std::vector<std::pair<const Clip*, ClipEvent>> AddedEvents;
    bool SendsClipEvents = true;
};

}  // namespace anim
