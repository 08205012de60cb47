#include "engine/audio/mixer.h"

#define AL_ALEXT_PROTOTYPES
#include <AL/al.h>
#include <AL/alext.h>
#include <dlfcn.h>

#include <algorithm>
#include <cstdlib>
#include <cmath>
#include <tuple>

#include "engine/audio/clip.h"

namespace audio {
namespace {

constexpr int VoiceCount = 64;
constexpr int LoopbackRate = 44100;

Mixer* current = nullptr;
Mixer::PlayId lastPlay = 0;

/// The sound library's space is right-handed.
glm::vec3 Mirrored(glm::vec3 vector) {
    return {vector.x, vector.y, -vector.z};
}

bool IsSounding(ALuint source) {
    ALint state = 0;
    alGetSourcei(source, AL_SOURCE_STATE, &state);
    return state == AL_PLAYING;
}

/// While it lives, the sound libraries keep quiet about a machine with no sound card, which would otherwise fill the
/// error output with a dozen lines; the caller says in one line that the game is silent.
class QuietSearch {
public:
    QuietSearch() {
        // Each step of the search the sound library logs as an error unless told otherwise; a player who sets the
        // level himself sees them.
        setenv("ALSOFT_LOGLEVEL", "0", 0);
        // The card library is loaded by the sound library only when it looks for a device; loaded here first, it is
        // the same copy, and takes a handler that swallows its messages.
        Cards = dlopen("libasound.so.2", RTLD_NOW | RTLD_LOCAL);
        if (Cards) SetHandler = reinterpret_cast<HandlerSetter>(dlsym(Cards, "snd_lib_error_set_handler"));
        if (SetHandler) SetHandler(&Ignore);
    }
    ~QuietSearch() {
        if (SetHandler) SetHandler(nullptr);  // Its own handler again, for faults once a device is open.
        if (Cards) dlclose(Cards);
    }
    QuietSearch(const QuietSearch&) = delete;
    QuietSearch& operator=(const QuietSearch&) = delete;

private:
    using Handler = void (*)(const char*, int, const char*, int, const char*, ...);
    using HandlerSetter = int (*)(Handler);
    static void Ignore(const char*, int, const char*, int, const char*, ...) {}

    void* Cards = nullptr;
    HandlerSetter SetHandler = nullptr;
};

ALCdevice* OpenDevice(bool loopback) {
    if (loopback) return alcLoopbackOpenDeviceSOFT(nullptr);
    const QuietSearch quiet;
    return alcOpenDevice(nullptr);
}

}  // namespace

std::unique_ptr<Mixer> Mixer::Open(Output::Kind kind) {
    const bool loopback = kind == Output::Kind::Loopback;
    ALCdevice* device = OpenDevice(loopback);
    if (!device) return nullptr;

    std::vector<ALCint> attributes = {ALC_OUTPUT_LIMITER_SOFT, ALC_TRUE};
    if (loopback) {
        attributes.insert(attributes.end(), {ALC_FORMAT_CHANNELS_SOFT, ALC_STEREO_SOFT, ALC_FORMAT_TYPE_SOFT,
                                             ALC_FLOAT_SOFT, ALC_FREQUENCY, LoopbackRate});
    }
    attributes.push_back(0);
    ALCcontext* context = alcCreateContext(device, attributes.data());
    if (!context) {
        alcCloseDevice(device);
        return nullptr;
    }
    return std::make_unique<Mixer>(device, context);
}

Mixer* Mixer::Current() {
    return current;
}

Mixer::Mixer(ALCdevice* device, ALCcontext* context) : Device(device), Context(context), Voices(VoiceCount) {
    alcMakeContextCurrent(Context);
    for (Voice& voice : Voices) alGenSources(1, &voice.Source);
    current = this;
}

Mixer::~Mixer() {
    current = nullptr;
    for (const Voice& voice : Voices) alDeleteSources(1, &voice.Source);
    for (const auto& [clip, buffer] : Buffers) alDeleteBuffers(1, &buffer);
    alcMakeContextCurrent(nullptr);
    alcDestroyContext(Context);
    alcCloseDevice(Device);
}

Mixer::PlayId Mixer::Play(const std::shared_ptr<const Clip>& clip, bool loop, const Placement& placement) {
    Voice& voice = FreeVoice();
    voice.Play = ++lastPlay;
    voice.Loop = loop;
    alSourceStop(voice.Source);
    alSourcei(voice.Source, AL_BUFFER, static_cast<ALint>(BufferOf(clip)));
    alSourcei(voice.Source, AL_LOOPING, loop);
    Place(voice.Play, placement);
    alSourcePlay(voice.Source);
    return voice.Play;
}

void Mixer::Place(PlayId play, const Placement& placement) {
    const Voice* voice = FindVoice(play);
    if (!voice) return;
    const glm::vec3 position = placement.Positional ? Mirrored(placement.Position) : glm::vec3(0);
    alSourcef(voice->Source, AL_GAIN, placement.Gain);
    alSourcei(voice->Source, AL_SOURCE_RELATIVE, !placement.Positional);
    alSourcei(voice->Source, AL_SOURCE_SPATIALIZE_SOFT, placement.Positional);
    alSourcef(voice->Source, AL_REFERENCE_DISTANCE, placement.FullVolumeDistance);
    alSource3f(voice->Source, AL_POSITION, position.x, position.y, position.z);
}

void Mixer::Stop(PlayId play) {
    if (const Voice* voice = FindVoice(play)) alSourceStop(voice->Source);
}

void Mixer::PlaceListener(glm::vec3 position, glm::quat rotation) {
    const glm::vec3 at = Mirrored(position);
    const glm::vec3 forward = Mirrored(rotation * glm::vec3(0, 0, 1));
    const glm::vec3 up = Mirrored(rotation * glm::vec3(0, 1, 0));
    const ALfloat orientation[] = {forward.x, forward.y, forward.z, up.x, up.y, up.z};
    alListener3f(AL_POSITION, at.x, at.y, at.z);
    alListenerfv(AL_ORIENTATION, orientation);
}

std::vector<float> Mixer::Render(float seconds) {
    const auto frames = static_cast<ALCsizei>(std::lround(seconds * LoopbackRate));
    std::vector<float> samples(2 * frames);
    alcRenderSamplesSOFT(Device, samples.data(), frames);
    return samples;
}

Mixer::Voice* Mixer::FindVoice(PlayId play) {
    const auto voice = std::ranges::find(Voices, play, &Voice::Play);
    return play == 0 || voice == Voices.end() ? nullptr : &*voice;
}

Mixer::Voice& Mixer::FreeVoice() {
    const auto idle = std::ranges::find_if_not(Voices, IsSounding, &Voice::Source);
    if (idle != Voices.end()) return *idle;
    return *std::ranges::min_element(Voices, {}, [](const Voice& voice) { return std::tuple(voice.Loop, voice.Play); });
}

unsigned Mixer::BufferOf(const std::shared_ptr<const Clip>& clip) {
    const auto [entry, isNew] = Buffers.try_emplace(clip, 0);
    if (isNew) {
        alGenBuffers(1, &entry->second);
        alBufferData(entry->second, clip->Channels == 1 ? AL_FORMAT_MONO16 : AL_FORMAT_STEREO16, clip->Samples.data(),
                     static_cast<ALsizei>(clip->Samples.size() * sizeof(std::int16_t)), clip->SampleRate);
    }
    return entry->second;
}

}  // namespace audio
