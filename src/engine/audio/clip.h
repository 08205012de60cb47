#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace audio {

/// A sound in memory: 16-bit samples, interleaved when there are two channels.
struct Clip {
    std::string Path;  ///< The resource path that it was loaded by.
    int Channels = 1;
    int SampleRate = 44100;
    std::vector<std::int16_t> Samples;

    float Length() const { return static_cast<float>(Samples.size()) / static_cast<float>(Channels * SampleRate); }
};

using ClipPtr = std::shared_ptr<const Clip>;

/// Reads the resource "Sounds/SE/Name" from the content file sounds/SE/Name.wav. Null when there is no such file; a
/// file that is not a 16-bit mono or stereo WAV is also reported as an error.
ClipPtr LoadClip(std::string_view resourcePath);

}  // namespace audio
