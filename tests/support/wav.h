#pragma once

#include <cmath>
#include <cstdint>
#include <string>

/// The bytes of a mono WAV file with a steady tone at half of full scale.
inline std::string ToneWav(float seconds) {
    constexpr std::uint32_t Rate = 22050;
    const auto frames = static_cast<std::uint32_t>(seconds * Rate);
    std::string file;
    const auto put = [&](auto value) { file.append(reinterpret_cast<const char*>(&value), sizeof value); };
    file += "RIFF";
    put(36 + 2 * frames);
    file += "WAVEfmt ";
    for (const std::uint32_t word : {16u, 0x0001'0001u, Rate, 2 * Rate, 0x0010'0002u}) put(word);
    file += "data";
    put(2 * frames);
    for (std::uint32_t frame = 0; frame < frames; ++frame)
        put(static_cast<std::int16_t>(16384 * std::sin(frame * 0.125)));
    return file;
}
