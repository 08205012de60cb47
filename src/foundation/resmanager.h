#pragma once

#include <any>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "engine/scene/object.h"

/// An object template that is known to exist.
class ObjectTemplate {
public:
    explicit ObjectTemplate(std::string_view path) : Path(path) {}

    engine::Handle<engine::Object> Instantiate(engine::Handle<engine::Object> parent = {}) const;
    engine::Handle<engine::Object> Instantiate(engine::Vec3 position, engine::Quat rotation = {}) const;

    const std::string Path;
};

/// Keeps loaded resources by path until the next scene change. T is ObjectTemplate or audio::Clip. A resource that is
/// missing is logged and comes back null.
class Resmanager {
public:
    template <class T>
    using Asset = std::shared_ptr<const T>;

    static Asset<ObjectTemplate> Load(std::string_view path) { return Load<ObjectTemplate>(path, {}); }

    /// A miss is only information.
    template <class T>
    static Asset<T> Load(std::string_view path);
    /// A miss is an error. The extension plays no part in the search.
    template <class T>
    static Asset<T> Load(std::string_view path, std::string_view extension);

    /// Null unless a T is kept under that path.
    template <class T>
    static Asset<T> FindCachedObject(std::string_view key);

    static void Unload(const std::string& key) { CachedObjDic.erase(key); }
    static void UnloadAll() { CachedObjDic.clear(); }

private:
    template <class T>
    static Asset<T> CashedLoad(std::string_view path);

    static inline std::map<std::string, std::any, std::less<>> CachedObjDic;
};
