#pragma once

#include <cstdint>
#include <vector>

#include "engine/audio/clip.h"
#include "engine/scene/component.h"

namespace audio {

struct Placement;

/// Plays clips from its object. What counts as playing follows the world's real time, never the sound device, so a run
/// is the same with sound and without. Changes to the fields are heard from the end of the frame.
class Source : public engine::Component {
public:
    float Volume = 1;
    bool Mute = false;
    bool Loop = false;             ///< For Play; a one-shot never loops.
    bool Positional = false;       ///< Heard from its object's direction, and fainter with distance.
    float FullVolumeDistance = 4;  ///< Metres. At twice this it is half as loud.
    FIELDS(Volume, Mute, Loop, Positional, FullVolumeDistance)

    /// Plays `clip` in place of what the last Play began. It stops with the object.
    void Play(const ClipPtr& clip);
    /// Plays `clip` over whatever else sounds. It rings out even if the object is hidden or destroyed.
    void PlayOneShot(const ClipPtr& clip);
    /// Stops one-shots too.
    void Stop();
    bool IsPlaying() const;

protected:
    void OnDisable() override;

private:
    friend class Soundscape;

    struct Playing {
        std::uint64_t Id;
        double EndsAt;
        bool OneShot;
    };

    void Begin(const ClipPtr& clip, bool oneShot);
    void StopClip();
    void Refresh();
    Placement CurrentPlacement() const;

    std::vector<Playing> Plays;
};

/// The ears of the scene. Of several, the one enabled last hears.
class Listener : public engine::Component {
protected:
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace audio
