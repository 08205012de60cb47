#pragma once

#include <functional>
#include <string_view>
#include <vector>

#include "engine/scene/argument.h"
#include "engine/scene/component_type.h"
#include "engine/scene/handle.h"
#include "engine/scene/object.h"
#include "engine/scene/routine.h"

namespace engine {

/// A behaviour or a property of an object. A class that templates can name lists its FIELDS and METHODS and has
/// REGISTER_COMPONENT in its source file.
class Component : public Entity {
public:
    Object& Owner() const { return *Holder; }

    /// A disabled component gets no updates, but keeps its routines and still receives messages.
    bool IsEnabled() const { return Enabled; }
    void SetEnabled(bool enabled);
    /// Enabled, on an active object.
    bool IsLive() const { return Live; }

    /// Runs a routine up to its first wait. It ends with this component, or when the object becomes inactive; on an
    /// inactive object it does not start.
    RoutineHandle Run(Routine routine);
    /// Stops the routine in `slot`, if any, and runs this one in its place.
    void Restart(RoutineHandle& slot, Routine routine);
    /// Calls `action` after that many scaled seconds, as a routine would.
    RoutineHandle After(float seconds, std::function<void()> action);
    void StopRoutines();

    /// Wraps a callback so that it does nothing once this component is destroyed.
    template <class F>
    auto Bound(F callback) {
        return [self = Handle<Component>(this), callback = std::move(callback)](auto&&... arguments) mutable {
            if (self) callback(std::forward<decltype(arguments)>(arguments)...);
        };
    }

    /// Null for a class without REGISTER_COMPONENT.
    const ComponentType* Type() const;
    /// The declared fields, those of base classes too.
    std::vector<Field> Fields();
    const Method* FindMethod(std::string_view name) const;
    /// Calls one of the METHODS; false when there is none of that name.
    bool Call(std::string_view method, const Argument& argument = {});

    /// Something outside the class, such as a clip, has written to its fields.
    virtual void OnFieldsChanged() {}

protected:
    /// When the object is first active, with every field bound; also for a disabled component.
    virtual void OnCreate() {}
    virtual void OnEnable() {}
    /// Once, later than OnEnable and before the first update.
    virtual void Start() {}
    virtual void OnDisable() {}
    /// Only if OnCreate ran.
    virtual void OnDestroy() {}
    /// The window lost or regained the focus.
    virtual void OnPause(bool /*paused*/) {}
    virtual void OnQuit() {}
    /// Its template's fields are bound, whether or not the object is active: the place to check them, with
    /// `source.Fail`. Other components may not be bound yet.
    virtual void OnLoad(const Node& /*source*/) {}
    /// After OnLoad, only when its template is built for the first time: the place for costly checks that any later
    /// build of the same template would pass too. What is built from a recipe rather than a file is checked each time.
    virtual void OnFirstLoad(const Node& /*source*/) {}
    /// It is a clone of `original`, and every component of the copy has its declared fields: the place to take
    /// what the original holds besides them. The copy is not awake yet.
    virtual void OnCloned(const Component& /*original*/) {}

private:
    friend class Lifecycle;
    friend class Object;
    friend class Scheduler;
    friend class TemplateBuilder;

    enum Tick : uint8_t { FixedTick, UpdateTick, LateTick, TickCount };

    // Override these like the others. A class that does not is dropped from that list after the first call.
    virtual void FixedUpdate() { Ticks[FixedTick].Wanted = false; }
    virtual void Update() { Ticks[UpdateTick].Wanted = false; }
    virtual void LateUpdate() { Ticks[LateTick].Wanted = false; }

    struct TickState {
        bool Wanted = true;
        bool Listed = false;
    };

    Object* Holder = nullptr;
    mutable const ComponentType* KnownType = nullptr;
    std::vector<RoutineHandle> Routines;
    TickState Ticks[TickCount];
    bool Enabled = true;
    bool Created = false;
    bool Started = false;
    bool Live = false;
    bool Ending = false;
};

/// Logs what `culprit` (which may be null) has thrown.
void ReportFailure(const Component* culprit, const std::exception& failure);

/// Runs a callback into game code. If it throws, that is logged as an error and the frame goes on.
template <class F>
void Guarded(const Component* culprit, F&& callback) {
    try {
        callback();
    } catch (const std::exception& failure) {
        ReportFailure(culprit, failure);
    }
}

}  // namespace engine
