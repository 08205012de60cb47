/*
 * Plays single clips on layer 0 of the mixer, where the speed, time and playing flag are kept.
 */
#include "engine/anim/clip_player.h"

#include <fmt/format.h>

#include "engine/anim/mixer.h"

namespace anim {

REGISTER_COMPONENT(ClipPlayer, Playback)

void ClipPlayer::OnFirstLoad(const engine::Node& source) {
    Playback::OnFirstLoad(source);
    // A wrong name fails at loading, with its place in the source, and not first when the player
    // is enabled.
    if (!AutoPlay.empty() && !Has(AutoPlay)) source.Fail(fmt::format("there is no clip '{}'", AutoPlay));
}

void ClipPlayer::OnEnable() {
    if (AutoPlay.empty()) return;
    Play(AutoPlay);
    Mix().ShowBones();
}

void ClipPlayer::OnDisable() {
    Stop();
}

void ClipPlayer::Play(std::string_view clip, float speed, float startTime) {
    Mix().Start(0, ClipNamed(clip));
    Mix().Layers[0].Speed = speed;
    Mix().Layers[0].Time = startTime;
}

void ClipPlayer::CrossFade(std::string_view clip, float seconds) {
    if (IsPlaying(clip)) return;
    Mix().Start(0, ClipNamed(clip), seconds);
    // An earlier Play may have left another speed on the layer.
    Mix().Layers[0].Speed = 1;
}

void ClipPlayer::Stop() {
    Mix().Layers[0].Playing = false;
}

bool ClipPlayer::IsPlaying() const {
    return Mix().Layers[0].Playing;
}

bool ClipPlayer::IsPlaying(std::string_view clip) const {
    // Playing is tested first, since Current may be null before a clip has started.
    return IsPlaying() && Mix().Layers[0].Current->Name == clip;
}

}  // namespace anim
