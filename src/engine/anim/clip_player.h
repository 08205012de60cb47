#pragma once

#include "engine/anim/playback.h"

namespace anim {

/// Plays one clip at a time, when told to. A clip that ends or is stopped leaves its last pose.
///
///     ClipPlayer: {Clips: weapons/rifle}
///     ClipPlayer: {Clips: effects/pulse, AutoPlay: Pulse}
class ClipPlayer : public Playback {
public:
    /// Starts the clip afresh, `startTime` seconds in. An unknown clip is an error.
    void Play(std::string_view clip, float speed = 1, float startTime = 0);
    /// Blends into the clip; if that is already playing it goes on undisturbed.
    void CrossFade(std::string_view clip, float seconds);
    void Stop();

    bool IsPlaying() const;
    bool IsPlaying(std::string_view clip) const;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnFirstLoad(const engine::Node& source) override;

private:
    void Animate(float seconds) override { PlayOn(seconds); }

    std::string AutoPlay;  ///< Starts whenever the player is enabled or shown.
    FIELDS(AutoPlay)
};

}  // namespace anim
