/*
 * Turns bare names into resource paths and keeps the clips loaded from them.
 */
#include "foundation/clip_cache.h"

#include "engine/core/text_format.h"
#include "foundation/resmanager.h"

audio::ClipPtr ClipCache::Find(std::string_view pathFormat, std::string_view name) {
    // Load hands back a known clip, and emplace then leaves its entry as it is.
    return Clips.emplace(name, Load(pathFormat, name)).first->second;
}

audio::ClipPtr ClipCache::Load(std::string_view pathFormat, std::string_view name) const {
    if (name.empty()) return nullptr;
    if (const auto known = Clips.find(name); known != Clips.end()) return known->second;
    return Resmanager::Load<audio::Clip>(engine::Format(pathFormat, name), "wav");
}
