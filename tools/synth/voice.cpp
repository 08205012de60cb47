/*
 * Renders one note of a layer into a buffer of samples, from oscillator through filters to
 * envelope. PlayNote runs a Voice at two rates: Control reads the layer's curves and sets pitch,
 * brightness, swell and filter tuning once per block, and Next makes each sample from those held
 * values. Control must come before the first Next, since the step and the filter gains start at
 * zero.
 */
#include <numbers>

#include "engine/core/random.h"
#include "synth/sound.h"

namespace synth {
namespace {

constexpr float Turn = 2 * std::numbers::pi_v<float>;
constexpr int SamplesPerControl = 16;  ///< Pitch and filters move this much more rarely than samples come.

/// The first three resonances of the mouth, for each Vowel.
constexpr engine::Vec3 Formants[] = {
    {730, 1090, 2440}, {530, 1840, 2480}, {300, 2200, 3000}, {520, 840, 2410}, {320, 760, 2240}};
constexpr engine::Vec3 FormantGains{1, 0.6f, 0.25f};
constexpr float FormantSharpness = 6;

/// The two neighbours in a list that is spread over 0..1, and how far `share` is between them.
struct Between {
    // The count must be at least 1, as count - 1 would wrap at 0. Three points and a share of 0.75
    // give place 1.5, so First is 1, Second 2 and Share 0.5. At share 1 First is already the last
    // point, and the min keeps Second from passing it.
    Between(size_t count, float share) {
        const float place = engine::Clamp01(share) * static_cast<float>(count - 1);
        First = static_cast<size_t>(place);
        Second = std::min(First + 1, count - 1);
        Share = place - static_cast<float>(First);
    }

    size_t First, Second;
    float Share;
};

/// A state-variable filter, which stays stable while its frequency sweeps.
class Filter {
public:
    struct Bands {
        float Low, Band, High;
    };

    void Tune(float frequency, float resonance) {
        // The cap at 0.45 of the sample rate keeps the tangent short of its pole at 0.5.
        Gain = std::tan(Turn / 2 * std::min(frequency / SampleRate, 0.45f));
        Damping = 1 / resonance;
    }

    Bands Pass(float sample) {
        const float high = (sample - (Damping + Gain) * BandState - LowState) / (1 + Gain * (Gain + Damping));
        const float band = Gain * high + BandState;
        const float low = Gain * band + LowState;
        BandState = Gain * high + band;
        LowState = Gain * band + low;
        // Scaling by Damping holds the band's peak at 1 whatever the resonance.
        return {low, band * Damping, high};
    }

private:
    float Gain = 0, Damping = 1, BandState = 0, LowState = 0;
};

/// Rounds off a saw's step, which would otherwise alias.
float SoftSaw(float phase, float step) {
    // The edge runs from -1 to 0 in the step after the wrap and from 0 to 1 in the step before it.
    // Its square pulls both sides to 0 where they meet: at phase 0, -1 + 1 = 0.
    const float edge = phase < step ? phase / step - 1 : phase > 1 - step ? (phase - 1) / step + 1 : 0;
    return 2 * phase - 1 + (phase < step ? 1 : -1) * edge * edge;
}

class Voice {
public:
    Voice(const Layer& layer, float ratio, uint64_t seed) : Recipe(layer), Ratio(ratio), Chance(seed) {}

    void Control(float seconds, float share) {
        // Smoothed once per control tick, so changing SamplesPerControl also changes how fast the
        // roughness wanders.
        Wobble = engine::Lerp(Wobble, Chance.Range(-1.f, 1.f), 0.12f);
        const float bend = 1 + Recipe.vibrato.y * std::sin(Turn * Recipe.vibrato.x * seconds) + Recipe.rough * Wobble;
        Step = Recipe.pitch.At(share) * Ratio * bend / SampleRate;
        Brightness = Recipe.fm.y * (1 - share) * (1 - share);
        // A depth of 0.4 moves the swell between 1 and 0.6, starting at 1.
        Swell = 1 - Recipe.tremolo.y * (0.5f - 0.5f * std::cos(Turn * Recipe.tremolo.x * seconds));

        if (Recipe.lowpass) Low.Tune(Recipe.lowpass.At(share), Recipe.resonance);
        if (Recipe.highpass) High.Tune(Recipe.highpass.At(share), 0.7f);
        if (Recipe.bandpass) Band.Tune(Recipe.bandpass.At(share), Recipe.resonance);
        if (!Recipe.vowels.empty()) ShapeMouth(share);
    }

    float Next() {
        float sample = Oscillate(Phases[0], Step);
        if (Recipe.detune > 0) {
            sample +=
                Oscillate(Phases[1], Step * (1 + Recipe.detune)) + Oscillate(Phases[2], Step * (1 - Recipe.detune));
            sample *= 0.55f;
        }
        if (!Recipe.vowels.empty()) sample = Speak(sample);
        if (Recipe.bandpass) sample = Band.Pass(sample).Band;
        // Bounds the sample to -1..1 and adds overtones, which the lowpass after it can still
        // soften.
        if (Recipe.drive > 0) sample = std::tanh(sample * Recipe.drive);
        if (Recipe.lowpass) sample = Low.Pass(sample).Low;
        if (Recipe.highpass) sample = High.Pass(sample).High;
        return sample * Swell;
    }

private:
    float Oscillate(float& phase, float step) {
        phase = glm::fract(phase + step);
        switch (Recipe.wave) {
            case Wave::sine:
                ModulatorPhase = glm::fract(ModulatorPhase + step * Recipe.fm.x);
                return std::sin(Turn * phase + Brightness * std::sin(Turn * ModulatorPhase));
            case Wave::triangle: return 4 * std::abs(phase - 0.5f) - 1;
            case Wave::saw: return SoftSaw(phase, step);
            // Two saws half a turn apart cancel their slopes and leave two flat levels: at phase
            // 0.25, -0.5 - 0.5 = -1.
            case Wave::square: return SoftSaw(phase, step) - SoftSaw(glm::fract(phase + 0.5f), step);
            case Wave::noise: return Chance.Range(-1.f, 1.f);
            // The step acts as a chance per sample, so the pitch sets how densely the clicks come.
            case Wave::crackle: return Chance.Value() < step ? Chance.Range(-8.f, 8.f) : 0;
        }
        return 0;
    }

    void ShapeMouth(float share) {
        const Between vowels(Recipe.vowels.size(), share);
        // Formants is indexed by the vowel's number, so its rows must keep the order of the enum.
        const engine::Vec3 formants = engine::Lerp(Formants[engine::ToInt(Recipe.vowels[vowels.First])],
                                                   Formants[engine::ToInt(Recipe.vowels[vowels.Second])], vowels.Share);
        for (int i = 0; i < 3; ++i) Mouth[i].Tune(formants[i], FormantSharpness);
    }

    float Speak(float throat) {
        float sample = 0;
        for (int i = 0; i < 3; ++i) sample += Mouth[i].Pass(throat).Band * FormantGains[i];
        return 3 * sample;
    }

    // Held by reference, so the layer must outlive the voice.
    const Layer& Recipe;
    float Ratio;
    engine::RandomStream Chance;
    Filter Low, High, Band, Mouth[3];
    float Phases[3] = {0, 0.37f, 0.71f};
    float ModulatorPhase = 0, Step = 0, Wobble = 0, Brightness = 0, Swell = 1;
};

float Envelope(const Layer& layer, float seconds, float sustain) {
    if (seconds < layer.attack) return seconds / layer.attack;
    // Sustain shifts both ends, so the fall keeps its duration while the note grows longer.
    const float falling = engine::InverseLerp(layer.attack + layer.hold + sustain, layer.length + sustain, seconds);
    return std::pow(1 - falling, layer.fall);
}

}  // namespace

float Curve::At(float share) const {
    const Between points(Points.size(), share);
    // Interpolates by ratio, so equal shares give equal musical intervals: halfway from 200 to 800
    // is 400.
    return Points[points.First] * std::pow(Points[points.Second] / Points[points.First], points.Share);
}

void Curve::Read(const engine::Node& node, const engine::ReadContext&) {
    Points = node.As<std::vector<float>>();
    // At divides by a point and raises the ratio to a fraction, which zero or mixed signs would
    // turn into infinity or NaN.
    if (std::ranges::any_of(Points, [](float point) { return point <= 0; })) node.Fail("a frequency must be above 0");
}

Samples PlayNote(const Layer& layer, float ratio, float sustain, uint64_t seed) {
    Voice voice(layer, ratio, seed);
    Samples samples(static_cast<size_t>((layer.length + sustain) * SampleRate));
    for (size_t i = 0; i < samples.size(); ++i) {
        const float seconds = static_cast<float>(i) / SampleRate;
        // The share spans the sustained length, so the curves stretch with the note, unlike the
        // envelope's fall.
        if (i % SamplesPerControl == 0) voice.Control(seconds, seconds / (layer.length + sustain));
        samples[i] = voice.Next() * Envelope(layer, seconds, sustain) * layer.gain;
    }
    return samples;
}

}  // namespace synth
