#pragma once

#include <vector>

#include "engine/scene/component.h"
#include "engine/scene/system.h"

namespace engine {

/// Owns the world's objects and calls their components at the right moments. Only the scene core uses it.
class Lifecycle : public System {
public:
    /// An object whose components get no callback until it is refreshed.
    Object& MakeDormant(std::string name, Object* parent);
    void MakeLasting(Object& object);

    /// Brings a subtree, or one component, into line with its switches, calling OnCreate, OnEnable and OnDisable.
    void Refresh(Object& object) { Refresh(std::vector{&object}); }
    void Refresh(const std::vector<Object*>& subtrees);
    void Refresh(Component& component);

    void RunStarts();
    void RunFixedUpdates() { RunTick(Component::FixedTick, &Component::FixedUpdate); }
    void RunUpdates() { RunTick(Component::UpdateTick, &Component::Update); }
    void RunLateUpdates() { RunTick(Component::LateTick, &Component::LateUpdate); }
    void TellPause(bool paused);
    void TellQuit();

    void Doom(Object& object, float afterSeconds);
    void Doom(Component& component);
    void DestroyDoomed();
    /// Only between callbacks, or for an object that was never refreshed.
    void DestroyNow(Object& object);
    void DestroyScene();
    void DestroyAll();

    std::vector<Object*> Roots;

private:
    struct DoomedObject {
        Handle<Object> Victim;
        double Due;
    };

    void SpreadActivity(Object& object, std::vector<Component*>& affected);
    void Enlist(Component& component);
    void RunTick(Component::Tick tick, void (Component::*callback)());
    void End(Component& component);
    std::vector<Component*> OnActiveObjects() const;

    std::vector<Handle<Component>> Starting;
    std::vector<Handle<Component>> Ticking[Component::TickCount];
    std::vector<DoomedObject> DoomedObjects;
    std::vector<Handle<Component>> DoomedComponents;
};

}  // namespace engine
