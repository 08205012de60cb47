/*
 * Loads templates and clips by path and keeps what was found in one shared map. Both Load
 * overloads go through CashedLoad, which asks the map first and the engine only after a miss; they
 * differ in how a failure is logged. The kind of asset is settled by the specialisation of
 * LoadFromStore and by the type held in the map's std::any.
 */
#include "foundation/resmanager.h"

#include "engine/audio/clip.h"
#include "engine/scene/template.h"
#include "foundation/debug.h"

namespace {

template <class T>
Resmanager::Asset<T> LoadFromStore(std::string_view path);

template <>
Resmanager::Asset<ObjectTemplate> LoadFromStore(std::string_view path) {
    // The asset holds no more than its path, so existence is checked here, once, before it is
    // made.
    return engine::TemplateExists(path) ? std::make_shared<const ObjectTemplate>(path) : nullptr;
}

template <>
Resmanager::Asset<audio::Clip> LoadFromStore(std::string_view path) {
    return audio::LoadClip(path);
}

}  // namespace

engine::Handle<engine::Object> ObjectTemplate::Instantiate(engine::Handle<engine::Object> parent) const {
    return engine::Instantiate(Path, parent);
}

engine::Handle<engine::Object> ObjectTemplate::Instantiate(engine::Vec3 position, engine::Quat rotation) const {
    return engine::Instantiate(Path, position, rotation);
}

template <class T>
Resmanager::Asset<T> Resmanager::Load(std::string_view path) {
    Asset<T> asset = CashedLoad<T>(path);
    if (!asset) Debug::Log(engine::Format("<color=red>Not Exist : {0}</color>", path));
    return asset;
}

template <class T>
Resmanager::Asset<T> Resmanager::Load(std::string_view path, std::string_view /*extension*/) {
    Asset<T> asset = CashedLoad<T>(path);
    if (!asset) Debug::LogErrorFormat("Not Exist : {0}", path);
    return asset;
}

template <class T>
Resmanager::Asset<T> Resmanager::FindCachedObject(std::string_view key) {
    const auto entry = CachedObjDic.find(key);
    // The pointer form of any_cast gives null for another type instead of throwing, so a path kept
    // as a template and asked for as a clip counts as a miss.
    const auto* asset = entry == CachedObjDic.end() ? nullptr : std::any_cast<Asset<T>>(&entry->second);
    return asset ? *asset : nullptr;
}

template <class T>
Resmanager::Asset<T> Resmanager::CashedLoad(std::string_view path) {
    if (Asset<T> cached = FindCachedObject<T>(path)) return cached;
    Asset<T> asset = LoadFromStore<T>(path);
    // A failed load is not kept, so the next request for that path asks the engine again.
    if (asset) CachedObjDic.emplace(path, asset);
    return asset;
}

// The template bodies are visible only in this source, so other sources link against these
// instantiations. A further asset type needs its own three lines here and a LoadFromStore
// specialisation.
template Resmanager::Asset<ObjectTemplate> Resmanager::Load<ObjectTemplate>(std::string_view);
template Resmanager::Asset<ObjectTemplate> Resmanager::Load<ObjectTemplate>(std::string_view, std::string_view);
template Resmanager::Asset<ObjectTemplate> Resmanager::FindCachedObject<ObjectTemplate>(std::string_view);
template Resmanager::Asset<audio::Clip> Resmanager::Load<audio::Clip>(std::string_view);
template Resmanager::Asset<audio::Clip> Resmanager::Load<audio::Clip>(std::string_view, std::string_view);
template Resmanager::Asset<audio::Clip> Resmanager::FindCachedObject<audio::Clip>(std::string_view);
