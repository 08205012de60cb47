#pragma once

#include <vector>

#include "engine/audio/source.h"
#include "engine/scene/event.h"
#include "engine/scene/system.h"

namespace audio {

/// Keeps what is heard in step with the world's sources and listeners.
class Soundscape : public engine::System {
public:
    static Soundscape& Get() { return engine::SystemOf<Soundscape>(); }

    /// A source has begun a clip, at that volume (0 when muted).
    engine::Event<const Clip&, float> Began;

    void Step(engine::Phase phase) override;

private:
    friend class Source;
    friend class Listener;

    void PlaceListener() const;

    std::vector<engine::Handle<Source>> Sounding;
    std::vector<engine::Handle<Listener>> Listeners;
};

}  // namespace audio
