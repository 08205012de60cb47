#pragma once

#include <memory>
#include <string>

#include "engine/scene/event.h"
#include "engine/scene/system.h"

namespace engine {

struct SceneLoad {
    std::string Name;
    float Progress = 0;  ///< Holds at 0.9 until activation is allowed, and is 1 when done.
    bool AllowActivation = true;
    bool Done = false;
    bool Dropped = false;  ///< A newer request took its place, or the scene could not be read: it will never be done.
};

/// Changes between the scenes of content/scenes/. The change itself comes at the start of a frame: every object that
/// is not kept across scenes is destroyed and the new ones are made. A newer request replaces one that still waits.
class Scenes : public System {
public:
    static Scenes& Get() { return SystemOf<Scenes>(); }
    static bool Exists(std::string_view name);

    /// Changes on the next frame.
    void Load(std::string name);
    /// Reads the scene on the next frame and changes on a later one.
    std::shared_ptr<SceneLoad> LoadAsync(std::string name);

    const std::string& Current() const { return CurrentName; }

    /// After the new objects' creation callbacks and before their Start.
    Event<const std::string&> Loaded;

private:
    friend class World;
    void Advance();

    std::string CurrentName;
    std::shared_ptr<SceneLoad> Pending;
};

}  // namespace engine
