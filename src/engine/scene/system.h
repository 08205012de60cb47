#pragma once

#include <memory>

namespace engine {

/// The moments of a frame at which systems work, in order. docs/architecture.md shows the whole frame.
enum class Phase {
    Input,     ///< Touches are up to date: hit tests and pointer events.
    Services,  ///< Answers from outside services and the room.
    Physics,   ///< Once for each fixed step, after the components' FixedUpdate.
    Routines,  ///< After the components' Update.
    Tweens,
    Animation,
    Agents,
    Poses,    ///< Before LateUpdate: what moved beside the frame's other work is put where it went.
    Present,  ///< After LateUpdate and destruction: layout, sound, particles. Drawing may follow.
};

/// A part of the engine, or a service, of which a world has one. It is made when first asked for and ends after the
/// world's objects, so components can count on it in OnDestroy.
class System {
public:
    virtual ~System() = default;
    virtual void Step(Phase) {}
};

namespace detail {

size_t NewSystemIndex();
System* FindSystem(size_t index);
System& KeepSystem(size_t index, std::unique_ptr<System> system);

}  // namespace detail

template <class T>
T& SystemOf() {
    static const size_t index = detail::NewSystemIndex();
    System* system = detail::FindSystem(index);
    return static_cast<T&>(system ? *system : detail::KeepSystem(index, std::make_unique<T>()));
}

}  // namespace engine
