#pragma once

#include <map>
#include <string>
#include <string_view>

#include "engine/audio/clip.h"

/// A sound service's clips, by bare name. A clip that is missing is asked for once and remembered as missing.
class ClipCache {
public:
    audio::ClipPtr Music(std::string_view name) { return Find(BGM_Path, name); }
    audio::ClipPtr Effect(std::string_view name) { return Find(SE_Path, name); }
    /// Keeps nothing new.
    audio::ClipPtr PassingEffect(std::string_view name) const { return Load(SE_Path, name); }

private:
    static constexpr std::string_view BGM_Path = "Sounds/BGM/{0}";
    static constexpr std::string_view SE_Path = "Sounds/SE/{0}";

    audio::ClipPtr Find(std::string_view pathFormat, std::string_view name);
    audio::ClipPtr Load(std::string_view pathFormat, std::string_view name) const;

    std::map<std::string, audio::ClipPtr, std::less<>> Clips;
};
