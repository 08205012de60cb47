#pragma once

#include <AL/alc.h>

#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "engine/audio/output.h"

namespace audio {

struct Clip;

/// How a playing clip is heard.
struct Placement {
    float Gain = 1;
    bool Positional = false;
    glm::vec3 Position{0};
    float FullVolumeDistance = 1;
};

/// The sound library behind sources and listeners: an open device with a fixed number of voices.
class Mixer {
public:
    /// Names one play of a clip. Once the play is over, the name means nothing and using it is harmless.
    using PlayId = std::uint64_t;

    /// Null when the device cannot be opened.
    static std::unique_ptr<Mixer> Open(Output::Kind kind);
    /// Null while no output is open.
    static Mixer* Current();

    Mixer(ALCdevice* device, ALCcontext* context);
    Mixer(const Mixer&) = delete;
    Mixer& operator=(const Mixer&) = delete;
    ~Mixer();

    /// With every voice busy, this takes over the oldest one that does not loop.
    PlayId Play(const std::shared_ptr<const Clip>& clip, bool loop, const Placement& placement);
    void Place(PlayId play, const Placement& placement);
    void Stop(PlayId play);

    void PlaceListener(glm::vec3 position, glm::quat rotation);

    /// Interleaved stereo samples from a loopback device.
    std::vector<float> Render(float seconds);

private:
    struct Voice {
        unsigned Source = 0;
        PlayId Play = 0;
        bool Loop = false;
    };

    Voice* FindVoice(PlayId play);
    Voice& FreeVoice();
    unsigned BufferOf(const std::shared_ptr<const Clip>& clip);

    ALCdevice* Device;
    ALCcontext* Context;
    std::vector<Voice> Voices;
    std::map<std::shared_ptr<const Clip>, unsigned> Buffers;
};

}  // namespace audio
