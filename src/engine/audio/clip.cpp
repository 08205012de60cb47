/*
 * Turns a resource path into a shared, read-only clip by decoding its WAV file with SDL and
 * copying the samples out of SDL's buffer.
 */
#include "engine/audio/clip.h"

#include <SDL.h>

#include <cstring>

#include "engine/core/content_files.h"
#include "engine/core/log.h"

namespace audio {

ClipPtr LoadClip(std::string_view resourcePath) {
    constexpr std::string_view Folder = "Sounds/";
    if (!resourcePath.starts_with(Folder)) return nullptr;
    const auto file = engine::content::Locate(fmt::format("sounds/{}.wav", resourcePath.substr(Folder.size())));
    if (!file) return nullptr;

    SDL_AudioSpec format{};
    Uint8* bytes = nullptr;
    Uint32 size = 0;
    const bool loaded = SDL_LoadWAV(file->c_str(), &format, &bytes, &size) != nullptr;
    // Takes ownership before the format is checked, so the early return frees the buffer too.
    const std::unique_ptr<Uint8, decltype(&SDL_FreeWAV)> release(bytes, SDL_FreeWAV);
    if (!loaded || format.format != AUDIO_S16SYS || format.channels > 2) {
        engine::LogError("{}: not a 16-bit mono or stereo WAV file", *file);
        return nullptr;
    }

    auto clip = std::make_shared<Clip>();
    clip->Path = resourcePath;
    clip->Channels = format.channels;
    clip->SampleRate = format.freq;
    // Size is in bytes: 8820 bytes make 4410 samples. An odd last byte is dropped, and the copy
    // uses the rounded size.
    clip->Samples.resize(size / sizeof(std::int16_t));
    std::memcpy(clip->Samples.data(), bytes, clip->Samples.size() * sizeof(std::int16_t));
    return clip;
}

}  // namespace audio
