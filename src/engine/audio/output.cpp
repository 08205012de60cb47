/*
 * Owns the mixer that sounds the game and boils a rendered stretch of its mix down to loudness
 * figures, which stay zero when there is no mixer.
 */
#include "engine/audio/output.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/mixer.h"
#include "engine/core/log.h"

namespace audio {

Output::Output(Kind kind) : Open(Mixer::Open(kind)) {
    if (!Open) engine::LogWarning("No sound device: the game will be silent.");
}

Output::~Output() = default;

Output::Levels Output::Record(float seconds) {
    const std::vector<float> samples = Open ? Open->Render(seconds) : std::vector<float>();
    if (samples.empty()) return {};

    Levels levels;
    double squares[2] = {};
    for (std::size_t index = 0; index < samples.size(); ++index) {
        // Samples alternate between the ears, left first: {0.5, 0, 0.5, 0} sums to {0.5, 0} over 2
        // frames, so Left is 0.5.
        squares[index % 2] += samples[index] * samples[index];
        levels.Peak = std::max(levels.Peak, std::abs(samples[index]));
    }
    const double frames = static_cast<double>(samples.size()) / 2;
    levels.Left = static_cast<float>(std::sqrt(squares[0] / frames));
    levels.Right = static_cast<float>(std::sqrt(squares[1] / frames));
    return levels;
}

}  // namespace audio
