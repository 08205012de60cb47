/*
 * Keeps a record of each clip begun, with its mixer id and the real time at which it ends, and
 * tells the mixer what to start, move and stop. Begin enters the source in the soundscape's list;
 * each Present step then places the listener, drops sources with no records left and refreshes the
 * others.
 */
#include "engine/audio/source.h"

#include <algorithm>
#include <limits>

#include "engine/audio/mixer.h"
#include "engine/audio/soundscape.h"
#include "engine/scene/time.h"

namespace audio {

// The names that templates use.
using AudioSource = Source;
using AudioListener = Listener;
REGISTER_COMPONENT(AudioSource)
REGISTER_COMPONENT(AudioListener)

void Source::Play(const ClipPtr& clip) {
    // This runs even when Begin then refuses the clip, so playing a null clip just ends the
    // current one.
    StopClip();
    Begin(clip, false);
}

void Source::PlayOneShot(const ClipPtr& clip) {
    Begin(clip, true);
}

void Source::Stop() {
    if (Mixer* mixer = Mixer::Current()) {
        for (const Playing& play : Plays) mixer->Stop(play.Id);
    }
    Plays.clear();
}

bool Source::IsPlaying() const {
    return std::ranges::any_of(Plays, [](const Playing& play) { return engine::Time::RealNow() < play.EndsAt; });
}

void Source::OnDisable() {
    StopClip();
}

void Source::Begin(const ClipPtr& clip, bool oneShot) {
    if (!clip || !IsLive()) return;
    Soundscape& soundscape = Soundscape::Get();
    // The ears are placed before the clip starts, as the next Step may come only after it is first
    // heard.
    soundscape.PlaceListener();

    const bool loop = Loop && !oneShot;
    const Placement placement = CurrentPlacement();
    Mixer* mixer = Mixer::Current();
    const double endsAt = loop ? std::numeric_limits<double>::infinity() : engine::Time::RealNow() + clip->Length();
    // The record is kept without a mixer too, with id 0, so that IsPlaying gives the same answer.
    Plays.push_back({mixer ? mixer->Play(clip, loop, placement) : 0, endsAt, oneShot});

    if (std::ranges::count(soundscape.Sounding, engine::Handle<Source>(this)) == 0) soundscape.Sounding.push_back(this);
    soundscape.Began(*clip, placement.Gain);
}

void Source::StopClip() {
    // At most one record is not a one-shot, because Play clears the old one before it begins
    // another.
    const auto play = std::ranges::find(Plays, false, &Playing::OneShot);
    if (play == Plays.end()) return;
    if (Mixer* mixer = Mixer::Current()) mixer->Stop(play->Id);
    Plays.erase(play);
}

void Source::Refresh() {
    std::erase_if(Plays, [](const Playing& play) { return engine::Time::RealNow() >= play.EndsAt; });
    if (Mixer* mixer = Mixer::Current()) {
        for (const Playing& play : Plays) mixer->Place(play.Id, CurrentPlacement());
    }
}

Placement Source::CurrentPlacement() const {
    return {Mute ? 0 : engine::Clamp01(Volume), Positional, Owner().Position(), FullVolumeDistance};
}

void Listener::OnEnable() {
    Soundscape::Get().Listeners.push_back(this);
}

void Listener::OnDisable() {
    std::erase(Soundscape::Get().Listeners, engine::Handle<Listener>(this));
}

void Soundscape::Step(engine::Phase phase) {
    if (phase != engine::Phase::Present) return;
    PlaceListener();
    // Dead handles go first, since the loop below follows every handle that is left.
    std::erase_if(Sounding, [](const engine::Handle<Source>& source) { return !source || source->Plays.empty(); });
    for (const engine::Handle<Source>& source : Sounding) source->Refresh();
}

void Soundscape::PlaceListener() const {
    Mixer* mixer = Mixer::Current();
    if (!mixer || Listeners.empty()) return;
    const engine::Object& ears = Listeners.back()->Owner();
    mixer->PlaceListener(ears.Position(), ears.Rotation());
}

}  // namespace audio
