// Turns the recipes of content/sounds/ into WAV files under build/content/sounds/.

#include <filesystem>
#include <fstream>

#include "engine/core/content_files.h"
#include "engine/core/log.h"
#include "engine/core/recipe.h"
#include "synth/sound.h"

namespace {

namespace fs = std::filesystem;
namespace content = engine::content;

// Writes 16-bit PCM with the channels interleaved. There must be at least one channel, all must be
// as long as the first, and samples must lie between -1 and 1.
void WriteWav(const fs::path& path, const std::vector<const synth::Samples*>& channels) {
    std::string bytes;
    const auto put = [&](size_t value, int width) {
        // Lowest byte first, as WAV requires, whatever the machine's own order: 44100 is written
        // as 44 AC 00 00 in hexadecimal.
        for (int i = 0; i < width; ++i) bytes += static_cast<char>(value >> (8 * i));
    };
    // The 36 bytes are "WAVE" (4), the format chunk with its header (8 + 16) and the data chunk's
    // header (8).
    constexpr size_t Rate = synth::SampleRate, HeaderAfterSize = 36, FormatSize = 16, Pcm = 1, Bits = 16;
    const size_t frames = channels[0]->size(), frameSize = channels.size() * Bits / 8;

    bytes += "RIFF";
    put(HeaderAfterSize + frames * frameSize, 4);
    bytes += "WAVEfmt ";
    put(FormatSize, 4);
    put(Pcm, 2);
    put(channels.size(), 2);
    put(Rate, 4);
    // Bytes per second: 176400 in stereo, where a frame takes 4 bytes.
    put(Rate * frameSize, 4);
    put(frameSize, 2);
    put(Bits, 2);
    bytes += "data";
    put(frames * frameSize, 4);
    for (size_t frame = 0; frame < frames; ++frame) {
        // A negative sample wraps when it becomes a size_t, and its two lowest bytes are the two's
        // complement that WAV expects: -1 becomes FF FF.
        for (const synth::Samples* channel : channels) put(std::lround((*channel)[frame] * INT16_MAX), 2);
    }

    fs::create_directories(path.parent_path());
    std::ofstream file(path, std::ios::binary);
    // Flushing before the test brings out write errors that buffering would hide until the file
    // closes.
    if (!(file << bytes << std::flush)) throw std::runtime_error("cannot write " + path.string());
}

/// Music is in stereo. Effects are in mono, so that they can be placed in the world.
void Synthesize(const engine::Node& recipe, const fs::path& path, bool stereo) {
    const auto sound = recipe.As<synth::Sound>();
    try {
        // The folder is emptied at the start of a run, so a file found here comes from another
        // recipe of the same kind and name.
        if (fs::exists(path)) throw std::runtime_error("there is another sound of this name");
        const synth::Stereo mix = synth::Render(sound);
        WriteWav(path, stereo ? std::vector{&mix.Left, &mix.Right} : std::vector{&mix.Left});
    } catch (const std::exception& failure) {
        recipe.Fail(fmt::format("{}: {}", path.stem().string(), failure.what()));
    }
}

}  // namespace

int main() try {
    const fs::path folder = fs::path(content::GeneratedRoot()) / "sounds";
    // Also removes sounds whose recipes are gone.
    fs::remove_all(folder);
    for (const std::string& file : content::List("sounds", ".yaml")) {
        const engine::Node kinds = content::LoadRecipe("sounds", file);
        kinds.AllowOnly({"SE", "BGM"});
        for (const auto& [kind, sounds] : kinds.Entries()) {
            for (const auto& [name, recipe] : sounds.Entries()) {
                Synthesize(recipe, folder / kind / (name + ".wav"), kind == "BGM");
            }
        }
    }
    return EXIT_SUCCESS;
} catch (const std::exception& failure) {
    engine::LogError("{}", failure.what());
    return EXIT_FAILURE;
}
