#pragma once

#include <string>
#include <vector>

#include "engine/core/read.h"

// What a sound recipe says. docs/content/sounds.md describes it for authors.
namespace synth {

inline constexpr float SampleRate = 44100;

using Samples = std::vector<float>;

struct Stereo {
    Samples Left, Right;
};

/// Values spread evenly over a note's length. Between them it glides by ratio, as the ear hears pitch.
struct Curve {
    std::vector<float> Points;

    explicit operator bool() const { return !Points.empty(); }
    float At(float share) const;
    void Read(const engine::Node& node, const engine::ReadContext& context);
};

ENUM(Wave, sine, triangle, saw, square, noise, crackle)
ENUM(Vowel, a, e, i, o, u)

struct Layer {
    Wave wave = Wave::sine;
    Curve pitch{{440}};
    float detune = 0;
    float rough = 0;
    engine::Vec2 vibrato;  ///< Rate and depth.
    engine::Vec2 fm;       ///< Frequency ratio and depth.

    Curve lowpass, highpass, bandpass;
    float resonance = 0.7f;
    std::vector<Vowel> vowels;
    float drive = 0;

    float at = 0;
    float length = 0.2f;
    float attack = 0.002f;
    float hold = 0;
    float fall = 3;
    engine::Vec2 tremolo;  ///< Rate and depth.
    float gain = 1;
    float pan = 0;

    std::string notes;
    float step = 0.125f;
    float until = 0;

    FIELDS(wave, pitch, detune, rough, vibrato, fm, lowpass, highpass, bandpass, resonance, vowels, drive, at, length,
           attack, hold, fall, tremolo, gain, pan, notes, step, until)
};

struct Sound {
    std::vector<Layer> children;
    float level = -14;
    float reverb = 0;
    float room = 1;
    float loop = 0;

    FIELDS(children, level, reverb, room, loop)
};

/// One note of a layer: `ratio` scales its pitch, and `sustain` seconds are added to its hold.
Samples PlayNote(const Layer& layer, float ratio, float sustain, uint64_t seed);

/// All layers mixed, with reverberation, at the sound's level.
Stereo Render(const Sound& sound);

}  // namespace synth
