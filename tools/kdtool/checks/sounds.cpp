#include "engine/audio/clip.h"
#include "engine/core/content_files.h"
#include "engine/core/log.h"
#include "kdtool/check.h"

namespace kdtool {
namespace {

constexpr int QuietestPeak = INT16_MAX / 50;
/// A jump from a loop's last sample to its first that is larger than this is heard as a click.
constexpr int WidestSeam = INT16_MAX / 8;

void CheckSounds() {
    for (const std::string& name : engine::content::List("sounds", ".wav")) {
        const audio::ClipPtr clip = audio::LoadClip("Sounds/" + name);
        if (!clip) continue;
        const std::vector<int16_t>& samples = clip->Samples;
        int peak = 0;
        for (const int sample : samples) peak = std::max(peak, std::abs(sample));

        if (peak < QuietestPeak) {
            engine::LogError("sounds/{}.wav is silent", name);
        } else if (peak >= INT16_MAX) {
            engine::LogError("sounds/{}.wav clips", name);
        } else if (name.starts_with("BGM/") &&
                   std::abs(samples.front() - samples.end()[-clip->Channels]) > WidestSeam) {
            engine::LogError("sounds/{}.wav has a seam where it loops", name);
        }
    }
}

const Register<Check> check{{"sounds", CheckSounds}};

}  // namespace
}  // namespace kdtool
