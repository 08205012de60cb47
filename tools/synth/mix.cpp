/*
 * Mixes the layers of a sound recipe into a finished stereo sound. Each layer's pattern is turned
 * into notes, which are added to both sides at their time and pan. Reverberation follows, then the
 * fold that closes a loop, and last the levelling, which needs the complete mix to measure. Both
 * sides keep the same length throughout, and later steps count on that.
 */
#include <fmt/format.h>

#include <iterator>
#include <map>
#include <sstream>
#include <utility>

#include "engine/core/strings.h"
#include "synth/sound.h"

namespace synth {
namespace {

constexpr float Ceiling = 0.89f;  ///< 1 dB below full scale.
constexpr float LoudnessWindow = 0.15f;
constexpr float SoftHit = 0.45f;
// This is -60 dB, both the point where a sound's end is cut and the level to which echoes fall
// within the room's time.
constexpr float Inaudible = 0.001f;

size_t ToSamples(float seconds) {
    return static_cast<size_t>(std::lround(seconds * SampleRate));
}

/// The pitch of "C4", "F#2" or "Bb3" against A4.
float NoteRatio(std::string_view name) {
    // The position in this string is the number of semitones above C, the dots standing for the
    // black keys; A is at 9. "C4" thus gives 2^(-9/12), about 0.595.
    const size_t letter = std::string_view("C.D.EF.G.A.B").find(name[0]);
    const auto octave = engine::ParseNumber<int>(name.substr(name.size() - 1));
    if (letter == name.npos || !octave) throw std::runtime_error(fmt::format("'{}' is not a note", name));
    const int accidental = (name[1] == '#') - (name[1] == 'b');
    return std::exp2(static_cast<float>(static_cast<int>(letter) + accidental - 9) / 12 +
                     static_cast<float>(*octave - 4));
}

void MixIn(Stereo& mix, const Samples& note, float at, float pan, float gain) {
    const size_t start = ToSamples(at);
    for (Samples* side : {&mix.Left, &mix.Right}) {
        // The squares of the two gains add up to the same sum at any pan from -1 to 1, so a sound
        // keeps its power as it moves: 1 and 1 in the middle, 0 and 1.41 at the far right.
        const float sideGain = gain * std::sqrt(side == &mix.Left ? 1 - pan : 1 + pan);
        side->resize(std::max(side->size(), start + note.size()));
        for (size_t i = 0; i < note.size(); ++i) (*side)[start + i] += note[i] * sideGain;
    }
}

/// Plays a layer's notes, over and over if it has an end to reach.
void PlayPattern(Stereo& mix, const Layer& layer, float end, uint64_t seed) {
    // A layer without notes is a single hit at its own pitch, and is not repeated.
    std::istringstream text(layer.notes.empty() ? "x" : layer.notes);
    std::vector<std::string> steps{std::istream_iterator<std::string>(text), {}};
    std::erase(steps, "|");
    const bool repeats = end > 0 && !layer.notes.empty();
    // An end of 4 seconds with steps of 0.125 from 0 makes 32 steps, however short the pattern.
    const size_t count = repeats ? std::lround((end - layer.at) / layer.step) : steps.size();

    std::map<std::pair<std::string, size_t>, Samples> played;
    for (size_t index = 0; index < count; ++index) {
        const std::string& step = steps[index % steps.size()];
        if (step == "." || step == "-") continue;
        // In "C4 - - E4" the first note has two ties and is held two steps longer. When the
        // pattern repeats, ties run on across its end.
        size_t ties = 0;
        while (index + ties + 1 < count && steps[(index + ties + 1) % steps.size()] == "-") ++ties;

        for (const std::string_view name : engine::Split(step, '+')) {
            // A note is synthesized once for each name and number of ties, and repeats reuse those
            // samples, with the seed of the first.
            Samples& note = played[{std::string(name), ties}];
            const float ratio = name == "x" || name == "o" ? 1 : NoteRatio(name);
            if (note.empty()) note = PlayNote(layer, ratio, static_cast<float>(ties) * layer.step, seed + index);
            MixIn(mix, note, layer.at + static_cast<float>(index) * layer.step, layer.pan, name == "o" ? SoftHit : 1);
        }
    }
}

/// Damped echoes side by side, then smeared. `spread` makes one ear's room differ from the other's.
void Reverberate(Samples& samples, float amount, float room, size_t spread) {
    constexpr size_t Echoes[] = {1213, 1361, 1499, 1657, 1831, 1999}, Smears[] = {557, 347, 211};
    constexpr float Dullness = 0.35f;
    samples.resize(samples.size() + ToSamples(room));
    Samples wet(samples.size());
    for (const size_t delay : Echoes) {
        // The loss on each trip round the line, chosen so that the trips within `room` seconds
        // multiply to Inaudible. A delay of 1213 samples and a room of 1 second give about 0.83.
        const float feedback = std::pow(Inaudible, static_cast<float>(delay) / SampleRate / room);
        Samples line(delay + spread);
        float dulled = 0;
        for (size_t i = 0; i < samples.size(); ++i) {
            float& slot = line[i % line.size()];
            // Blends in the previous output, so that high frequencies die away faster with each
            // echo.
            dulled = engine::Lerp(slot, dulled, Dullness);
            wet[i] += slot / std::size(Echoes);
            // Written only after the slot was read, as it holds what went in one full delay
            // earlier.
            slot = samples[i] + dulled * feedback;
        }
    }
    for (const size_t delay : Smears) {
        Samples line(delay + spread);
        for (size_t i = 0; i < wet.size(); ++i) {
            float& slot = line[i % line.size()];
            const float entering = wet[i] + slot * 0.6f;
            // An all-pass filter: it spreads the echoes in time and leaves the balance of
            // frequencies as it was.
            wet[i] = std::exchange(slot, entering) - entering * 0.6f;
        }
    }
    for (size_t i = 0; i < samples.size(); ++i) samples[i] += wet[i] * amount;
}

/// What rings on past the end is heard under the beginning, so that the loop has no seam.
void WrapAround(Samples& samples, size_t length) {
    // The remainder lets a tail longer than the loop wrap round several times.
    for (size_t i = length; i < samples.size(); ++i) samples[i % length] += samples[i];
    samples.resize(length);
}

/// The RMS of the loudest moment.
float Loudness(const Stereo& mix) {
    const size_t window = ToSamples(LoudnessWindow);
    const auto power = [&](size_t i) { return (mix.Left[i] * mix.Left[i] + mix.Right[i] * mix.Right[i]) / 2.0; };
    double sum = 0, most = 0;
    for (size_t i = 0; i < mix.Left.size(); ++i) {
        // A running sum over the last 6615 samples. The division below is by the full window even
        // for a shorter sound, so a brief click measures quieter than its peak suggests.
        sum += power(i) - (i >= window ? power(i - window) : 0);
        most = std::max(most, sum);
    }
    return static_cast<float>(std::sqrt(most / static_cast<double>(window)));
}

void TrimSilentEnd(Stereo& mix) {
    while (!mix.Left.empty() && std::abs(mix.Left.back()) < Inaudible) mix.Left.pop_back();
    // The left side decides the end, and the right must match it because each WAV frame takes a
    // sample from both.
    mix.Right.resize(mix.Left.size());
}

}  // namespace

Stereo Render(const Sound& sound) {
    Stereo mix;
    uint64_t seed = 0;
    for (const Layer& layer : sound.children) {
        // Without an end of its own a layer plays up to the loop's, and with neither it plays
        // once. Seeds 1000 apart keep the layers' notes from sharing random streams in patterns of
        // up to 1000 steps.
        PlayPattern(mix, layer, layer.until > 0 ? layer.until : sound.loop, seed += 1000);
    }
    for (Samples* side : {&mix.Left, &mix.Right}) {
        if (sound.reverb > 0) Reverberate(*side, sound.reverb, sound.room, side == &mix.Left ? 0 : 29);
        // Comes after the reverberation, so that its tail is folded into the beginning too.
        if (sound.loop > 0) WrapAround(*side, ToSamples(sound.loop));
    }

    const float loudness = Loudness(mix);
    if (!(loudness > 0)) throw std::runtime_error("it is silent");
    // The level is in decibels: -14 asks for a loudness of about 0.2.
    const float gain = std::pow(10.f, sound.level / 20) / loudness;
    for (Samples* side : {&mix.Left, &mix.Right}) {
        // Quiet samples pass almost unchanged and loud ones bend towards the ceiling: 0.2 becomes
        // 0.197, and 2 becomes 0.87.
        for (float& sample : *side) sample = Ceiling * std::tanh(sample * gain / Ceiling);
    }
    // A loop keeps its exact length, silence included, or it would repeat too early.
    if (sound.loop == 0) TrimSilentEnd(mix);
    return mix;
}

}  // namespace synth
