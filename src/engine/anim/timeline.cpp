/*
 * Plays the first clip of the set on mixer layer 0 and takes that layer's time as the one clock
 * for cues and camera cuts. Animate moves the clip on before it gives the cues that have come due,
 * and stops once the layer has finished. PlaceCamera does not ask whether the timeline is running.
 */
#include "engine/anim/timeline.h"

#include <utility>

#include "engine/anim/animator.h"
#include "engine/anim/mixer.h"
#include "engine/scene/time.h"

namespace anim {

REGISTER_COMPONENT(Timeline, Playback)

namespace {

engine::Quat ViewOf(const Timeline::Cut& cut) {
    return cut.Aim ? engine::LookRotation(cut.Aim->Position() - cut.Shot->Position()) : cut.Shot->Rotation();
}

}  // namespace

void Timeline::OnFirstLoad(const engine::Node& source) {
    Playback::OnFirstLoad(source);
    if (!Cuts.empty() && !Camera) source.Fail("cuts need a Camera");
    if (!std::ranges::is_sorted(Cuts, {}, &Cut::Time) || !std::ranges::is_sorted(Cues, {}, &Cue::Time)) {
        source.Fail("cuts and cues must be in order of time");
    }
}

void Timeline::OnEnable() {
    if (AutoPlay) Play();
}

void Timeline::Play() {
    Running = true;
    NextCue = 0;
    Mix().Start(0, Set().Clips.front());
    Mix().ShowBones();
    PlaceCamera();
}

void Timeline::Stop() {
    Mix().Layers[0].Playing = false;
    // Running is cleared before Stopped goes out, so a second Stop, even from a listener, raises
    // nothing.
    if (std::exchange(Running, false)) Stopped();
}

float Timeline::Time() const {
    return Mix().Layers[0].Time;
}

void Timeline::Animate(float seconds) {
    if (!Running) return;
    PlayOn(seconds);
    GiveCues();
    if (!Mix().Layers[0].Playing) Stop();
}

void Timeline::GiveCues() {
    for (; NextCue < Cues.size() && Cues[NextCue].Time <= Time(); ++NextCue) {
        const Cue& cue = Cues[NextCue];
        cue.Actor->CrossFade(cue.State, cue.Blend);
    }
}

void Timeline::PlaceCamera() {
    const auto next = std::ranges::upper_bound(Cuts, Time(), {}, &Cut::Time);
    // No cut has begun yet, or there are none and Camera may be unset.
    if (next == Cuts.begin()) return;
    const Cut& cut = next[-1];
    const Cut& before = &cut == &Cuts.front() ? cut : next[-2];
    // With cuts at 0 and 5 and a Blend of 2, time 6 eases 0.5: halfway between the two shots.
    const float share = cut.Blend > 0 ? Eased(Ease::InOutSine, (Time() - cut.Time) / cut.Blend) : 1;
    Camera->SetPosition(engine::Lerp(before.Shot->Position(), cut.Shot->Position(), share));
    Camera->SetRotation(engine::Slerp(ViewOf(before), ViewOf(cut), share));
}

}  // namespace anim
